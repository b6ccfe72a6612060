/*
 * Runs one job at a time on a QThread for a window. Carga connects through the start-up routine,
 * and Corre disables the registered buttons and starts Trabaja on the worker. The thread's
 * finished signal brings AlTerminar back to the window's thread, which re-enables the buttons and
 * opens the summary. Abandonment goes through progreso_, which the job checks, and a close asked
 * during a run waits until the job ends. hilo_ marks a run: it is non-null from Corre until
 * AlTerminar.
 */
#include "app/gui/VentanaCorrida.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <exception>
#include <filesystem>

#include "app/gui/Textos.h"
#include "db/DB_Dll.h"
#include "startup/IniciaSistema.h"

namespace orba::gui {

namespace {

constexpr int kAbandonado = 3;
constexpr int kExclamacion = 48;

// Uses the database object given in the start-up data, or the shared instance when none was given.
DB_Dll& Base(const InicioVentana& i) { return i.db ? *i.db : DB_Dll::Instancia(); }

}  // namespace

VentanaCorrida::VentanaCorrida(const InicioVentana& inicio, QWidget* padre)
    : QWidget(padre),
      inicio_(inicio),
      db_(Base(inicio)),
      operadorQt_(this),
      operador_(&operadorQt_) {}

VentanaCorrida::~VentanaCorrida() {
  if (hilo_) {
    // A run still going (the program is quitting): it stops at its next record or dialog.
    hilo_->disconnect(this);
    // With the finished signal disconnected, AlTerminar never runs on this dying object. The loop
    // below waits 20 ms at a time and handles events in between, so a run blocked on a dialog
    // shown by this window can still get its answer.
    operadorQt_.Cierra();
    progreso_.Abandona();
    while (!hilo_->wait(20)) QCoreApplication::processEvents();
    delete hilo_;
  }
  // Detaches this window's operator from a database object that may outlive the window.
  db_.AsignaOperador(nullptr);
}

bool VentanaCorrida::Carga() {
  // The operator is attached before the start-up routine, so any dialog that routine raises goes
  // through this window.
  db_.AsignaOperador(operador_);
  EntornoInicio entorno;
  entorno.lineaComando = inicio_.parametros;
  entorno.baseEmbebida = inicio_.base;
  entorno.directorioPrograma = inicio_.directorioPrograma;
  entorno.db = &db_;
  std::string conexion;
  ResultadoInicio r = IniciaSistema(false, "", conexion, kCursorCliente, entorno);
  // A failed start and a database left closed both count as no connection; AlCargar runs only on
  // success.
  if (r == ResultadoInicio::SinConexion || !db_.gOpenFlag) return false;
  AlCargar();
  return true;
}

void VentanaCorrida::UsaOperador(Operador* operador) {
  // Null goes back to the window's own Qt operator.
  operador_ = operador ? operador : &operadorQt_;
  db_.AsignaOperador(operador_);
}

PanelAvance* VentanaCorrida::CreaAvance(const char* nombre, const char* texto) {
  avance_ = new PanelAvance(progreso_, nombre, texto);
  return avance_;
}

void VentanaCorrida::Corre(std::function<void(Contexto&)> trabajo) {
  // A second call while a run goes on is ignored.
  if (hilo_) return;
  informe_ = std::make_unique<Informe>();
  progreso_.Reinicia();
  operadorQt_.Reinicia();
  for (auto& b : botones_) {
    if (b) b->setEnabled(false);
  }
  if (avance_) avance_->Empieza();
  hilo_ = QThread::create([this, trabajo = std::move(trabajo)] { Trabaja(trabajo); });
  // With the window as context, the finished signal is delivered in the window's thread, so
  // AlTerminar may touch widgets.
  connect(hilo_, &QThread::finished, this, [this] { AlTerminar(); });
  hilo_->start();
}

// The worker thread's part: the run, ended by the operator or by an unexpected error.
void VentanaCorrida::Trabaja(const std::function<void(Contexto&)>& trabajo) {
  Contexto ctx{db_, *operador_, progreso_, *informe_};
  try {
    trabajo(ctx);
  } catch (const CorridaAbandonada& e) {
    // Abandonment closes the report with its reason. An unexpected error is recorded with a
    // prefix. Either way progreso_ is ended afterwards.
    informe_->Abandonado();
    informe_->Termina();
    informe_->Mensaje(e.what());
  } catch (const std::exception& e) {
    informe_->Abandonado();
    informe_->Mensaje(std::string("error inesperado: ") + e.what());
  }
  progreso_.Termina();
}

void VentanaCorrida::AlTerminar() {
  // finished is emitted before the thread has fully returned; waiting makes the delete safe.
  hilo_->wait();
  delete hilo_;
  hilo_ = nullptr;
  if (avance_) avance_->Detiene();
  for (auto& b : botones_) {
    if (b) b->setEnabled(true);
  }
  // An abandonment answered through the window's operator gives 3 (kAbandonado), whatever the
  // report says.
  estado_ = operadorQt_.Abandono() ? kAbandonado : informe_->Estado();
  // WA_DeleteOnClose frees each summary, and the QPointer then reads null.
  if (resumen_) resumen_->close();
  resumen_ = new DialogoResumen(*informe_, estado_, this);
  resumen_->setAttribute(Qt::WA_DeleteOnClose);
  resumen_->setWindowModality(Qt::NonModal);
  // A close asked during the run is carried out now, and the summary is not shown.
  if (cerrarAlTerminar_) {
    close();
    return;
  }
  resumen_->show();
}

bool VentanaCorrida::ExisteDirectorio(const std::string& directorio) {
  std::error_code ec;
  // With the error_code form, an unreadable path is reported as missing instead of throwing.
  if (std::filesystem::is_directory(directorio, ec)) return true;
  operador_->Botones("No existe el directorio de datos " + directorio, S(windowTitle()),
                     kExclamacion);
  return false;
}

bool VentanaCorrida::PideAbandono() {
  // Always asks through the window's own operator, even after UsaOperador. On yes it only flags
  // progreso_, and the run stops when it next checks.
  bool si = operadorQt_.Pregunta("Hay una importación en curso. ¿Desea abandonarla?",
                                 "Abandonar la importación", TipoPregunta::Datos);
  if (si) progreso_.Abandona();
  return si;
}

void VentanaCorrida::Salir() {
  if (!hilo_) {
    close();
    return;
  }
  PideAbandono();
}

void VentanaCorrida::closeEvent(QCloseEvent* e) {
  if (!hilo_) {
    QWidget::closeEvent(e);
    return;
  }
  // The close is refused while a run goes on; on confirmation, AlTerminar closes the window once
  // the run stops.
  e->ignore();
  if (PideAbandono()) cerrarAlTerminar_ = true;
}

}  // namespace orba::gui
