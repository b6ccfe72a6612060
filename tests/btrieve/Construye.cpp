/*
 * Builds Btrieve file images byte by byte, as strings, for the reader tests. PonU16 and PonU32
 * write little-endian values, and PonCruzado writes a double word high word first. Antiguo::Bytes
 * lays out a control page, data pages of fixed slots and any extra pages appended as given.
 * Nuevo::Bytes joins six pages in a fixed order: two control records, two allocation tables, then
 * the current and stale data pages. Each field lands at the offset the reader checks, so the
 * rejection tests can alter a single field of a sound file.
 */
#include "Construye.h"

namespace orba::prueba {

// The low byte goes first. Both pos and pos + 1 must already lie inside b, because operator[]
// neither grows the string nor checks the index.
void PonU16(std::string& b, size_t pos, uint16_t v) {
  b[pos] = static_cast<char>(v & 0xFF);
  b[pos + 1] = static_cast<char>(v >> 8);
}

// Little-endian: 0x12345678 is stored as 78 56 34 12.
void PonU32(std::string& b, size_t pos, uint32_t v) {
  PonU16(b, pos, v & 0xFFFF);
  PonU16(b, pos + 2, v >> 16);
}

// The high word goes first and each word keeps its low byte first: 0x12345678 is stored as 34 12
// 78 56.
void PonCruzado(std::string& b, size_t pos, uint32_t v) {
  PonU16(b, pos, v >> 16);
  PonU16(b, pos + 2, v & 0xFFFF);
}

// Byte 0 takes bits 16–23 of the page, byte 1 the low byte, byte 2 bits 8–15, and byte 3 the
// fragment. For example, page 2 and fragment 1 give 00 02 00 01.
std::string PunteroCola(uint32_t pagina, uint8_t f) {
  return {static_cast<char>(pagina >> 16), static_cast<char>(pagina & 0xFF),
          static_cast<char>((pagina >> 8) & 0xFF), static_cast<char>(f)};
}

namespace {

// The stored position is the record position plus prefijo. Nuevo passes 2 to skip the usage word
// that begins each 6.x slot, and Antiguo passes 0.
void PonClave(std::string& b, size_t pos, const ClavePrueba& c, uint16_t prefijo) {
  PonU16(b, pos + 0x08, c.flags);
  PonU16(b, pos + 0x12, c.posDuplicados);
  PonU16(b, pos + 0x14, c.posicion + prefijo);
  PonU16(b, pos + 0x16, c.largo);
  b[pos + 0x1C] = static_cast<char>(c.tipo);
}

// Both formats share these fields: page size, record length, physical slot length, and the record
// and page counts written high word first.
void PonMedidas(std::string& b, uint16_t largo, uint16_t fisico, uint32_t registros,
                uint32_t paginas) {
  PonU16(b, 0x08, kTam);
  PonU16(b, 0x14, 1);
  PonU16(b, 0x16, largo);
  PonU16(b, 0x18, fisico);
  PonCruzado(b, 0x1A, registros);
  PonCruzado(b, 0x26, paginas);
}

}  // namespace

// This is a ceiling division. With largoFisico 8, PorPagina is (512 - 6) / 8 = 63, so 2 slots need
// 1 page and 64 slots need 2.
uint32_t Antiguo::PaginasDatos() const {
  return static_cast<uint32_t>((ranuras.size() + PorPagina() - 1) / PorPagina());
}

// Page 0 is the control record, and each data page starts with a 6-byte header. With 63 slots per
// page and 8-byte slots, slot 0 sits at 512 + 6 = 518 and slot 63 at 1024 + 6 = 1030.
uint32_t Antiguo::Direccion(size_t i) const {
  return static_cast<uint32_t>((1 + i / PorPagina()) * kTam + 6 + (i % PorPagina()) * largoFisico);
}

std::string Antiguo::Bytes() const {
  // The page count written includes the extra pages, but the buffer covers only the control and
  // data pages, because the extras are appended whole at the end.
  uint32_t paginas = 1 + PaginasDatos() + static_cast<uint32_t>(paginasExtra.size());
  std::string b(uint64_t{kTam} * (1 + PaginasDatos()), '\0');
  // The test VersionAntiguaDesconocida changes this byte to 6 and expects a refusal for an unknown
  // format version.
  b[7] = 4;
  PonMedidas(b, largo, largoFisico, registros, paginas);
  PonCruzado(b, 0x0C, 0xFFFFFFFF);
  PonCruzado(b, 0x10, borrados);
  if (variable) {
    b[0x38] = static_cast<char>(0xFF);
    PonU16(b, 0x106, 1);
  }
  PonClave(b, 0x110, clave, 0);
  // Every data page begins with its own number, written high word first, followed by the word
  // 0x8001. The test PaginaConOtroNumero overwrites that number on page 1.
  for (uint32_t p = 1; p <= PaginasDatos(); ++p) {
    PonCruzado(b, p * kTam, p);
    PonU16(b, p * kTam + 4, 0x8001);
  }
  for (size_t i = 0; i < ranuras.size(); ++i) {
    // A slot image shorter than largoFisico leaves the zero fill behind it. A longer image would
    // spill into the next slot.
    b.replace(Direccion(i), ranuras[i].size(), ranuras[i]);
  }
  for (const auto& extra : paginasExtra) b += extra;
  return b;
}

// Fragments are packed from offset 0x0C, and a directory of 2-byte offsets grows backward from the
// end of the page. Entry f sits at kTam - 2 - 2f, and one extra entry after the last fragment
// records where its bytes end. For fragments of 6 and 1 bytes with the first continuing, the
// entries are 0x800C at 510, 0x0012 at 508 and 0x0013 at 506.
std::string PaginaVariableAntigua(uint32_t numero, const std::vector<std::string>& fragmentos,
                                  const std::vector<bool>& continua) {
  std::string p(kTam, '\0');
  PonCruzado(p, 0, numero);
  PonU16(p, 4, 1);
  PonU32(p, 6, 0xFFFFFFFF);
  PonU16(p, 0x0A, static_cast<uint16_t>(fragmentos.size()));
  size_t pos = 0x0C;
  for (size_t f = 0; f <= fragmentos.size(); ++f) {
    uint16_t entrada = static_cast<uint16_t>(pos);
    // The high bit marks a fragment that begins with a pointer to the next fragment. The closing
    // entry never carries it.
    if (f < fragmentos.size() && continua[f]) entrada |= 0x8000;
    PonU16(p, kTam - 2 - 2 * f, entrada);
    if (f == fragmentos.size()) break;
    p.replace(pos, fragmentos[f].size(), fragmentos[f]);
    pos += fragmentos[f].size();
  }
  return p;
}

namespace {

// Nuevo::Bytes builds page 0 with usage 1 and a record count of 0, and page 1 with usage 2 and the
// live count. The physical length is largo + 2 because of the usage word at the start of each
// slot.
std::string ControlNuevo(const Nuevo& n, uint32_t uso, uint32_t vivos) {
  std::string b(kTam, '\0');
  b[0] = 'F';
  b[1] = 'C';
  PonU32(b, 0x04, uso);
  PonMedidas(b, n.largo, n.largo + 2, vivos, 2);
  // The test VersionNuevaDesconocida replaces this word in the current control record with 0x0900
  // and expects an unknown-version refusal.
  PonU16(b, 0x4A, 0x0600);
  b[0x76] = 1;
  PonU16(b, 0x78, 0x1F0);
  PonU16(b, 0x1F0, 0x110);
  PonClave(b, 0x110, n.clave, 2);
  return b;
}

// Allocation table page. Bytes 8–11 hold the physical page of logical page 1, in the same byte
// order as PunteroCola, with 'D' in byte 9. Tabla(2, 4) points to page 4, and the test
// TablaApuntaFueraDelArchivo sets byte 8 to 1 so the pointer becomes 0x010004.
std::string Tabla(uint32_t uso, uint32_t fisica) {
  std::string b(kTam, '\0');
  b[0] = b[1] = 'P';
  PonU16(b, 2, 1);
  PonU32(b, 4, uso);
  b[8] = static_cast<char>(fisica >> 16);
  b[9] = 'D';
  b[10] = static_cast<char>(fisica & 0xFF);
  b[11] = static_cast<char>((fisica >> 8) & 0xFF);
  return b;
}

// Slot i starts at 6 + i * (largo + 2), with usage word 1 followed by the record. An empty entry
// is skipped, and its zero bytes are what the header comment calls a free slot.
std::string DatosNuevos(const std::vector<std::string>& registros, uint16_t largo) {
  std::string b(kTam, '\0');
  b[1] = 'D';
  PonU16(b, 2, 1);
  PonU16(b, 4, 0x8001);
  for (size_t i = 0; i < registros.size(); ++i) {
    if (registros[i].empty()) continue;
    size_t pos = 6 + i * (largo + 2);
    PonU16(b, pos, 1);
    b.replace(pos + 2, registros[i].size(), registros[i]);
  }
  return b;
}

}  // namespace

// Only non-empty records count as live. The concatenation order makes these pages 0 through 5, so
// page 4 carries registros and page 5 carries obsoletos.
std::string Nuevo::Bytes() const {
  uint32_t vivos = 0;
  for (const auto& r : registros) vivos += r.empty() ? 0 : 1;
  return ControlNuevo(*this, 1, 0) + ControlNuevo(*this, 2, vivos) + Tabla(1, 5) + Tabla(2, 4) +
         DatosNuevos(registros, largo) + DatosNuevos(obsoletos, largo);
}

}  // namespace orba::prueba
