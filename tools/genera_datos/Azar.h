#pragma once
// Deterministic pseudo-random numbers. Every entity of the data set (a company, an employee, a
// voucher block, ...) draws from its own stream, seeded from the run's seed, the kind of entity
// and its index: a file that refers to an entity can rebuild it without keeping it in memory,
// and the output does not depend on the standard library's distributions.
#include <cstdint>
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

 private:
  uint64_t estado_;
};

}  // namespace orba::genera
