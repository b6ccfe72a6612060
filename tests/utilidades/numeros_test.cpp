#include <gtest/gtest.h>

#include "util/Utilidades.h"

namespace orba::Utilidades {
namespace {

TEST(ValorNumerico, TextosValidos) {
  const std::pair<const char*, int64_t> casos[] = {
      {"0", 0},
      {"1234.56", 12345600},
      {"   1234.56  ", 12345600},
      {"-150", -1500000},
      {"150-", -1500000},  // trailing sign as the legacy files write it
      {"  12.50-", -125000},
      {"+7", 70000},
      {"- 3", -30000},
      {"12,5", 125000},  // comma as decimal point when there is no point
      {".5", 5000},
      {"5.", 50000},
      {"0000012.3400", 123400},
      {"0.00005", 1},  // rounded half away from zero to four decimals
      {"-0.00005", -1},
      {"0.00004", 0},
      {"1.23456789", 12346},
      {"922337203685477", 9223372036854770000},
      {"1 234", 12340000},  // blanks count nowhere, not even between digits
      {"\t5\t", 50000},
      {"12 -", -120000},
      {"- 1 2 . 5", -125000},
  };
  for (const auto& [texto, diezmilesimos] : casos) {
    EXPECT_EQ(ValorNumerico(texto).Diezmilesimos(), diezmilesimos) << "'" << texto << "'";
    EXPECT_EQ(ValorImporte(texto).Diezmilesimos(), diezmilesimos) << "'" << texto << "'";
  }
}

TEST(ValorNumerico, CualquierOtraCosaDaCero) {
  for (const char* texto :
       {"", "   ", "-", ".", "abc", "12a", "1.2.3", "1,234.56", "--5", "-5-", "1e3", "5+",
        "99999999999999999999", "0x10", "- -", "+ -5", "1 . 2 . 3"}) {
    EXPECT_EQ(ValorNumerico(texto), Moneda()) << "'" << texto << "'";
  }
}

// Callers that must not take an unreadable amount for 0 tell the cases apart.
TEST(LeeValorNumerico, DiceComoSeLeyo) {
  using L = LecturaNumero;
  const std::pair<const char*, L> casos[] = {
      {"12,5", L::Leido},
      {"-1.5", L::Leido},
      {"922337203685477", L::Leido},
      {"", L::Blanco},
      {"   ", L::Blanco},
      {"1.234,56", L::NoNumerico},
      {"1,234.56", L::NoNumerico},
      {"-", L::NoNumerico},
      {"12a", L::NoNumerico},
      {"--5", L::NoNumerico},
      {"99999999999999999999", L::FueraDeRango},
      {"999999999999999", L::FueraDeRango},
  };
  for (const auto& [texto, lectura] : casos) {
    NumeroLeido r = LeeValorNumerico(texto);
    EXPECT_EQ(r.lectura, lectura) << "'" << texto << "'";
    EXPECT_EQ(r.valor, ValorNumerico(texto)) << "'" << texto << "'";
    if (lectura != L::Leido) {
      EXPECT_EQ(r.valor, Moneda()) << "'" << texto << "'";
    }
  }
}

// The plain amounts the files hold are read in one pass; texts at the edges of that reading
// (length, decimals, points, blanks, signs) must read as the general reading does.
TEST(LeeValorNumerico, BordesDeLaLecturaDirecta) {
  using L = LecturaNumero;
  struct Caso {
    const char* texto;
    int64_t diezmilesimos;
    L lectura;
  };
  const Caso casos[] = {
      {"99999999999999", 999999999999990000, L::Leido},  // 14 digits: the longest direct text
      {"-99999999999999", -999999999999990000, L::Leido},
      {"99999999999999-", -999999999999990000, L::Leido},
      {"999999999999999", 0, L::FueraDeRango},  // 15 digits: past the range once scaled
      {"922337203685477", 9223372036854770000, L::Leido},
      {"0000000000000012.5", 125000, L::Leido},  // longer than 14 with leading zeros
      {"9999999999.9999", 99999999999999, L::Leido},
      {"12.3456", 123456, L::Leido},   // four decimals: no rounding
      {"12.34565", 123457, L::Leido},  // a fifth decimal rounds
      {"12.34564", 123456, L::Leido},
      {"0.", 0, L::Leido},
      {".0001", 1, L::Leido},
      {"00000000000000", 0, L::Leido},
      {"-0", 0, L::Leido},
      {"1 2.5", 125000, L::Leido},  // a blank inside: the general reading skips it
      {"12,50", 125000, L::Leido},
      {".", 0, L::NoNumerico},
      {"-.", 0, L::NoNumerico},
      {"1..2", 0, L::NoNumerico},
      {"1.2.", 0, L::NoNumerico},
      {"1.2,3", 0, L::NoNumerico},
      {"12.5a", 0, L::NoNumerico},
      {"+-1", 0, L::NoNumerico},
  };
  for (const auto& [texto, diezmilesimos, lectura] : casos) {
    NumeroLeido r = LeeValorNumerico(texto);
    EXPECT_EQ(r.lectura, lectura) << "'" << texto << "'";
    EXPECT_EQ(r.valor.Diezmilesimos(), diezmilesimos) << "'" << texto << "'";
  }
}

TEST(Moneda, TextoSinCerosDeMas) {
  const std::pair<int64_t, const char*> casos[] = {
      {0, "0"},
      {12345000, "1234.5"},
      {-1500000, "-150"},
      {1, "0.0001"},
      {-5000, "-0.5"},
      {10000, "1"},
      {INT64_MIN + 1, "-922337203685477.5807"},
  };
  for (const auto& [v, texto] : casos) {
    EXPECT_EQ(Moneda::DesdeDiezmilesimos(v).Texto(), texto);
  }
  EXPECT_EQ((Moneda::DesdeEntero(3) - ValorNumerico("0.25")).Texto(), "2.75");
}

TEST(ValorInicial, NumeroDelComienzoDelTexto) {
  const std::pair<const char*, double> casos[] = {
      {"  42", 42}, {"42abc", 42}, {"-3.5xyz", -3.5}, {"+8", 8},     {"abc", 0}, {"", 0},
      {"-", 0},     {".", 0},      {"1.5.2", 1.5},    {"12 34", 12}, {"007", 7},
  };
  for (const auto& [texto, v] : casos) EXPECT_DOUBLE_EQ(ValorInicial(texto), v) << texto;
}

}  // namespace
}  // namespace orba::Utilidades
