#include "legacy/Campos.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PaginaCodigos.h"
#include "util/Utilidades.h"

namespace orba::legacy {
namespace {

TEST(CortaTest, CutsAtOneBasedPositionsAndNeverFails) {
  const struct {
    int pos, largo;
    const char* esperado;
  } casos[] = {
      {1, 3, "ABC"}, {4, 2, "DE"}, {5, 10, "EFG"}, {7, 1, "G"},
      {8, 3, ""},    {50, 2, ""},  {0, 2, ""},     {3, 0, ""},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Corta("ABCDEFG", c.pos, c.largo), c.esperado) << c.pos << "," << c.largo;
  }
}

// "Peña" in CP850: the n with tilde is one byte (0xA4), so the cut counts bytes, and the text
// is decoded after cutting.
TEST(ConvierteTest, TextIsCutOnBytesThenDecoded) {
  const std::string cuerpo =
      "  Pe\xA4"
      "a  X";
  EXPECT_EQ(Convierte(cuerpo, {1, 7, "c", Conv::Texto})->Texto(), "Peña");
  EXPECT_EQ(Convierte(cuerpo, {1, 7, "c", Conv::Crudo})->Texto(), "  Peña ");
  EXPECT_EQ(Convierte(cuerpo, {8, 2, "c", Conv::Texto})->Texto(), "X");
}

TEST(ConvierteTest, ConversionsOfTheLayoutTable) {
  const std::string cuerpo = "  37  12.50xx981225251249  si 1234,5-ab";
  const struct {
    Campo campo;
    Valor esperado;
  } casos[] = {
      {{1, 6, "codigo", Conv::Codigo}, Valor("  37")},
      {{1, 6, "codigo6", Conv::Codigo, 6}, Valor("    37")},
      {{7, 7, "numero", Conv::Numero}, Valor(12.5)},
      {{10, 4, "numero cortado", Conv::Numero}, Valor(50.0)},
      {{12, 2, "no numerico", Conv::Numero}, Valor(0.0)},
      {{14, 6, "yymmdd", Conv::FechaA}, Valor(Fecha{1998, 12, 25})},
      {{20, 6, "ddmmyy", Conv::FechaB}, Valor(Fecha{1949, 12, 25})},
      {{26, 4, "si", Conv::FlagSI}, Valor(true)},
      {{1, 2, "no", Conv::FlagSI}, Valor(false)},
      {{31, 7, "importe", Conv::Importe}, Valor(Moneda::DesdeDiezmilesimos(-12345000))},
      {{90, 4, "vacio", Conv::Texto}, Valor("")},
      {{90, 4, "numero vacio", Conv::Numero}, Valor(0.0)},
  };
  for (const auto& c : casos) {
    auto v = Convierte(cuerpo, c.campo);
    ASSERT_TRUE(v.has_value()) << c.campo.columna;
    EXPECT_EQ(*v, c.esperado) << c.campo.columna << ": " << v->Texto();
  }
}

TEST(ConvierteTest, InvalidOrMissingDatesAreNotSet) {
  const char* fechas[] = {"000000", "      ", "981332", "990229", "98122", "ab1225"};
  for (const char* f : fechas) {
    EXPECT_FALSE(Convierte(f, {1, 6, "f", Conv::FechaA}).has_value()) << f;
  }
  EXPECT_EQ(*Convierte("000229", {1, 6, "f", Conv::FechaA}), Valor(Fecha{2000, 2, 29}));
  EXPECT_EQ(*Convierte("01025001", {1, 8, "f", Conv::FechaB}), Valor(Fecha{5001, 2, 1}));
  EXPECT_EQ(*Convierte("19991231", {1, 8, "f", Conv::FechaA}), Valor(Fecha{1999, 12, 31}));
}

// Legacy dates are past dates: two-digit years 00-29 are 20xx, 30-99 are 19xx.
TEST(ConvierteTest, TwoDigitYearsFollowTheDesktopWindow) {
  const std::pair<const char*, Fecha> casos[] = {
      {"300101", {1930, 1, 1}},  {"450312", {1945, 3, 12}}, {"491231", {1949, 12, 31}},
      {"290615", {2029, 6, 15}}, {"000101", {2000, 1, 1}},  {"991231", {1999, 12, 31}},
  };
  for (const auto& [amd, f] : casos) {
    EXPECT_EQ(*Convierte(amd, {1, 6, "f", Conv::FechaA}), Valor(f)) << amd;
    std::string dma = std::string(amd).substr(4, 2) + std::string(amd).substr(2, 2) +
                      std::string(amd).substr(0, 2);
    EXPECT_EQ(*Convierte(dma, {1, 6, "f", Conv::FechaB}), Valor(f)) << dma;
  }
}

// Amounts that read as 0 only because ValorNumerico cannot read them are pointed out; blank
// and readable ones are not.
TEST(ConvierteTest, ImportesIlegiblesNombranCampoYTexto) {
  const Campo layout[] = {{1, 8, "A", Conv::Importe},
                          {9, 8, "B", Conv::Importe},
                          {17, 8, "C", Conv::Texto},
                          {25, 20, "D", Conv::Importe}};
  auto cuerpo = [](const char* a, const char* b, const char* c, const char* d) {
    return fmt::format("{:>8}{:>8}{:>8}{:>20}", a, b, c, d);
  };
  const struct {
    std::string cuerpo;
    const char* detalle;
  } casos[] = {
      {cuerpo("12.5", "1,5", "1.234,5", ""), ""},
      {cuerpo("1.234,56", "12a", "x", "1"), "A=\"1.234,56\"; B=\"12a\""},
      {cuerpo("", "", "", "99999999999999999999"), "D=\"99999999999999999999\""},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ImportesIlegibles(c.cuerpo, layout), c.detalle) << c.cuerpo;
    // Converting and pointing out in one pass: the same values, the same detail.
    std::string ilegibles;
    EXPECT_EQ(ConvierteTodos(c.cuerpo, layout, ilegibles), ConvierteTodos(c.cuerpo, layout));
    EXPECT_EQ(ilegibles, c.detalle) << c.cuerpo;
  }
}

TEST(ConvierteTest, DosTextIsCleanedBeforeTrimming) {
  // A box-drawing character (0xC4 in CP850) becomes a blank and is trimmed away.
  auto v = Convierte("AB\xC4", {1, 3, "t", Conv::TextoDOS});
  EXPECT_EQ(v->Texto(), "AB");
}

// Each way of DecodificaTexto against decoding, cleaning and trimming one after the other.
void ComparaConLaComposicion(const std::string& t) {
  std::string decodificado = plataforma::DesdeLegado(t);
  std::string limpio = Utilidades::ConvierteTextoDOS(decodificado);
  SCOPED_TRACE(testing::PrintToString(t));
  EXPECT_EQ(DecodificaTexto(t, false, false), decodificado);
  EXPECT_EQ(DecodificaTexto(t, false, true), Utilidades::Trim(decodificado));
  EXPECT_EQ(DecodificaTexto(t, true, false), limpio);
  EXPECT_EQ(DecodificaTexto(t, true, true), Utilidades::Trim(limpio));
}

// The one-pass decoder against decoding, cleaning and trimming one after the other: every byte
// alone and between blanks, plus texts that mix fast runs, accents, fill and control bytes.
TEST(DecodificaTextoTest, SameTextAsDecodingCleaningAndTrimmingInTurn) {
  std::vector<std::string> textos = {"",
                                     "   ",
                                     "ABC",
                                     "  D'Angelo  ",
                                     "\tA\0",
                                     "Pe\xA4"
                                     "a \xFF",
                                     "\xC4\xC4 x \xB3",
                                     "\x82\x90\xA0\xA1 ",
                                     "a\x7F"
                                     "b\r\n"};
  for (int b = 0; b < 256; ++b) {
    std::string byte(1, static_cast<char>(b));
    textos.push_back(byte);
    textos.push_back(" " + byte + "x" + byte + " ");
  }
  for (const std::string& t : textos) ComparaConLaComposicion(t);
}

// Blanks and plain text are passed over eight bytes at a time: every byte placed before, at and
// after the edges of those groups (NUL, Ctrl-Z, DEL, fill and accented bytes, blanks at either
// end of long padded fields) decodes as decoding, cleaning and trimming in turn does.
TEST(DecodificaTextoTest, GroupsOfEightBytesGiveTheSameText) {
  const std::string moldes[] = {
      std::string(8, ' ') + "@" + std::string(15, ' '),  // the byte between groups of blanks
      std::string(7, ' ') + "@",                         // the byte ending a group
      "@" + std::string(16, ' '),                        // a trailing blank run after it
      "ABCDEFG@HIJKLMNO",                                // inside a run of plain text
      "ABCDEFGH@",                                       // right after a whole group
      "Nombre y Apellido  @" + std::string(280, ' '),    // a padded field
      std::string(17, '@'),
      " \t@x\r\n   ",
  };
  for (const std::string& molde : moldes) {
    for (int b = 0; b < 256; ++b) {
      std::string t = molde;
      for (char& c : t)
        if (c == '@') c = static_cast<char>(b);
      ComparaConLaComposicion(t);
    }
  }
}

TEST(SenalaCampoTest, PointsAtTheFieldUnderTheRecord) {
  EXPECT_EQ(SenalaCampo("AB\tD 981332 X", {6, 6, "Fecha", Conv::FechaA}),
            "Fecha (posición 6, largo 6): \"981332\"\n"
            "  AB D 981332 X\n"
            "       ^^^^^^");
  EXPECT_EQ(SenalaCampo("AB", {5, 2, "Falta", Conv::Texto}),
            "Falta (posición 5, largo 2): \"\"\n  AB\n      ^^");
}

TEST(SenalaCampoTest, ALongRecordIsShownAroundTheField) {
  const std::string cuerpo = std::string(40, 'a') + "\x82" + "FIELD" + std::string(40, 'z');
  // a 21-character window: the field in its middle, both cut ends marked
  EXPECT_EQ(SenalaCampo(cuerpo, {42, 5, "Campo", Conv::Texto}, 21),
            "Campo (posición 42, largo 5): \"FIELD\"\n"
            "  …aaaaaaa\u00e9FIELDzzzzzzzz…\n"
            "           ^^^^^");
  // near the start: only the end is cut
  EXPECT_EQ(MarcaCampo("abcdefghij", 2, 2, 5), "  abcde…\n   ^^");
  // near the end: only the start is cut, the caret still under the field
  EXPECT_EQ(MarcaCampo("abcdefghij", 9, 2, 5), "  …fghij\n      ^^");
}

TEST(ConvierteTodosTest, FollowsTheLayoutOrder) {
  static constexpr Campo kLayout[] = {
      {1, 2, "A", Conv::Texto},
      {3, 6, "F", Conv::FechaA},
      {9, 3, "N", Conv::Numero},
  };
  auto v = ConvierteTodos("ab000000 42", kLayout);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0], Valor("ab"));
  EXPECT_FALSE(v[1].has_value());
  EXPECT_EQ(v[2], Valor(42.0));
  EXPECT_EQ(Columnas(kLayout), (std::vector<std::string>{"A", "F", "N"}));
}

}  // namespace
}  // namespace orba::legacy
