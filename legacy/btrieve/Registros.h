#pragma once
// Walks the data pages of a Btrieve file and gathers its live records, in the order in which
// they lie in the file (old format: physical pages; 6.x: current copies of the logical pages).
// Deleted and never-used slots are skipped; the count found must equal the engine's own count.
#include <cstdint>
#include <string>
#include <vector>

#include "legacy/btrieve/Paginas.h"

namespace orba::legacy::btrieve {

struct RegistroLeido {
  std::string datos;            // fixed part followed by the variable part
  uint64_t direccion = 0;       // the slot's address, as duplicate pointers name it
  uint32_t anterior = kNulo32;  // key-0 duplicate chain: previous and next record
  uint32_t siguiente = kNulo32;
};

std::vector<RegistroLeido> LeeRegistros(const Paginas& paginas);

}  // namespace orba::legacy::btrieve
