/*
 * Builds the FrmImporta window: ten text boxes prefilled with source paths and account titles, a
 * three-by-three grid of buttons, and the LblLeido progress label. Each of the first six buttons
 * starts the matching commercial routine on the worker thread, with a snapshot of the text boxes
 * taken at the click. The last three buttons are placed but connected to nothing. After the
 * start-up routine, the connection label shows the database, server and user.
 */
#include "app/gui/VentanaImporta.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QVBoxLayout>

#include "app/gui/Controles.h"
#include "app/gui/Textos.h"
#include "commercial/Importa.h"
#include "db/DB_Dll.h"

namespace orba::gui {

namespace {

constexpr const char* kTitulo = "Importar Datos del Orba D.O.S.";
constexpr const char* kAviso =
    "ATENCION: Si existen datos almacenados serán ELIMINADOS para reemplazarlo por los datos "
    "exportados";

}  // namespace

FrmImporta::FrmImporta(const InicioVentana& inicio, QWidget* padre)
    : VentanaCorrida(inicio, padre) {
  setObjectName("FrmImporta");
  setWindowTitle(kTitulo);
  LblConexion = new QLabel("Conexion Activa");
  LblConexion->setObjectName("LblConexion");
  Label2 = new QLabel(kAviso);
  Label2->setObjectName("Label2");
  Label2->setWordWrap(true);
  Label2->setStyleSheet("font-weight: bold; color: #a00000");
  auto* v = new QVBoxLayout(this);
  v->addWidget(LblConexion);
  v->addWidget(CreaArchivos());
  v->addLayout(CreaBotones());
  v->addWidget(Label2);
  v->addWidget(CreaAvance("LblLeido", "Leidos:"));
  v->addStretch();
  resize(640, 560);
}

QWidget* FrmImporta::CreaArchivos() {
  auto* w = new QWidget;
  auto* f = new QFormLayout(w);
  // These defaults are only the boxes' initial text; Controles reads whatever the boxes hold at
  // the click.
  TxtTablas = CampoTexto(f, "TxtTablas", "Tablas ", "g:\\AR_TABLA.SEC");
  TxtMaestros = CampoTexto(f, "TxtMaestros", "Maestros", "g:\\AR_MAES.SEC");
  TxtArticulos = CampoTexto(f, "TxtArticulos", "Articulos", "g:\\AR_ARTIC.SEC");
  txtPrecios = CampoTexto(f, "txtPrecios", "Listas de Precios", "g:\\AR_PRECI.SEC");
  TxtImpPagos = CampoTexto(f, "TxtImpPagos", "Imputacion pAGOS prmov", "g:\\AR_PRMOV.SEC");
  TxtImpCobranzas =
      CampoTexto(f, "TxtImpCobranzas", "Imputacion Cobranzas FCMOV", "g:\\AR_FCMOV.SEC");
  Text1 = CampoTexto(f, "Text1", "Asientos de Ventas", "g:\\AR_FRMOV.SEC");
  Text2 = CampoTexto(f, "Text2", "Asientos de Compras", "g:\\AR_PRMOV.SEC");
  TxtTituloCliente = CampoTexto(f, "TxtTituloCliente", "CuentaTitulo Clientes", "11201");
  TxtTituloProveedor = CampoTexto(f, "TxtTituloProveedor", "CuentaTitulo Proveedores", "21101");
  return w;
}

QLayout* FrmImporta::CreaBotones() {
  CmdTablas = Boton("CmdTablas", "Iniciar Tablas");
  CmdMaestros = Boton("CmdMaestros", "Iniciar Maestros");
  CmdArticulos = Boton("CmdArticulos", "Iniciar Articulos");
  CmdPrecios = Boton("CmdPrecios", "Iniciar Precios");
  CmdImpPagos = Boton("CmdImpPagos", "Imp.Pagos");
  ImpCobranzas = Boton("ImpCobranzas", "Imp.Cobranzas");
  Command1 = Boton("Command1", "Asientos Ventas");
  Command2 = Boton("Command2", "Asientos Compras");
  Command3 = Boton("Command3", "CONFIGURACION");
  auto* g = new QGridLayout;
  QPushButton* todos[] = {CmdTablas,    CmdMaestros, CmdArticulos, CmdPrecios, CmdImpPagos,
                          ImpCobranzas, Command1,    Command2,     Command3};
  using Rutina = void (*)(Contexto&, const comercial::ControlesImporta&);
  const Rutina rutinas[] = {comercial::CmdTablas_Click,    comercial::CmdMaestros_Click,
                            comercial::CmdArticulos_Click, comercial::CmdPrecios_Click,
                            comercial::CmdImpPagos_Click,  comercial::ImpCobranzas_Click};
  for (int i = 0; i < 9; ++i) {
    // Fills the grid row by row, three per row: CmdImpPagos (index 4) goes to row 1, column 1, and
    // Command3 (index 8) to row 2, column 2.
    g->addWidget(todos[i], i / 3, i % 3);
    // Only indices below 6 have a routine, which keeps rutinas[i] in range; these six are also the
    // buttons disabled during a run.
    if (i < 6) {
      BotonDeCorrida(todos[i]);
      connect(todos[i], &QPushButton::clicked, this, [this, rutina = rutinas[i]] {
        // Controles() runs at the click and its copy is captured, so edits made during the run
        // never reach the routine.
        Corre([rutina, c = Controles()](Contexto& ctx) { rutina(ctx, c); });
      });
    }
  }
  return g;
}

comercial::ControlesImporta FrmImporta::Controles() const {
  // Copies eight of the boxes; Text1 and Text2 are not read.
  comercial::ControlesImporta c;
  c.TxtTablas = S(TxtTablas->text());
  c.TxtMaestros = S(TxtMaestros->text());
  c.TxtArticulos = S(TxtArticulos->text());
  c.txtPrecios = S(txtPrecios->text());
  c.TxtImpPagos = S(TxtImpPagos->text());
  c.TxtImpCobranzas = S(TxtImpCobranzas->text());
  c.TxtTituloCliente = S(TxtTituloCliente->text());
  c.TxtTituloProveedor = S(TxtTituloProveedor->text());
  return c;
}

void FrmImporta::AlCargar() {
  // Called by the base only after a successful start-up, when the database object holds the
  // connection names.
  const DB_Dll& db = Db();
  LblConexion->setText(
      Q("Base: " + db.gDBName + " Server: " + db.gServidor + " Usuario: " + db.gUsuario));
}

}  // namespace orba::gui
