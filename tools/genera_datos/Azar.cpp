#include "tools/genera_datos/Azar.h"

namespace orba::genera {

namespace {

// splitmix64 step: a well-mixed 64-bit value from a counter.
uint64_t Mezcla(uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

// FNV-1a of the entity kind, so that each kind has its own family of streams.
uint64_t HashTipo(std::string_view tipo) {
  uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : tipo) {
    h = (h ^ c) * 1099511628211ULL;
  }
  return h;
}

}  // namespace

Azar::Azar(uint64_t semilla, std::string_view tipo, uint64_t i, uint64_t j)
    : estado_(Mezcla(Mezcla(Mezcla(semilla) ^ HashTipo(tipo)) ^ i) ^ Mezcla(j + 0x51ED27ULL)) {}

uint64_t Azar::Siguiente() {
  estado_ += 0x9E3779B97F4A7C15ULL;
  return Mezcla(estado_);
}

int64_t Azar::Entre(int64_t desde, int64_t hasta) {
  if (hasta <= desde) {
    return desde;
  }
  const uint64_t rango = static_cast<uint64_t>(hasta - desde) + 1;
  return desde + static_cast<int64_t>(Siguiente() % rango);
}

bool Azar::Porcentaje(int pct) { return Entre(0, 99) < pct; }

}  // namespace orba::genera
