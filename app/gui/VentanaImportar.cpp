/*
 * Builds the commercial import wizard and wires its buttons. Controles snapshots every box and
 * check box, and DirectorioDatos is derived from that snapshot. The mask grid is read from and
 * saved to the masks file in that directory, kept in archivoMascaras_. The grid loads on first
 * show and on "&Mascaras"; before a reload or a run, unsaved grid edits must be saved or
 * discarded. "&Ejecutar" and "&PRECIOS" hand a copy of their settings to a run on the worker
 * thread, and neither starts anything while a run goes on.
 */
#include "app/gui/VentanaImportar.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <filesystem>

#include "app/gui/Controles.h"
#include "app/gui/Textos.h"

namespace orba::gui {

namespace {

namespace fs = std::filesystem;
using comercial::ControlesImportar;

constexpr const char* kTitulo =
    "Importación de Datos - Origen ORBA LINE D.O.S. Destino ORBA LINE PLUS";
constexpr int kSiNoCancelarPregunta = 3 + 32;
constexpr int kExclamacion = 48;

// The box's text as a std::string, the form the routines take.
std::string T(const QLineEdit* t) { return S(t->text()); }

}  // namespace

VentanaImportar::VentanaImportar(const InicioVentana& inicio, QWidget* padre)
    : VentanaCorrida(inicio, padre) {
  setObjectName("Importar");
  setWindowTitle(kTitulo);
  auto* arriba = new QHBoxLayout;
  arriba->addWidget(CreaDatos());
  arriba->addWidget(CreaGrupos());
  auto* v = new QVBoxLayout(this);
  v->addLayout(arriba);
  v->addWidget(CreaAvance("LblDetalle", "..."));
  // Stretch factor 1 gives the mask page the window's spare height.
  v->addWidget(CreaMascaras(), 1);
  v->addLayout(CreaBotones());
  resize(1000, 720);
}

QWidget* VentanaImportar::CreaDatos() {
  // A default-constructed ControlesImportar supplies each box's initial text.
  const ControlesImportar d;
  auto* w = new QWidget;
  auto* f = new QFormLayout(w);
  TxtDir = CampoTexto(f, "TxtDir", "Directorio del Sistema", d.TxtDir);
  TxtPathDatos = CampoTexto(f, "TxtPathDatos", "Directorio del Datos", d.TxtPathDatos);
  TxtFhDesde = CampoTexto(f, "TxtFhDesde", "Fh.Desde", d.TxtFhDesde);
  TxtTituloCliente = CampoTexto(f, "TxtTituloCliente", "Titulo Clientes", d.TxtTituloCliente);
  TxtTituloProveedor = CampoTexto(f, "TxtTituloProveedor", "Proveedores", d.TxtTituloProveedor);
  TxtCheque = CampoTexto(f, "TxtCheque", "Cheques", d.TxtCheque);
  TxtEfectivo = CampoTexto(f, "TxtEfectivo", "Efectivo", d.TxtEfectivo);
  TxtDocumento = CampoTexto(f, "TxtDocumento", "Documentos", d.TxtDocumento);
  TxtDescuento = CampoTexto(f, "TxtDescuento", "Dto.Otorgado", d.TxtDescuento);
  TxtAnticipo = CampoTexto(f, "TxtAnticipo", "Anticipo Cliente", d.TxtAnticipo);
  txtMotivo = CampoTexto(f, "txtMotivo", "Motivo Stock", d.txtMotivo);
  txtDeposito = CampoTexto(f, "txtDeposito", "Deposito Default", d.txtDeposito);
  return w;
}

QWidget* VentanaImportar::CreaGrupos() {
  auto* w = new QWidget;
  auto* v = new QVBoxLayout(w);
  ChkSecuencializar = Casilla("ChkSecuencializar", "Secuencializar", false);
  ChkPausar = Casilla("ChkPausar", "Pausar", false);
  ChkNT = Casilla("ChkNT", "Sobre NT ", false);
  auto* volcado = new QHBoxLayout;
  for (QCheckBox* c : {ChkSecuencializar, ChkPausar, ChkNT}) volcado->addWidget(c);
  v->addLayout(volcado);
  Frame1 = new QGroupBox;
  Frame1->setObjectName("Frame1");
  auto* g = new QGridLayout(Frame1);
  for (int i = 0; i < comercial::kCantidadGrupos; ++i) {
    std::string nombre = "ChkTablas_" + std::to_string(i);
    // The group name is copied into a std::string so that a terminated text can be passed to
    // Casilla.
    ChkTablas[i] = Casilla(nombre.c_str(), std::string(comercial::NombreGrupo(i)).c_str(), false);
    // Columns of five: group 7 goes to row 2, column 1.
    g->addWidget(ChkTablas[i], i % 5, i / 5);
  }
  v->addWidget(Frame1);
  v->addStretch();
  return w;
}

QWidget* VentanaImportar::CreaMascaras() {
  SSTab1 = new QTabWidget;
  SSTab1->setObjectName("SSTab1");
  auto* pagina = new QWidget;
  auto* v = new QVBoxLayout(pagina);
  MSflexGrid1 = new GrillaMascaras;
  v->addWidget(MSflexGrid1);
  CmdGuardarMascaras = Boton("CmdGuardarMascaras", "&Guardar Mascaras");
  auto* h = new QHBoxLayout;
  h->addStretch();
  h->addWidget(CmdGuardarMascaras);
  v->addLayout(h);
  SSTab1->addTab(pagina, "Mascaras");
  connect(CmdGuardarMascaras, &QPushButton::clicked, this, [this] { GuardaMascaras(); });
  return SSTab1;
}

QLayout* VentanaImportar::CreaBotones() {
  CmdEjecutar = Boton("CmdEjecutar", "&Ejecutar");
  CmdMascaras = Boton("CmdMascaras", "&Mascaras");
  CmdPrecios = Boton("CmdPrecios", "&PRECIOS");
  CmdSalir = Boton("CmdSalir", "&Cancelar");
  auto* h = new QHBoxLayout;
  for (QPushButton* b : {CmdEjecutar, CmdMascaras, CmdPrecios}) {
    h->addWidget(b);
    BotonDeCorrida(b);
  }
  // The save button is also disabled during a run. CmdSalir is not, so the run can always be asked
  // to stop.
  BotonDeCorrida(CmdGuardarMascaras);
  h->addStretch();
  h->addWidget(CmdSalir);
  connect(CmdEjecutar, &QPushButton::clicked, this, [this] { CmdEjecutar_Click(); });
  connect(CmdMascaras, &QPushButton::clicked, this, [this] { CmdMascaras_Click(); });
  connect(CmdPrecios, &QPushButton::clicked, this, [this] { CmdPrecios_Click(); });
  connect(CmdSalir, &QPushButton::clicked, this, [this] { Salir(); });
  return h;
}

ControlesImportar VentanaImportar::Controles() const {
  ControlesImportar c;
  c.TxtDir = T(TxtDir);
  c.TxtPathDatos = T(TxtPathDatos);
  c.TxtFhDesde = T(TxtFhDesde);
  c.TxtTituloCliente = T(TxtTituloCliente);
  c.TxtTituloProveedor = T(TxtTituloProveedor);
  c.TxtCheque = T(TxtCheque);
  c.TxtEfectivo = T(TxtEfectivo);
  c.TxtDocumento = T(TxtDocumento);
  c.TxtDescuento = T(TxtDescuento);
  c.TxtAnticipo = T(TxtAnticipo);
  c.txtMotivo = T(txtMotivo);
  c.txtDeposito = T(txtDeposito);
  c.ChkSecuencializar = ChkSecuencializar->isChecked();
  c.ChkPausar = ChkPausar->isChecked();
  c.ChkNT = ChkNT->isChecked();
  c.ChkTablas = Marcadas(ChkTablas);
  return c;
}

// The edits go to the file the grid was loaded from, whatever the directory boxes say now.
bool VentanaImportar::GuardaMascaras() {
  // With nothing edited, nothing is written and callers may go on.
  if (!MSflexGrid1->Modificada()) return true;
  // Writes to archivoMascaras_, which was set at the last load.
  std::string error = comercial::GuardaMascaras(archivoMascaras_, MSflexGrid1->Ediciones());
  if (!error.empty()) {
    // On failure the edits stay in the grid, and the caller stops.
    Operador_().Botones("No se guardaron las máscaras: " + error, kTitulo, kExclamacion);
    return false;
  }
  MSflexGrid1->Guardada();
  return true;
}

bool VentanaImportar::ConfirmaMascaras() {
  if (!MSflexGrid1->Modificada()) return true;
  int r = Operador_().Botones(
      "Las máscaras de la grilla fueron modificadas.\r¿Desea guardarlas en MASCARAS.DAT?", kTitulo,
      kSiNoCancelarPregunta);
  // Yes saves, and goes on only if the save worked. No discards the edits and goes on. Any other
  // answer (cancel) stops the caller.
  if (r == kSi) return GuardaMascaras();
  return r == kNo;
}

void VentanaImportar::CmdMascaras_Click() {
  // Skipped during a run, and when the operator cancels over unsaved edits.
  if (Corriendo() || !ConfirmaMascaras()) return;
  std::string error;
  // The path is fixed before reading, so later saves go to this directory's file even if the boxes
  // change afterwards.
  archivoMascaras_ = fs::path(DirectorioDatos()) / comercial::kNombreArchivoMascaras;
  auto filas = comercial::LeeFilasMascaras(archivoMascaras_, error);
  // The grid gets whatever rows were read, even when an error came back; the error is shown
  // afterwards.
  MSflexGrid1->Carga(filas);
  if (!error.empty()) Operador_().Botones(error, kTitulo, kExclamacion);
}

void VentanaImportar::CmdEjecutar_Click() {
  // The checks short-circuit in order: there is no mask question during a run, and no directory
  // message once the operator cancels.
  if (Corriendo() || !ConfirmaMascaras() || !ExisteDirectorio(DirectorioDatos())) return;
  // The settings are copied at the click, so the run never reads the controls.
  Corre([c = Controles()](Contexto& ctx) { comercial::CorreImportar(ctx, c); });
}

// The price list of the fixed path; where that file does not exist (any machine but the
// system's own), the operator picks the list's file.
void VentanaImportar::CmdPrecios_Click() {
  if (Corriendo()) return;
  std::string lista = comercial::kListaPreciosDefecto;
  std::error_code ec;
  // A failed existence check counts as a missing file.
  if (!fs::exists(lista, ec)) {
    QString elegida = QFileDialog::getOpenFileName(this, "Lista de Precios", Q(DirectorioDatos()),
                                                   "Texto (*.txt *.TXT);;Todos (*)");
    // A cancelled file dialog starts nothing.
    if (elegida.isEmpty()) return;
    lista = S(elegida);
  }
  Corre([lista](Contexto& ctx) { comercial::ImportaPrecios(ctx, lista); });
}

void VentanaImportar::showEvent(QShowEvent* e) {
  VentanaCorrida::showEvent(e);
  // Only the first show loads the grid; later shows keep the grid's edits.
  if (mostrada_) return;
  mostrada_ = true;
  CmdMascaras_Click();
}

}  // namespace orba::gui
