#pragma once
// The progress window of the accounting class: shown with a title, updated with a caption and
// a detail text (which tells whether the operator pressed its cancel button), hidden or shown
// again, and closed. Its methods may be called from the run's worker thread: the window is
// drawn by the thread of the windows.
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <atomic>
#include <string>
#include <string_view>

namespace orba::gui {

class VentanaProgreso : public QDialog {
 public:
  explicit VentanaProgreso(QWidget* padre = nullptr);

  void Muestra(std::string_view titulo);
  // True once the operator pressed "&Cancelar".
  bool Actualiza(std::string_view caption, std::string_view detalle);
  void Oculta(bool ocultar);
  void Cierra();

  QLabel* LblCaption;
  QLabel* LblDetalle;
  QProgressBar* Barra;
  QPushButton* CmdCancelar;

 private:
  // Runs `f` in the window's thread (queued when called from another thread).
  template <class F>
  void EnHiloVentana(F f) {
    QMetaObject::invokeMethod(this, std::move(f), Qt::AutoConnection);
  }
  std::atomic<bool> cancelado_{false};
};

}  // namespace orba::gui
