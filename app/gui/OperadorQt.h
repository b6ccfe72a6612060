#pragma once
// The operator of the desktop windows: the system's message boxes (exact texts, titles, icons
// and buttons), the error dialog, the access dialog and the input box, modal on the window.
// Callable from the run's worker thread: the dialog is then shown by the window's thread and
// the answer handed back.
#include <QMessageBox>
#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "corrida/Operador.h"

namespace orba::gui {

class OperadorQt : public QObject, public Operador {
 public:
  // `ventana`: the window the dialogs are modal on (it lives in the thread of the windows).
  explicit OperadorQt(QWidget* ventana);

  int MuestraError(const ErrorEjecucion& error, std::string_view rutina) override;
  bool Pregunta(std::string_view texto, std::string_view titulo, TipoPregunta tipo) override;
  void Mensaje(std::string_view texto, std::string_view titulo) override;
  int Botones(std::string_view texto, std::string_view titulo, int botones) override;
  bool PideAcceso(DatosAcceso& datos) override;
  std::string PideTexto(std::string_view texto, std::string_view titulo) override;

  // The operator chose to abandon (error dialog, Abort) since the last Reinicia.
  bool Abandono() const { return abandono_; }
  void Reinicia() { abandono_ = false; }
  // The window goes away: calls from the worker get the empty answer (0, No, nothing) without
  // a dialog, so that the run leaves at once and the window can wait for it.
  void Cierra() { cerrada_ = true; }

 private:
  // Runs `f` in the window's thread, waiting for its result when called from another one.
  template <class F>
  auto EnHiloVentana(F f) -> decltype(f()) {
    using R = decltype(f());
    if (QThread::currentThread() == thread()) return f();
    R r{};
    if (cerrada_) return r;
    QMetaObject::invokeMethod(
        this, [&] { r = cerrada_ ? R{} : f(); }, Qt::BlockingQueuedConnection);
    return r;
  }
  int Muestra(std::string_view texto, std::string_view titulo, int botones);

  QWidget* ventana_;
  std::atomic<bool> abandono_{false};
  std::atomic<bool> cerrada_{false};
};

// A message box of the platform's set `botones` (0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore,
// 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel; plus 16 critical, 32 question, 48 exclamation,
// 64 information icon) with the Spanish button texts, built and not shown. "\r" in the text
// breaks lines. An empty title gives the window's caption.
std::unique_ptr<QMessageBox> CajaMensaje(QWidget* padre, std::string_view texto,
                                         std::string_view titulo, int botones);
// The Eleccion of a pressed button (kCancelar when the box was closed otherwise).
int EleccionDe(int boton);

// The error dialog: the routine, the error's text and number and, when it belongs to a
// record, the file, the record's number, key and name and the record with a caret under the
// field to blame. Abort, Retry and Ignore.
std::unique_ptr<QMessageBox> DialogoError(QWidget* padre, const ErrorEjecucion& error,
                                          std::string_view rutina);

}  // namespace orba::gui
