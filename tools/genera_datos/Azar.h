#pragma once
// Deterministic pseudo-random numbers. Every entity of the data set (a company, an employee, a
// voucher block, ...) draws from its own stream, seeded from the run's seed, the kind of entity
// and its index: a file that refers to an entity can rebuild it without keeping it in memory,
// and the output does not depend on the standard library's distributions.
#include <cstdint>
#include <span>
#include <string_view>

namespace orba::genera {

class Azar {
 public:
  Azar(uint64_t semilla, std::string_view tipo, uint64_t i = 0, uint64_t j = 0);

  uint64_t Siguiente();
  // Uniform integer in [desde, hasta].
  int64_t Entre(int64_t desde, int64_t hasta);
  // True with the given percentage.
  bool Porcentaje(int pct);

  template <class T>
  const T& Uno(std::span<const T> opciones) {
    return opciones[static_cast<size_t>(Entre(0, static_cast<int64_t>(opciones.size()) - 1))];
  }

 private:
  uint64_t estado_;
};

}  // namespace orba::genera
