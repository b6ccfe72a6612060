#pragma once
// The file control record of a Btrieve data file: format and version, page size, record
// lengths and count, the features in use and the segments of key 0. Reading it also refuses the
// files the reader cannot dump faithfully.
#include <cstdint>
#include <string>
#include <vector>

#include "legacy/btrieve/Bytes.h"

namespace orba::legacy::btrieve {

enum class Formato {
  Antiguo,  // engines 3.x to 5.x: pages updated in place
  Nuevo,    // engines 6.x: two control records, page allocation tables, shadow pages
};

// Data types of key segments (the extended type codes of the key definition).
enum TipoClave : uint8_t {
  kCadena = 0,
  kEntero = 1,
  kFlotante = 2,
  kFecha = 3,
  kHora = 4,
  kDecimal = 5,
  kDinero = 6,
  kLogico = 7,
  kNumerico = 8,
  kBFloat = 9,
  kLCadena = 10,
  kZCadena = 11,
  kSinSigno = 14,
  kAutoincremento = 15,
};

// Key flags.
inline constexpr uint16_t kDuplicados = 0x0001;
inline constexpr uint16_t kBinarioAntiguo = 0x0004;
inline constexpr uint16_t kOtroSegmento = 0x0010;
inline constexpr uint16_t kConAcs = 0x0020;
inline constexpr uint16_t kDescendente = 0x0040;
inline constexpr uint16_t kDuplicadosRepetidos = 0x0080;
inline constexpr uint16_t kTipoExtendido = 0x0100;
inline constexpr uint16_t kSinMayusculas = 0x0400;  // without kConAcs: case-insensitive

struct Segmento {
  uint32_t posicion = 0;  // 0-based, within the record
  uint32_t largo = 0;
  uint16_t flags = 0;
  uint8_t tipo = kCadena;
  uint32_t paginaAcs = 0;  // 6.x: logical page of the segment's collating sequence
};

struct Cabecera {
  Formato formato = Formato::Antiguo;
  unsigned version = 0;  // old: 3, 4 or 5; new: 0x0600 or 0x0610
  uint32_t tamPagina = 0;
  uint32_t paginaFcr = 0;       // the current copy of the control record (6.x: page 0 or 1)
  uint32_t largoLogico = 0;     // fixed part of a record, user data only
  uint32_t largoFisico = 0;     // slot size on data pages
  uint32_t registros = 0;       // record count kept by the engine
  uint32_t paginas = 0;         // old: pages in the file; new: logical pages in use
  bool variable = false;        // variable-length records (tail after the fixed part)
  uint32_t borrados = kNulo32;  // old: file offset of the newest deleted slot
  uint32_t libres = kNulo32;    // old: first page of the free-page list
  unsigned claves = 0;
  std::vector<Segmento> clave0;  // empty for a file without keys
  bool clave0Duplicados = false;
  uint32_t posDuplicados = 0;  // slot position of key 0's duplicate pointer pair, 0 if none

  // Offset of the record inside its slot (6.x slots begin with a usage count).
  uint32_t Prefijo() const { return formato == Formato::Nuevo ? 2 : 0; }
  std::string Version() const;
};

// Reads and checks the control record; throws ErrorBtrieve for damaged or unsupported files.
Cabecera LeeCabecera(const Bytes& archivo);
// Whether the first bytes of a file are a Btrieve control record (any supported version, be the
// file sound or not): such a file is legacy data, never a dump to be replaced.
bool EsCabeceraBtrieve(const Bytes& inicio);

}  // namespace orba::legacy::btrieve
