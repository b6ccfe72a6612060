#pragma once
// The per-file window "Importar Datos del Orba D.O.S.": one text box with a source path and one
// button per legacy file, the connection line, the warning and the label LblLeido that shows
// each record read. "Asientos Ventas", "Asientos Compras" and "CONFIGURACION" do nothing.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/gui/VentanaCorrida.h"
#include "commercial/Importa.h"

namespace orba::gui {

class FrmImporta : public VentanaCorrida {
 public:
  explicit FrmImporta(const InicioVentana& inicio, QWidget* padre = nullptr);

  QLineEdit *TxtTablas, *TxtMaestros, *TxtArticulos, *txtPrecios, *TxtImpPagos, *TxtImpCobranzas,
      *Text1, *Text2, *TxtTituloCliente, *TxtTituloProveedor;
  QPushButton *CmdTablas, *CmdMaestros, *CmdArticulos, *CmdPrecios, *CmdImpPagos, *ImpCobranzas,
      *Command1, *Command2, *Command3;
  QLabel *LblConexion, *Label2;

 protected:
  // LblConexion: "Base: " database " Server: " server " Usuario: " user.
  void AlCargar() override;

 private:
  QWidget* CreaArchivos();
  QLayout* CreaBotones();
  // A routine this build does not have yet: the operator is told, nothing runs.
  comercial::ControlesImporta Controles() const;
};

}  // namespace orba::gui
