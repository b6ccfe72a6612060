#pragma once
// The access dialog "Control de Acceso": platform, server, database, user and password (shown as
// "*"). "Aceptar" sets the public flag Aceptar, "Cancelar" clears it; both only hide the dialog.
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "corrida/Operador.h"

namespace orba::gui {

class FrmAcceso : public QDialog {
 public:
  // Filled with `datos`, "SQL Server" selected.
  explicit FrmAcceso(const DatosAcceso& datos, QWidget* padre = nullptr);

  DatosAcceso Datos() const;
  bool Aceptar = false;

  QGroupBox* framAcceso;
  QComboBox* CboPlataformaDB;
  QLineEdit* TxtServidor;
  QLineEdit* TxtDbName;
  QLineEdit* TxtUserId;
  QLineEdit* TxtUserPassword;
  QPushButton* bcAceptar;
  QPushButton* bcCancelar;

 protected:
  void showEvent(QShowEvent* e) override;
};

}  // namespace orba::gui
