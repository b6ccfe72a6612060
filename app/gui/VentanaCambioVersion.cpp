/*
 * Builds the version-change window: directory fields, dump options, one check box per table group,
 * a bold warning, a progress panel and the run and cancel buttons. All controls start from the
 * defaults of ControlesCambioVersion. Ejecutar reads the controls back into that structure, checks
 * the data directory derived from them and hands a copy to Corre, which runs CorreCambioVersion
 * with a Contexto.
 */
#include "app/gui/VentanaCambioVersion.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/gui/Controles.h"
#include "app/gui/Textos.h"

namespace orba::gui {

namespace {

constexpr const char* kAviso =
    "IMPORTANTE: ESTE PROCESO BORRA LOS DATOS EXISTENTES EN EL SISTEMA NUEVO, ANTES DE TOMAR LOS "
    "DATOS DEL SISTEMA EN DOS";

}  // namespace

FrmCambioVersion::FrmCambioVersion(const InicioVentana& inicio, QWidget* padre)
    : VentanaCorrida(inicio, padre) {
  setObjectName("FrmCambioVersion");
  setWindowTitle(sueldos::kTituloCambioVersion);
  // A default-built ControlesCambioVersion supplies each field's and box's starting value;
  // Controles later reads the same fields back.
  const sueldos::ControlesCambioVersion d;
  auto* f = new QFormLayout;
  TxtDir = CampoTexto(f, "TxtDir", "Directorio del Sistema", d.directorio);
  TxtPathDatos = CampoTexto(f, "TxtPathDatos", "Directorio del Datos", d.datos);
  Label1 = new QLabel(kAviso);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  Label1->setStyleSheet("font-weight: bold; color: #a00000");
  CmdEjecutar = Boton("CmdEjecutar", "&Ejecutar");
  CmdSalir = Boton("CmdSalir", "&Cancelar");
  BotonDeCorrida(CmdEjecutar);
  auto* botones = new QHBoxLayout;
  botones->addWidget(CmdEjecutar);
  botones->addStretch();
  botones->addWidget(CmdSalir);
  auto* v = new QVBoxLayout(this);
  v->addLayout(f);
  v->addWidget(CreaGrupos());
  v->addWidget(Label1);
  v->addWidget(CreaAvance("LblDetalle", "..."));
  v->addStretch();
  v->addLayout(botones);
  connect(CmdEjecutar, &QPushButton::clicked, this, [this] { CmdEjecutar_Click(); });
  connect(CmdSalir, &QPushButton::clicked, this, [this] { Salir(); });
  resize(640, 520);
}

QWidget* FrmCambioVersion::CreaGrupos() {
  const sueldos::ControlesCambioVersion d;
  auto* w = new QWidget;
  auto* v = new QVBoxLayout(w);
  v->setContentsMargins(0, 0, 0, 0);
  ChkSecuencializar = Casilla("ChkSecuencializar", "Secuencializar", d.secuencializar);
  ChkPausar = Casilla("ChkPausar", "Pausar", d.pausar);
  ChkNT = Casilla("ChkNT", "Sobre NT", d.nt);
  auto* volcado = new QHBoxLayout;
  // The three option boxes share one row, pushed left by the stretch.
  for (QCheckBox* c : {ChkSecuencializar, ChkPausar, ChkNT}) volcado->addWidget(c);
  volcado->addStretch();
  v->addLayout(volcado);
  Frame1 = new QGroupBox;
  Frame1->setObjectName("Frame1");
  auto* g = new QVBoxLayout(Frame1);
  for (int i = 0; i < sueldos::kCantidadGrupos; ++i) {
    // Each group box is named by its index, "ChkTablas_0" for the first, so every box gets a
    // distinct object name.
    std::string nombre = "ChkTablas_" + std::to_string(i);
    ChkTablas[i] = Casilla(nombre.c_str(), sueldos::kNombresGrupos[i], d.tablas[i]);
    g->addWidget(ChkTablas[i]);
  }
  v->addWidget(Frame1);
  return w;
}

sueldos::ControlesCambioVersion FrmCambioVersion::Controles() const {
  sueldos::ControlesCambioVersion c;
  c.directorio = S(TxtDir->text());
  c.datos = S(TxtPathDatos->text());
  c.secuencializar = ChkSecuencializar->isChecked();
  c.pausar = ChkPausar->isChecked();
  c.nt = ChkNT->isChecked();
  c.tablas = Marcadas(ChkTablas);
  return c;
}

void FrmCambioVersion::CmdEjecutar_Click() {
  // A click while a run is going on is ignored, so only one run at a time starts from this window.
  if (Corriendo()) return;
  sueldos::ControlesCambioVersion c = Controles();
  // The controls are read at the click, and nothing starts when the data directory derived from
  // them does not exist.
  if (!ExisteDirectorio(sueldos::DirectorioDatos(c))) return;
  // c is captured by value, so edits made in the window during the run do not reach it.
  Corre([c](Contexto& ctx) { sueldos::CorreCambioVersion(ctx, c); });
}

}  // namespace orba::gui
