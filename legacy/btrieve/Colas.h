#pragma once
// Variable parts of variable-length records. The slot of such a record holds, after the fixed
// part, a pointer to its first fragment on a variable page; long parts continue in further
// fragments, each pointing to the next. Each fragment may belong to one record only, so a
// damaged chain can neither loop nor multiply the data.
#include <cstdint>
#include <string>
#include <unordered_set>

#include "legacy/btrieve/Paginas.h"

namespace orba::legacy::btrieve {

class LectorColas {
 public:
  explicit LectorColas(const Paginas& paginas) : paginas_(paginas) {}

  // Appends to `destino` the variable part whose first pointer is the 4 bytes `puntero`.
  void Anade(const Bytes& puntero, std::string& destino);

 private:
  struct Puntero {
    uint32_t pagina = 0;
    uint8_t fragmento = 0;
    bool Nulo() const { return pagina == 0xFFFFFF || fragmento == 0xFF; }
  };
  static Puntero Decodifica(const Bytes& b);
  Bytes PaginaVariable(uint32_t numero) const;
  // Appends one fragment; returns the pointer to the next one.
  Puntero Fragmento(Puntero p, std::string& destino);

  const Paginas& paginas_;
  std::unordered_set<uint64_t> vistos_;
};

}  // namespace orba::legacy::btrieve
