#pragma once
// Progress on the terminal (standard error): what is being converted and the run's step
// ("Legajos 3/8"), a bar with the count, the rate and the time left when the total is known, or
// the time spent while one long statement runs, and the record being converted when there is
// room, on one line redrawn at most ten times a second and kept within the terminal's width.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <iosfwd>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "corrida/Progreso.h"

namespace orba::cli {

class ProgresoTerminal : public Progreso {
 public:
  ProgresoTerminal(std::ostream& salida, int ancho);
  ~ProgresoTerminal() override;
  void Comienza(std::string_view tarea, uint64_t total) override;
  void Detalle(std::string_view texto) override;
  void Avance(uint64_t n) override;
  void Termina() override;

  // The run's steps, as GrupoDe names them, in the order they go ("tablas", "legajos", ...).
  void Pasos(std::vector<std::string> pasos);
  // Clears the drawn line (before a message); the next call draws it again.
  void Limpia();

  // The line as it would be drawn now (without the carriage return).
  std::string Linea(std::chrono::steady_clock::time_point ahora) const;

 private:
  void DibujaSinCerrojo(bool forzar);
  // Redraws the line while nothing else does (a long statement shows its time going on).
  void Reloj();
  std::string Rotulo() const;
  std::string Cuenta(double seg, int barra, bool conRitmo) const;

  std::ostream& salida_;
  int ancho_;
  std::vector<std::string> pasos_;
  std::string tarea_;
  std::string detalle_;
  uint64_t total_ = 0;
  uint64_t n_ = 0;
  std::chrono::steady_clock::time_point inicio_;
  std::chrono::steady_clock::time_point dibujado_;
  bool activo_ = false;    // between Comienza and Termina
  bool dibujada_ = false;  // a line is on the screen
  bool oculta_ = false;    // cleared for a message: the clock does not redraw it
  mutable std::mutex cerrojo_;
  std::condition_variable despierta_;
  bool fin_ = false;
  std::thread reloj_;
};

}  // namespace orba::cli
