#pragma once
// The payroll wizard "Asistente para Actualizar Versios LEG-NOM ": directories, the dump check
// boxes, the eight data groups, the warning and the detail label. "&Ejecutar" runs the wizard,
// "&Cancelar" closes the window (or asks to abandon a run).
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "app/gui/VentanaCorrida.h"
#include "payroll/CambioVersion.h"

namespace orba::gui {

class FrmCambioVersion : public VentanaCorrida {
 public:
  explicit FrmCambioVersion(const InicioVentana& inicio, QWidget* padre = nullptr);

  sueldos::ControlesCambioVersion Controles() const;
  void CmdEjecutar_Click();

  QLineEdit *TxtDir, *TxtPathDatos;
  QCheckBox *ChkSecuencializar, *ChkPausar, *ChkNT;
  QGroupBox* Frame1;
  std::array<QCheckBox*, sueldos::kCantidadGrupos> ChkTablas;
  QLabel* Label1;
  QPushButton *CmdEjecutar, *CmdSalir;

 private:
  QWidget* CreaGrupos();
};

}  // namespace orba::gui
