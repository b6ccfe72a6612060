#pragma once
// Progress of a run in a window: the converters (on the worker thread) note the stage, the
// detail text and the count; the window's panel reads them ten times a second and shows the
// detail label, a progress bar and the count, rate and time left. A run the operator abandons
// ends at the next record: the next call from the worker throws CorridaAbandonada.
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>

#include "corrida/Progreso.h"

namespace orba::gui {

// Thrown on the worker thread at the record after the operator abandoned the run. Not a
// std::exception, so that no handler of the routines takes it for an error of theirs.
class CorridaAbandonada {
 public:
  const char* what() const noexcept { return "corrida abandonada por el operador"; }
};

class ProgresoQt : public Progreso {
 public:
  struct Estado {
    std::string tarea;
    std::string detalle;
    uint64_t total = 0;
    uint64_t n = 0;
    std::chrono::steady_clock::time_point inicio;
    bool activo = false;
  };

  void Comienza(std::string_view tarea, uint64_t total) override;
  void Detalle(std::string_view texto) override;
  void Avance(uint64_t n) override;
  void Termina() override;

  Estado Lee() const;
  // The operator abandoned the run: the worker's next call throws.
  void Abandona() { abandonar_ = true; }
  void Reinicia() { abandonar_ = false; }

 private:
  void Verifica() const;
  mutable std::mutex m_;
  Estado e_;
  std::atomic<bool> abandonar_{false};
};

// "n de total · r reg/s · faltan mm:ss" (without what is not known yet).
std::string TextoAvance(const ProgresoQt::Estado& e, std::chrono::steady_clock::time_point ahora);

// The window's progress: its detail label (named and captioned as the window's own), a bar
// and the count line, refreshed from a ProgresoQt while a run goes on.
class PanelAvance : public QWidget {
 public:
  PanelAvance(const ProgresoQt& progreso, const char* nombreEtiqueta, const char* texto,
              QWidget* padre = nullptr);
  void Empieza();   // a run starts: refresh until Detiene
  void Detiene();   // the run ended: last refresh
  void Refresca();  // shows the progress now

  QLabel* Etiqueta;  // LblDetalle / LblLeido
  QProgressBar* Barra;
  QLabel* Cuenta;

 private:
  const ProgresoQt& progreso_;
  QTimer reloj_;
};

}  // namespace orba::gui
