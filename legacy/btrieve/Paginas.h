#pragma once
// Access to the pages of a Btrieve file. In the old format a page number is a place in the
// file. In 6.x pages are rewritten as shadow copies; the page allocation tables say which
// physical page holds the current copy of each logical page, and only that copy is read.
#include <cstdint>
#include <optional>
#include <vector>

#include "legacy/btrieve/Bytes.h"
#include "legacy/btrieve/Cabecera.h"

namespace orba::legacy::btrieve {

// Page types of the 6.x allocation tables and page headers.
inline constexpr uint8_t kPaginaDatos = 'D';
inline constexpr uint8_t kPaginaVariable = 'V';
inline constexpr uint8_t kPaginaAcs = 'A';

class Paginas {
 public:
  Paginas(const Bytes& archivo, const Cabecera& cabecera);

  const Cabecera& Cab() const { return cab_; }
  uint32_t Tam() const { return cab_.tamPagina; }
  // Whole pages present in the file.
  uint64_t Fisicas() const { return archivo_.Tamano() / cab_.tamPagina; }
  // Physical page `n`; throws when it lies outside the file.
  Bytes Fisica(uint64_t n) const;

  // 6.x: the current copy of logical page `l`, checked to be of type `tipo` (in the table and
  // in its own header).
  Bytes Logica(uint32_t l, uint8_t tipo) const;
  // 6.x: type of logical page `l` in the allocation table (0 = free or not allocated).
  uint8_t TipoLogica(uint32_t l) const;
  uint32_t Logicas() const { return static_cast<uint32_t>(mapa_.size()); }

 private:
  struct Entrada {
    uint32_t fisica = 0;
    uint8_t tipo = 0;
  };
  void CargaTablas();
  Bytes TablaVigente(uint32_t par) const;
  uint64_t Desplazamiento(uint64_t fisica) const;

  Bytes archivo_;
  Cabecera cab_;
  std::vector<Entrada> mapa_;  // by logical page; entry 0 unused
  uint64_t salto_ = 0;         // physical page from which pages lie 4096 bytes further, 0 = none
};

}  // namespace orba::legacy::btrieve
