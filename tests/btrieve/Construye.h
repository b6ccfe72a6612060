#pragma once
// Small Btrieve files built byte by byte for the tests: an old-format file (control record,
// data pages, an optional variable page) and a 6.x file (two control records, two allocation
// tables, current and stale data pages). Offsets follow the layout the reader expects; the
// tests then damage or alter single fields.
#include <cstdint>
#include <string>
#include <vector>

namespace orba::prueba {

constexpr uint32_t kTam = 512;

// Little-endian word and double word, and a double word stored high word first.
void PonU16(std::string& b, size_t pos, uint16_t v);
void PonU32(std::string& b, size_t pos, uint32_t v);
void PonCruzado(std::string& b, size_t pos, uint32_t v);
// A 4-byte pointer to fragment `f` of variable page `pagina`.
std::string PunteroCola(uint32_t pagina, uint8_t f);

struct ClavePrueba {
  uint16_t posicion = 0;  // 0-based in the record
  uint16_t largo = 2;
  uint8_t tipo = 1;  // integer
  uint16_t flags = 0x0100;
  uint16_t posDuplicados = 0;  // slot position of the duplicate pair (with flag 0x0001)
};

// Old format: page 0 control record, pages 1.. data pages of `porPagina` slots each.
struct Antiguo {
  uint16_t largo = 8;        // record length
  uint16_t largoFisico = 8;  // slot length
  ClavePrueba clave;
  std::vector<std::string> ranuras;  // slot images in physical order (shorter ones zero-filled)
  uint32_t registros = 0;            // count written in the control record
  uint32_t borrados = 0xFFFFFFFF;    // first deleted slot (file offset)
  bool variable = false;
  std::vector<std::string> paginasExtra;  // appended after the data pages (e.g. variable pages)

  uint32_t PorPagina() const { return (kTam - 6) / largoFisico; }
  uint32_t PaginasDatos() const;
  // File offset of slot `i`.
  uint32_t Direccion(size_t i) const;
  std::string Bytes() const;
};

// An old-format variable page numbered `numero` holding `fragmentos` (each given whole: a
// leading next pointer is part of it); `continua[i]` marks a fragment that begins with one.
std::string PaginaVariableAntigua(uint32_t numero, const std::vector<std::string>& fragmentos,
                                  const std::vector<bool>& continua);

// 6.x file: pages 0/1 control records (page 1 current), 2/3 allocation tables (3 current),
// 4 the current copy of logical data page 1, 5 a stale copy of it. Slots begin with a usage
// word; a slot given empty is free.
struct Nuevo {
  uint16_t largo = 8;
  ClavePrueba clave;
  std::vector<std::string> registros;  // "" = free slot
  std::vector<std::string> obsoletos;  // records of the stale copy
  std::string Bytes() const;
};

}  // namespace orba::prueba
