/*
 * Parses the control record of a Btrieve file into a Cabecera and refuses the files the reader
 * cannot dump. LeeCabecera tells the format from the first bytes, checks the page size, picks the
 * current control-record copy, then runs LeeVersion, CompruebaSoportado, LeeMedidas and LeeClave0
 * on that page in that order. LeeClave0 relies on formato, largoLogico and largoFisico set before
 * it to check each segment. EsCabeceraBtrieve is a lighter test that reads only the first ten
 * bytes and returns false, not throwing, for shorter input.
 */
#include "legacy/btrieve/Cabecera.h"

#include <fmt/format.h>

#include <algorithm>

namespace orba::legacy::btrieve {
namespace {

// File flags given when the file was created.
constexpr uint16_t kArchivoVariable = 0x0001;
constexpr uint16_t kTruncaBlancos = 0x0002;
constexpr uint16_t kComprimido = 0x0008;
constexpr uint16_t kSoloClaves = 0x0010;
constexpr uint16_t kTablasCola = 0x0800;

constexpr uint32_t kLargoSegmento = 30;
constexpr uint32_t kInicioSegmentosAntiguos = 0x110;
// Keys are at most 255 bytes long; anything much longer is a damaged key definition.
constexpr uint32_t kLargoMaximoClave = 1024;

bool EsFormatoNuevo(const Bytes& pagina) {
  return pagina.U8(0) == 'F' && pagina.U8(1) == 'C' && pagina.U16(2) == 0;
}

uint32_t TamanoPagina(const Bytes& archivo) {
  uint32_t tam = archivo.U16(0x08);
  // Only multiples of 512 from 512 to 4096 pass: 1536 is accepted, 1000 is refused.
  if (tam < 512 || tam > 4096 || tam % 512 != 0) {
    throw Danado(fmt::format("tamaño de página {} no válido", tam));
  }
  return tam;
}

// 6.x keeps two copies of the control record on pages 0 and 1; the one with the larger usage
// count is current.
uint32_t CopiaVigente(const Bytes& archivo, uint32_t tam) {
  // A file shorter than two pages, or whose page 1 lacks the 6.x mark, uses page 0.
  if (archivo.Tamano() < 2ull * tam) return 0;
  Bytes segunda = archivo.Tramo(tam, tam);
  if (!EsFormatoNuevo(segunda)) return 0;
  // On equal counts page 0 is kept.
  return segunda.U32(0x04) > archivo.U32(0x04) ? 1 : 0;
}

void LeeVersion(const Bytes& fcr, Cabecera& c) {
  if (c.formato == Formato::Antiguo) {
    c.version = fcr.U8(0x07);
    // Old format: the byte at 0x06 must be zero and the code at 0x07 between 3 and 5.
    if (fcr.U8(0x06) != 0 || c.version < 3 || c.version > 5) {
      throw NoSoportado(
          fmt::format("una versión de formato desconocida (código {:#06x})", fcr.U16(0x06)));
    }
    return;
  }
  // Version later prints 0x0600 as "6.0" and 0x0610 as "6.1".
  c.version = fcr.U16(0x4A);
  if (c.version != 0x0600 && c.version != 0x0610) {
    throw NoSoportado(fmt::format("una versión de formato desconocida ({:#06x})", c.version));
  }
}

void LeeMedidas(const Bytes& fcr, Cabecera& c) {
  c.claves = fcr.U16(0x14);
  c.largoLogico = fcr.U16(0x16);
  c.largoFisico = fcr.U16(0x18);
  c.registros = fcr.Cruzado(0x1A);
  c.paginas = fcr.Cruzado(0x26);
  // Either byte 0x38 equal to 0xFF or file flag 0x0001 marks variable records.
  c.variable = fcr.U8(0x38) == 0xFF || (fcr.U16(0x106) & kArchivoVariable) != 0;
  if (c.formato == Formato::Antiguo) {
    c.libres = fcr.Cruzado(0x0C);
    c.borrados = fcr.Cruzado(0x10);
  }
  // An old-format slot holds at least the 4-byte pointer of the deleted-slot chain.
  uint32_t minimo = std::max(c.Prefijo() + c.largoLogico + (c.variable ? 4 : 0), 4u);
  // A 6.x variable file with records of 100 needs slots of at least 2 + 100 + 4 = 106 bytes. With
  // 512-byte pages, slots may be at most 506.
  if (c.largoLogico == 0 || c.largoFisico < minimo || c.largoFisico > c.tamPagina - 6) {
    throw Danado(
        fmt::format("largo de registro {} con ranuras de {} bytes", c.largoLogico, c.largoFisico));
  }
  if (c.paginas == 0) throw Danado("la cabecera no cuenta ninguna página");
}

void CompruebaSoportado(const Bytes& fcr, const Cabecera& c) {
  uint16_t flags = fcr.U16(0x106);
  if (c.formato == Formato::Antiguo && fcr.U16(0x22) == 0xFFFF) {
    throw NoSoportado(
        "la marca de archivo inconsistente (recuperación pendiente desde el archivo de "
        "preimágenes; ábralo antes con el motor Btrieve)");
  }
  if (flags & kComprimido) throw NoSoportado("registros comprimidos");
  if (flags & kSoloClaves) throw NoSoportado("el formato de solo claves");
  // Blank truncation can show either as byte 0x38 equal to 0xFD or as file flag 0x0002.
  if (fcr.U8(0x38) == 0xFD || (flags & kTruncaBlancos)) {
    throw NoSoportado("truncado de blancos al final de los registros");
  }
  if (c.formato == Formato::Nuevo && (flags & kTablasCola)) {
    throw NoSoportado("tablas de asignación de partes variables (VAT)");
  }
}

Segmento LeeSegmento(const Bytes& spec, const Cabecera& c) {
  Segmento s;
  s.flags = spec.U16(0x08);
  uint32_t posicion = spec.U16(0x14);
  s.largo = spec.U16(0x16);
  // The stored position counts the slot prefix: on a 6.x file a stored 2 becomes position 0.
  if (posicion < c.Prefijo()) throw Danado("posición de segmento de clave no válida");
  s.posicion = posicion - c.Prefijo();
  if (s.largo == 0 || s.posicion + s.largo > c.largoLogico) {
    throw Danado(fmt::format("segmento de clave en {} de largo {} fuera del registro de {}",
                             s.posicion, s.largo, c.largoLogico));
  }
  if (s.flags & kTipoExtendido) {
    s.tipo = spec.U8(0x1C);
  } else {
    // Without an extended type, only the old binary flag separates unsigned integers from strings.
    s.tipo = (s.flags & kBinarioAntiguo) ? kSinSigno : kCadena;
  }
  // A 24-bit page number: high byte at 0x19, low word at 0x1A.
  if (c.formato == Formato::Nuevo) s.paginaAcs = (uint32_t{spec.U8(0x19)} << 16) | spec.U16(0x1A);
  return s;
}

uint32_t InicioClave0(const Bytes& fcr, const Cabecera& c) {
  if (c.formato == Formato::Antiguo) return kInicioSegmentosAntiguos;
  // Two steps: the word at 0x78 is the offset of the word that gives where the key specifications
  // begin.
  return fcr.U16(fcr.U16(0x78));
}

void LeeClave0(const Bytes& fcr, Cabecera& c) {
  if (c.claves == 0) return;
  uint32_t pos = InicioClave0(fcr, c);
  // At least one segment is read. The chain of kOtroSegmento flags is followed but capped at 256
  // segments, so a damaged flag cannot run on. Each 30-byte Tramo throws if it leaves the page.
  do {
    c.clave0.push_back(LeeSegmento(fcr.Tramo(pos, kLargoSegmento), c));
    pos += kLargoSegmento;
  } while ((c.clave0.back().flags & kOtroSegmento) && c.clave0.size() < 256);
  uint32_t largo = 0;
  for (const Segmento& s : c.clave0) largo += s.largo;
  if (largo > kLargoMaximoClave) throw Danado(fmt::format("clave 0 de {} bytes", largo));
  c.clave0Duplicados = (c.clave0.front().flags & kDuplicados) != 0;
  // The word at 0x12 of key 0's first specification, kept only when the key allows duplicates. Its
  // two 4-byte pointers must fit in the slot: in a 100-byte slot, 92 passes and 93 throws.
  c.posDuplicados = fcr.U16(InicioClave0(fcr, c) + 0x12);
  if (!c.clave0Duplicados) c.posDuplicados = 0;
  if (c.posDuplicados != 0 && c.posDuplicados + 8 > c.largoFisico) {
    throw Danado("punteros de duplicados fuera de la ranura del registro");
  }
}

}  // namespace

std::string Cabecera::Version() const {
  if (formato == Formato::Antiguo) return fmt::format("anterior a 6.0 (código {})", version);
  // 0x0610 gives 6 from the high byte and (0x61 & 0xF) = 1, so "6.1".
  return fmt::format("{}.{}", version >> 8, (version >> 4) & 0xF);
}

bool EsCabeceraBtrieve(const Bytes& inicio) {
  if (inicio.Tamano() < 0x0A) return false;
  if (EsFormatoNuevo(inicio)) return true;
  uint16_t tam = inicio.U16(0x08);
  bool pagina = tam >= 512 && tam <= 4096 && tam % 512 == 0;
  // Old format: zero first double word, a valid page size and the version bytes LeeVersion
  // accepts.
  return inicio.U32(0) == 0 && pagina && inicio.U8(0x06) == 0 && inicio.U8(0x07) >= 3 &&
         inicio.U8(0x07) <= 5;
}

Cabecera LeeCabecera(const Bytes& archivo) {
  Cabecera c;
  bool nuevo = EsFormatoNuevo(archivo);
  if (!nuevo && archivo.U32(0) != 0) {
    throw ErrorBtrieve("no es un archivo de datos Btrieve (cabecera desconocida)");
  }
  c.formato = nuevo ? Formato::Nuevo : Formato::Antiguo;
  c.tamPagina = TamanoPagina(archivo);
  c.paginaFcr = nuevo ? CopiaVigente(archivo, c.tamPagina) : 0;
  Bytes fcr = archivo.Tramo(uint64_t{c.paginaFcr} * c.tamPagina, c.tamPagina);
  // The chosen copy must repeat the page size already read from page 0.
  if (fcr.U16(0x08) != c.tamPagina) throw Danado("las copias de la cabecera no coinciden");
  LeeVersion(fcr, c);
  CompruebaSoportado(fcr, c);
  LeeMedidas(fcr, c);
  LeeClave0(fcr, c);
  return c;
}

}  // namespace orba::legacy::btrieve
