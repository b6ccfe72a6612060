/*
 * Checks the text helpers used for fixed-width fields. FormatoCodigo right-aligns a trimmed code,
 * AjustaTexto pads on the right without trimming or cutting, and AnchoTexto pads or cuts to an
 * exact width, each counting characters rather than bytes. Also covered: ConvierteTextoDOS turning
 * control and drawing characters into blanks one for one, substring and whole-word replacement,
 * character removal, word counting, trimming, and upper-casing of accented letters.
 */
#include <gtest/gtest.h>

#include "util/Utilidades.h"

namespace orba::Utilidades {
namespace {

// Input, width and expected result, shared by the three width tests.
struct CasoAncho {
  std::string texto;
  int ancho;
  std::string esperado;
};

TEST(FormatoCodigo, AlineaALaDerechaSinCortar) {
  const CasoAncho casos[] = {
      {"1", 4, "   1"},    {"   1", 4, "   1"}, {"1   ", 4, "   1"},
      {" 12 ", 4, "  12"}, {"ABCD", 4, "ABCD"}, {"ABCDEF", 4, "ABCDEF"},
      {"", 4, "    "},     {"7", 1, "7"},       {"X1", 25, std::string(23, ' ') + "X1"},
      {"Ñu", 4, "  Ñu"},  // width counts characters, not bytes
  };
  for (const auto& c : casos) {
    EXPECT_EQ(FormatoCodigo(c.texto, c.ancho), c.esperado) << "'" << c.texto << "' " << c.ancho;
  }
  // Without a width the code field is 4 columns.
  EXPECT_EQ(FormatoCodigo("1"), "   1");
}

// Every spacing of one code gives the same key, so padded and trimmed forms of a code match.
TEST(FormatoCodigo, FormaRecortadaYSinRecortarDanLaMismaClave) {
  for (const char* codigo : {"5", "  5", "5  ", " 5 "}) EXPECT_EQ(FormatoCodigo(codigo), "   5");
}

TEST(AjustaTexto, RellenaSinMoverNiCortar) {
  const CasoAncho casos[] = {
      {"AB", 5, "AB   "}, {"  AB", 6, "  AB  "}, {"ABCDEFG", 3, "ABCDEFG"},
      {"", 3, "   "},     {"año", 5, "año  "},   {"\xA4X", 4, "\xA4X  "},  // raw legacy byte
  };
  // The raw byte "\xA4" is kept as is and counts as one column, so "\xA4X" gets two blanks to
  // reach 4.
  for (const auto& c : casos) {
    EXPECT_EQ(AjustaTexto(c.texto, c.ancho), c.esperado) << c.texto;
  }
}

TEST(AnchoTexto, CortaORellenaAlAnchoExacto) {
  const CasoAncho casos[] = {
      {"AB", 4, "AB  "}, {"ABCDEF", 3, "ABC"}, {"ABC", 3, "ABC"}, {"X", 0, ""},
      {"", 1, " "},      {"ñandú", 3, "ñan"},  {"ü", 1, "ü"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(AnchoTexto(c.texto, c.ancho), c.esperado) << c.texto;
  }
}

// Each NUL, tab, CR, LF, DEL, line-drawing or shade character and no-break blank becomes exactly
// one blank, so the length in characters is kept. For example, "A\tB\r\n" gives 5 characters.
// Accented letters and apostrophes pass through.
TEST(ConvierteTextoDOS, LimpiaControlesYDibujosCaracterPorCaracter) {
  const std::pair<std::string, std::string> casos[] = {
      {"PEREZ JUAN", "PEREZ JUAN"},
      {std::string("AB\0C", 4), "AB C"},
      {"A\tB\r\n", "A B  "},
      {"──┤X├──", "   X   "},
      {"░▒▓█ Fin", "     Fin"},
      {"José Muñoz", "José Muñoz"},
      {"O'Brien", "O'Brien"},
      {"x\xC2\xA0y", "x y"},  // no-break blank used as filler
      {"\x7F", " "},
  };
  for (const auto& [entrada, esperado] : casos) {
    EXPECT_EQ(ConvierteTextoDOS(entrada), esperado) << entrada;
  }
}

TEST(Reemplaza, CadaAparicion) {
  EXPECT_EQ(Reemplaza("1,5,7", ",", "."), "1.5.7");
  // Matches are replaced left to right without overlap, so "aaa" becomes "ba", and an empty search
  // text leaves the input unchanged.
  EXPECT_EQ(Reemplaza("aaa", "aa", "b"), "ba");
  EXPECT_EQ(Reemplaza("abc", "", "x"), "abc");
  EXPECT_EQ(Reemplaza("abc", "c", ""), "ab");
}

TEST(ReemplazaPalabra, SoloPalabrasCompletas) {
  struct Caso {
    const char* texto;
    const char* busca;
    const char* pone;
    const char* esperado;
  };
  // A match is replaced only where it is not joined to other letters: "MA_CUENTASADIC", "ALEN" and
  // "LENA" stay, while "LEN(" and ".campo" are replaced.
  const Caso casos[] = {
      {"SELECT * FROM MA_CUENTAS", "MA_CUENTAS", "X", "SELECT * FROM X"},
      {"MA_CUENTASADIC, MA_CUENTAS", "MA_CUENTAS", "X", "MA_CUENTASADIC, X"},
      {"LEN(A)+LEN(B)", "LEN", "LENGTH", "LENGTH(A)+LENGTH(B)"},
      {"ALEN LENA", "LEN", "X", "ALEN LENA"},
      {"tabla.campo", "campo", "c", "tabla.c"},
      {"", "x", "y", ""},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ReemplazaPalabra(c.texto, c.busca, c.pone), c.esperado) << c.texto;
  }
}

TEST(QuitaCaracter, QuitaTodasLasApariciones) {
  EXPECT_EQ(QuitaCaracter("12-34-5", '-'), "12345");
  // Embedded NULs are removed like any other character.
  EXPECT_EQ(QuitaCaracter(std::string("A\0B\0", 4), '\0'), "AB");
  EXPECT_EQ(QuitaCaracter("ab|c|", '|'), "abc");
}

TEST(CuentaPalabras, SeparadasPorBlancos) {
  const std::pair<const char*, int> casos[] = {
      {"", 0}, {"LEN", 1}, {"  LEN  ", 1}, {"SELECT *  FROM\tT\n", 4}, {"a b c", 3},
  };
  // Blanks, tabs and newlines all separate words, and a run of them counts once.
  for (const auto& [texto, n] : casos) EXPECT_EQ(CuentaPalabras(texto), n) << texto;
}

TEST(TrimYMayusculas, BlancosYLetrasAcentuadas) {
  EXPECT_EQ(Trim("  a b \t"), "a b");
  // Trailing NULs are stripped along with blanks.
  EXPECT_EQ(Trim(std::string("x\0\0", 3)), "x");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Mayusculas("pc-josé|muñoz"), "PC-JOSÉ|MUÑOZ");
  // 'ÿ' and '÷' stay as they are, while the other accented lower-case letters above are raised.
  EXPECT_EQ(Mayusculas("ÿ÷"), "ÿ÷");
}

}  // namespace
}  // namespace orba::Utilidades
