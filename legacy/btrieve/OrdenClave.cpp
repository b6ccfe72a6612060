/*
 * Puts records into key-0 order by rewriting each record's key as a byte string whose plain
 * comparison gives the key order, then stable-sorting record indexes by it. OrdenaPorClave0 checks
 * each segment's type, loads a collating table for string segments that need one, builds every key
 * through ClaveComparable, and breaks ties by each record's rank in its duplicate chain. Segment1
 * dispatches on data type. Each encoder appends a piece whose length depends only on the segment
 * length, so later segments start at the same offset in every key.
 */
#include "legacy/btrieve/OrdenClave.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace orba::legacy::btrieve {
namespace {

constexpr uint8_t kMarcaAcs = 0xAC;
constexpr uint32_t kInicioTablaAcs = 0x0F;

const char* NombreTipo(uint8_t tipo) {
  switch (tipo) {
    case kNumerico:
      return "numeric";
    case kBFloat:
      return "bfloat";
    default:
      return "desconocido";
  }
}

void CompruebaTipo(const Segmento& s) {
  switch (s.tipo) {
    case kCadena:
    case kEntero:
    case kFecha:
    case kHora:
    case kDecimal:
    case kDinero:
    case kLogico:
    case kLCadena:
    case kZCadena:
    case kSinSigno:
    case kAutoincremento:
      return;
    case kFlotante:
      // Only 4- and 8-byte floats are ordered; other lengths are refused.
      if (s.largo == 4 || s.largo == 8) return;
      throw NoSoportado(fmt::format("una clave 0 de tipo float de {} bytes", s.largo));
    default:
      // Numeric, bfloat and any code not listed above end here.
      throw NoSoportado(fmt::format("una clave 0 de tipo {} (código {}), cuyo orden no se conoce",
                                    NombreTipo(s.tipo), s.tipo));
  }
}

bool UsaTraduccion(const Segmento& s) {
  // Only string types with a collating sequence or the case-insensitive flag are translated. Other
  // segments get an empty table, and Texto copies their bytes unchanged.
  return (s.tipo == kCadena || s.tipo == kLCadena || s.tipo == kZCadena) &&
         (s.flags & (kConAcs | kSinMayusculas));
}

std::string TablaMayusculas() {
  std::string t(256, '\0');
  // 'a' (97) maps to 'A' (65); every other byte maps to itself.
  for (int i = 0; i < 256; ++i) t[i] = static_cast<char>(i >= 'a' && i <= 'z' ? i - 32 : i);
  return t;
}

// The collating table: old format on page 1, 6.x on the logical page the segment names.
std::string TablaAcs(const Paginas& paginas, const Segmento& s) {
  // A case-insensitive segment without its own sequence folds lowercase ASCII letters to
  // uppercase.
  if (!(s.flags & kConAcs)) return TablaMayusculas();
  const Cabecera& c = paginas.Cab();
  Bytes pagina =
      c.formato == Formato::Nuevo ? paginas.Logica(s.paginaAcs, kPaginaAcs) : paginas.Fisica(1);
  if (pagina.U8(0x06) != kMarcaAcs) throw Danado("no se encuentra la secuencia de ordenación");
  // The 256-byte table starts at 0x0F; Texto throws if the page is shorter.
  return pagina.Texto(kInicioTablaAcs, 256);
}

// Little-endian bytes as big-endian; `conSigno` flips the sign bit so that negatives come first.
void Entero(std::string& k, std::string_view b, bool conSigno) {
  std::string r(b.rbegin(), b.rend());
  // A 2-byte -1 (FF FF) becomes 7F FF, and 1 (01 00) becomes 80 01, so -1 sorts first.
  if (conSigno) r[0] = static_cast<char>(r[0] ^ 0x80);
  k += r;
}

void Flotante(std::string& k, std::string_view b) {
  std::string r(b.rbegin(), b.rend());
  bool negativo = static_cast<uint8_t>(r[0]) & 0x80;
  // Negative values are fully inverted so that larger magnitudes sort lower. Positives only get
  // the sign bit set, which puts them above every negative. For example, 1.0f (3F800000) becomes
  // BF800000, and -1.0f becomes 407FFFFF.
  for (char& c : r) c = static_cast<char>(negativo ? ~c : c);
  if (!negativo) r[0] = static_cast<char>(r[0] ^ 0x80);
  k += r;
}

// Packed decimal: two digits a byte, the last half-byte is the sign (0xD or 0xB negative).
void Decimal(std::string& k, std::string_view b) {
  uint8_t signo = static_cast<uint8_t>(b.back()) & 0x0F;
  bool negativo = signo == 0x0D || signo == 0x0B;
  // The sign byte comes first, so every negative sorts before every non-negative.
  k += negativo ? '\0' : '\1';
  // Every half-byte except the last, which holds the sign. Negative digits become 15 - d, so
  // larger magnitudes sort first. For example, 12 3C gives 01 01 02 03, and 12 3D gives 00 0E 0D
  // 0C.
  for (size_t i = 0; i < b.size() * 2 - 1; ++i) {
    uint8_t byte = static_cast<uint8_t>(b[i / 2]);
    uint8_t digito = (i % 2 == 0) ? byte >> 4 : byte & 0x0F;
    k += static_cast<char>(negativo ? 15 - digito : digito);
  }
}

// Texts: up to the terminating zero (zstring) or the length byte (lstring), through the
// collating table, zero-filled to the segment length so that later segments stay aligned.
void Texto(std::string& k, std::string_view b, const Segmento& s, const std::string& tabla) {
  std::string_view t = b;
  // Cut at the first zero; without one the whole segment is used.
  if (s.tipo == kZCadena) t = b.substr(0, b.find('\0'));
  // The length byte is capped to the bytes after it: a 10-byte segment with length 20 uses 9.
  if (s.tipo == kLCadena)
    t = b.substr(1, std::min<size_t>(static_cast<uint8_t>(b[0]), b.size() - 1));
  size_t inicio = k.size();
  for (char c : t) k += tabla.empty() ? c : tabla[static_cast<uint8_t>(c)];
  // The piece is padded to the segment length. For example, an 8-byte zstring "AB" gives 2
  // translated bytes and 6 zeros.
  k.append(b.size() - (k.size() - inicio), '\0');
}

void Segmento1(std::string& k, std::string_view b, const Segmento& s, const std::string& tabla) {
  switch (s.tipo) {
    case kEntero:
    case kAutoincremento:
      return Entero(k, b, true);
    case kSinSigno:
    case kLogico:
    case kFecha:
    case kHora:
      return Entero(k, b, false);
    case kFlotante:
      return Flotante(k, b);
    case kDecimal:
    case kDinero:
      return Decimal(k, b);
    default:
      return Texto(k, b, s, tabla);
  }
}

}  // namespace

std::string ClaveComparable(const std::string& registro, const std::vector<Segmento>& segmentos,
                            const std::vector<std::string>& acs) {
  std::string k;
  for (size_t i = 0; i < segmentos.size(); ++i) {
    const Segmento& s = segmentos[i];
    size_t inicio = k.size();
    // acs runs parallel to segmentos: entry i belongs to segment i.
    Segmento1(k, std::string_view(registro).substr(s.posicion, s.largo), s, acs[i]);
    if (s.flags & kDescendente) {
      // Inverting every byte of this segment's fixed-width piece reverses its order without
      // disturbing the following segments.
      for (size_t j = inicio; j < k.size(); ++j) k[j] = static_cast<char>(~k[j]);
    }
  }
  return k;
}

namespace {

// Position of each record in the insertion order of its duplicate chain: the chain starts at
// the record without a previous one and follows the "next" pointers. Records no chain reaches
// (a damaged chain) rank after the others, in physical order.
std::vector<uint64_t> RangoDeInsercion(const std::vector<RegistroLeido>& registros) {
  const uint64_t sinRango = registros.size();
  std::vector<uint64_t> rango(registros.size(), sinRango);
  std::unordered_map<uint64_t, size_t> porDireccion;
  for (size_t i = 0; i < registros.size(); ++i) porDireccion[registros[i].direccion] = i;
  for (size_t i = 0; i < registros.size(); ++i) {
    if (registros[i].anterior != kNulo32) continue;
    uint64_t n = 0;
    // The walk stops at a record already ranked, so a looping or shared chain ends. Records never
    // reached keep rank registros.size().
    for (size_t j = i; rango[j] == sinRango; ++n) {
      rango[j] = n;
      auto sig = porDireccion.find(registros[j].siguiente);
      if (registros[j].siguiente == kNulo32 || sig == porDireccion.end()) break;
      j = sig->second;
    }
  }
  return rango;
}

}  // namespace

void OrdenaPorClave0(std::vector<RegistroLeido>& registros, const Paginas& paginas) {
  const Cabecera& c = paginas.Cab();
  // With no key or fewer than two records, segment types are not even checked.
  if (c.clave0.empty() || registros.size() < 2) return;
  std::vector<std::string> acs;
  for (const Segmento& s : c.clave0) {
    CompruebaTipo(s);
    acs.push_back(UsaTraduccion(s) ? TablaAcs(paginas, s) : std::string());
  }
  std::vector<std::string> claves;
  claves.reserve(registros.size());
  for (const auto& r : registros) claves.push_back(ClaveComparable(r.datos, c.clave0, acs));
  std::vector<uint64_t> rango =
      c.posDuplicados != 0 ? RangoDeInsercion(registros) : std::vector<uint64_t>(registros.size());
  std::vector<size_t> orden(registros.size());
  std::iota(orden.begin(), orden.end(), 0);
  std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) {
    // std::string compares bytes as unsigned char, so 0x80 sorts above 0x7F, as the encodings
    // above need.
    if (claves[a] != claves[b]) return claves[a] < claves[b];
    return rango[a] < rango[b];
  });
  std::vector<RegistroLeido> ordenados;
  ordenados.reserve(registros.size());
  for (size_t i : orden) ordenados.push_back(std::move(registros[i]));
  registros = std::move(ordenados);
}

}  // namespace orba::legacy::btrieve
