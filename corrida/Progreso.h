#pragma once
// Progress of a run: the detail label's text and "record n of total". Replaces the progress
// label, its repaint and the yield to the message loop. Implementations throttle drawing
// themselves, so converters may call it once per record.
#include <cstdint>
#include <string>
#include <string_view>

namespace orba {

class Progreso {
 public:
  virtual ~Progreso() = default;
  // A new stage begins (a converter, the dump batch); total 0 = unknown.
  virtual void Comienza(std::string_view tarea, uint64_t total) = 0;
  // The detail label's text (the record being converted).
  virtual void Detalle(std::string_view texto) = 0;
  // Record n (1-based) of the stage's total.
  virtual void Avance(uint64_t n) = 0;
  // The stage ended; the detail label is cleared.
  virtual void Termina() = 0;
  // Whether the detail text is shown at all: when it is not, callers need not decode records
  // for it.
  virtual bool MuestraDetalles() const { return true; }
  // Whether the operator asked to cancel since the last call (the progress window's cancel
  // button); the request is consumed.
  virtual bool Cancelado() { return false; }
};

// A time left or taken, as the progress shows it: "mm:ss", or "h:mm:ss" from an hour on.
std::string TextoDuracion(double segundos);

class ProgresoNulo : public Progreso {
 public:
  void Comienza(std::string_view, uint64_t) override {}
  void Detalle(std::string_view) override {}
  void Avance(uint64_t) override {}
  void Termina() override {}
  bool MuestraDetalles() const override { return false; }
};

}  // namespace orba
