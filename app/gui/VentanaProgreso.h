#pragma once
// The progress window of the accounting class: a window of its own with the stage as its
// title, the caption and detail text, a bar and a cancel button. As a Progreso it can be handed
// to a routine running on the worker thread: every call is drawn by the thread of the windows.
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <atomic>
#include <string>
#include <string_view>

#include "corrida/Progreso.h"

namespace orba::gui {

class VentanaProgreso : public QDialog, public Progreso {
 public:
  explicit VentanaProgreso(QWidget* padre = nullptr);

  // Shows the window with the stage as its title.
  void Comienza(std::string_view tarea, uint64_t total) override;
  void Detalle(std::string_view texto) override;
  void Avance(uint64_t n) override;
  // Closes the window.
  void Termina() override;

  // The caption above the detail ("Generando el Listaje ", ...).
  void Caption(std::string_view texto);
  // Whether "&Cancelar" was pressed since the last call; the request is consumed.
  bool CancelacionPedida() { return cancelado_.exchange(false); }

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
