#pragma once
// Progress on the terminal (standard error): the stage, a bar with the count, the rate and the
// time left when the total is known, and the detail label's text, on one line redrawn at most
// ten times a second.
#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "corrida/Progreso.h"

namespace orba::cli {

class ProgresoTerminal : public Progreso {
 public:
  ProgresoTerminal(std::ostream& salida, int ancho);
  void Comienza(std::string_view tarea, uint64_t total) override;
  void Detalle(std::string_view texto) override;
  void Avance(uint64_t n) override;
  void Termina() override;

  // Clears the drawn line (before a message); the next call draws it again.
  void Limpia();

  // The line as it would be drawn now (without the carriage return).
  std::string Linea(std::chrono::steady_clock::time_point ahora) const;

 private:
  void Dibuja(bool forzar);

  std::ostream& salida_;
  int ancho_;
  std::string tarea_;
  std::string detalle_;
  uint64_t total_ = 0;
  uint64_t n_ = 0;
  std::chrono::steady_clock::time_point inicio_;
  std::chrono::steady_clock::time_point dibujado_;
  bool activo_ = false;    // between Comienza and Termina
  bool dibujada_ = false;  // a line is on the screen
};

}  // namespace orba::cli
