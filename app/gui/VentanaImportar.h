#pragma once
// The commercial wizard "Importación de Datos - Origen ORBA LINE D.O.S. Destino ORBA LINE PLUS":
// directories, default accounts, the dump check boxes, the ten data groups, the mask grid and
// the detail label. "&Ejecutar" runs the wizard's fixed order, "&PRECIOS" the price list,
// "&Mascaras" reloads the grid, "&Cancelar" ends the program (or asks to abandon a run).
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <filesystem>

#include "app/gui/GrillaMascaras.h"
#include "app/gui/VentanaCorrida.h"
#include "commercial/Importar.h"

namespace orba::gui {

class VentanaImportar : public VentanaCorrida {
 public:
  explicit VentanaImportar(const InicioVentana& inicio, QWidget* padre = nullptr);

  // The run settings as the controls show them.
  comercial::ControlesImportar Controles() const;
  std::string DirectorioDatos() const { return comercial::DirectorioDatos(Controles()); }

  // The buttons' routines.
  void CmdEjecutar_Click();
  void CmdMascaras_Click();
  void CmdPrecios_Click();
  // Saves the grid's edits to MASCARAS.DAT; false (the operator told why) when they could not.
  bool GuardaMascaras();

  QLineEdit *TxtDir, *TxtPathDatos, *TxtFhDesde, *TxtTituloCliente, *TxtTituloProveedor, *TxtCheque,
      *TxtEfectivo, *TxtDocumento, *TxtDescuento, *TxtAnticipo, *txtMotivo, *txtDeposito;
  QCheckBox *ChkSecuencializar, *ChkPausar, *ChkNT;
  QGroupBox* Frame1;
  std::array<QCheckBox*, comercial::kCantidadGrupos> ChkTablas;
  QTabWidget* SSTab1;
  GrillaMascaras* MSflexGrid1;
  QPushButton *CmdEjecutar, *CmdMascaras, *CmdPrecios, *CmdSalir, *CmdGuardarMascaras;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QWidget* CreaDatos();
  QWidget* CreaGrupos();
  QWidget* CreaMascaras();
  QLayout* CreaBotones();
  // Unsaved grid edits: asks whether to save them first; false when the operator cancels.
  bool ConfirmaMascaras();
  bool mostrada_ = false;
  std::filesystem::path archivoMascaras_;  // the file the grid shows
};

}  // namespace orba::gui
