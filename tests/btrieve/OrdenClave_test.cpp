// Key-0 order per data type: each pair must compare as the engine's index orders it.
#include "legacy/btrieve/OrdenClave.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace orba::legacy::btrieve {
namespace {

// Values above 127 are narrowed into char, which lets byte tables like 0xCF be written as plain
// ints.
std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

template <typename T>
std::string Le(T v) {
  std::string s(sizeof v, '\0');
  // The value is copied in host byte order.
  std::memcpy(s.data(), &v, sizeof v);  // the test machine is little-endian like the files
  return s;
}

// Every segment built here defaults to the kTipoExtendido flag, and a case adds kDescendente,
// kConAcs or kBinarioAntiguo where it needs one.
Segmento Seg(uint8_t tipo, uint32_t largo, uint16_t flags = kTipoExtendido) {
  Segmento s;
  s.tipo = tipo;
  s.largo = largo;
  s.flags = flags;
  return s;
}

struct Par {
  const char* nombre;
  Segmento seg;
  std::string a, b;
  // Only -1 and 0 occur here. The test checks any nonzero value as a before b.
  int esperado;  // -1: a comes before b; 0: equal keys
};

void PrintTo(const Par& p, std::ostream* os) { *os << p.nombre; }

// Each pair is written smaller first. In FechaPorAnio, 31/12 of 0x07CF (1999) precedes 1/1 of
// 0x07D0 (2000), so the year outweighs day and month. CadenaPorBytes places "Za" before "a "
// because 'Z' (0x5A) is below 'a' (0x61), showing no case folding. In ZCadenaMasCortaAntes, the
// NUL ends "AB" before "ABC". In the LCadena cases, the first byte gives the text length.
const Par kPares[] = {
    {"EnteroNegativoAntes", Seg(kEntero, 2), Le<int16_t>(-1), Le<int16_t>(1), -1},
    {"Entero4Bytes", Seg(kEntero, 4), Le<int32_t>(-70000), Le<int32_t>(-1), -1},
    {"Entero8Bytes", Seg(kEntero, 8), Le<int64_t>(1), Le<int64_t>(1LL << 40), -1},
    {"Autoincremento", Seg(kAutoincremento, 2), Le<int16_t>(255), Le<int16_t>(256), -1},
    {"SinSignoAlto", Seg(kSinSigno, 2), Le<uint16_t>(0x7FFF), Le<uint16_t>(0x8000), -1},
    {"BinarioAntiguo", Seg(kSinSigno, 2, kBinarioAntiguo), Le<uint16_t>(0x00FF),
     Le<uint16_t>(0x0100), -1},
    {"FlotantesNegativos", Seg(kFlotante, 8), Le(-2.5), Le(-1.0), -1},
    {"FlotanteSigno", Seg(kFlotante, 8), Le(-1.0), Le(0.5), -1},
    {"FlotantePositivos", Seg(kFlotante, 8), Le(0.5), Le(3.0), -1},
    {"Flotante4Bytes", Seg(kFlotante, 4), Le(-1.0f), Le(2.0f), -1},
    {"FechaPorAnio", Seg(kFecha, 4), B({31, 12, 0xCF, 0x07}), B({1, 1, 0xD0, 0x07}), -1},
    {"HoraPorHora", Seg(kHora, 4), B({0, 59, 59, 9}), B({0, 0, 0, 10}), -1},
    {"DecimalNegativos", Seg(kDecimal, 3), B({0x00, 0x01, 0x2D}), B({0x00, 0x00, 0x5D}), -1},
    {"DecimalSigno", Seg(kDinero, 3), B({0x00, 0x00, 0x5D}), B({0x00, 0x00, 0x3C}), -1},
    {"DecimalPositivos", Seg(kDecimal, 3), B({0x00, 0x09, 0x9F}), B({0x00, 0x10, 0x0C}), -1},
    {"CadenaPorBytes", Seg(kCadena, 2), "Za", "a ", -1},
    {"CadenaDescendente", Seg(kCadena, 1, kTipoExtendido | kDescendente), "B", "A", -1},
    {"ZCadenaMasCortaAntes", Seg(kZCadena, 4), B({'A', 'B', 0, 'x'}), "ABC", -1},
    {"ZCadenaIgnoraTrasElCero", Seg(kZCadena, 4), B({'A', 'B', 0, 'x'}), B({'A', 'B', 0, 'y'}), 0},
    {"LCadenaPorLargo", Seg(kLCadena, 4), B({2, 'A', 'B', '?'}), B({3, 'A', 'B', 'C'}), -1},
    {"LCadenaIgnoraTrasElLargo", Seg(kLCadena, 4), B({1, 'A', 'q', 'q'}), B({1, 'A', 'z', 'z'}), 0},
    {"LogicoSinSigno", Seg(kLogico, 1), B({0}), B({1}), -1},
};

class OrdenPorTipo : public ::testing::TestWithParam<Par> {};

// ClaveComparable turns a record into a byte string whose ordinary comparison gives index order.
// acs supplies one empty table per segment.
TEST_P(OrdenPorTipo, ComparaComoElIndice) {
  const Par& p = GetParam();
  std::vector<Segmento> segs{p.seg};
  std::vector<std::string> acs(1);
  std::string a = ClaveComparable(p.a, segs, acs), b = ClaveComparable(p.b, segs, acs);
  if (p.esperado == 0) {
    EXPECT_EQ(a, b);
  } else {
    EXPECT_LT(a, b);
  }
}

INSTANTIATE_TEST_SUITE_P(Tipos, OrdenPorTipo, ::testing::ValuesIn(kPares),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A later segment is compared only on equal earlier segments, whatever the text lengths.
TEST(OrdenSegmentado, SegmentosAlineados) {
  Segmento zs = Seg(kZCadena, 3);
  Segmento en = Seg(kEntero, 2);
  // The integer starts right after the 3-byte zstring, so both segments stay at fixed offsets
  // whatever the text length.
  en.posicion = 3;
  std::vector<Segmento> segs{zs, en};
  std::vector<std::string> acs(2);
  std::string a = B({'A', 0, 0}) + Le<int16_t>(9);
  std::string b = B({'A', 'B', 0}) + Le<int16_t>(1);
  std::string c = B({'A', 'B', 0}) + Le<int16_t>(2);
  // a's text "A" ends before b's "AB", so a comes first even though a's integer is larger. b and c
  // then differ only in the integer.
  EXPECT_LT(ClaveComparable(a, segs, acs), ClaveComparable(b, segs, acs));
  EXPECT_LT(ClaveComparable(b, segs, acs), ClaveComparable(c, segs, acs));
}

// An alternate collating sequence decides the order of the bytes it maps.
TEST(OrdenSegmentado, SecuenciaAlternativa) {
  std::string tabla(256, '\0');
  // With the reversed table, 'b' (0x62) maps to 0x9D and 'a' (0x61) maps to 0x9E, so "b" sorts
  // first.
  for (int i = 0; i < 256; ++i) tabla[i] = static_cast<char>(255 - i);  // reverses every byte
  std::vector<Segmento> segs{Seg(kCadena, 1, kTipoExtendido | kConAcs)};
  EXPECT_LT(ClaveComparable("b", segs, {tabla}), ClaveComparable("a", segs, {tabla}));
}

}  // namespace
}  // namespace orba::legacy::btrieve
