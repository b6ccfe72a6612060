// Formula assembly and the chain walk over the 55-byte formula records.
#include "payroll/Formulas.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace orba::sueldos {
namespace {

// Each case feeds one element to the assembler and gives the exact text expected back.
struct CasoPieza {
  int tipo;
  const char* token;
  const char* a1;
  const char* a2;
  const char* esperado;
};

TEST(ArmaFormula, CadaElementoSegunSuTipoYArgumentos) {
  const CasoPieza casos[] = {
      // with arguments: an empty one becomes a blank; type 0 contributes nothing
      {0, "SUELDO", "10", "", ""},
      {1, "TOPE", "10", "2", "TOPE[10,2]"},
      {2, "HORAS", "1", "2", "HORASI[1,2]"},
      {3, "TABLA", "10", "", "<TABLA>[10, ]"},
      {4, "ANT", "", "5", "ANT[ ,5]"},
      {5, "CONC", "101", "1", "CONCC[101,1]"},
      {6, "CONC", "101", "1", "CONC[101,1]"},
      // without arguments: operators get a blank each side
      {0, "SUELDO", "", "", "SUELDO"},
      {0, "+", "", "", " + "},
      {1, "*", "", "", " * "},
      {0, "(", "", "", "("},
      {2, "HORAS", "", "", "HORASI"},
      {4, "-", "", "", " - I"},
      {3, "TABLA", "", "", "<TABLA>"},
      {5, "CONC", "", "", "CONCC"},
      {6, "/", "", "", " / C"},
      {9, "X", "", "", "X"},
  };
  for (const auto& c : casos) {
    ElementoFormula e{c.tipo, c.token, c.a1, c.a2};
    // Each element is assembled alone, so one piece's output cannot leak into another's.
    EXPECT_EQ(ArmaFormula({e}), c.esperado)
        << "tipo " << c.tipo << " token '" << c.token << "' args '" << c.a1 << "','" << c.a2 << "'";
  }
}

TEST(ArmaFormula, LasPiezasSeConcatenanEnOrden) {
  std::vector<ElementoFormula> e = {
      {0, "SUELDO", "", ""}, {0, "*", "", ""}, {3, "TABLA", "10", ""}};
  EXPECT_EQ(ArmaFormula(e), "SUELDO * <TABLA>[10, ]");
  // An empty element list assembles to an empty string.
  EXPECT_EQ(ArmaFormula({}), "");
}

// A 55-byte record: code (15), element (3 unused, type 2, token 15, arg 10, arg 4), next (6).
std::string Registro(std::string_view codigo, int tipo, std::string_view token, std::string_view a1,
                     std::string_view a2, int siguiente) {
  // The layout is 15 + 3 + 2 + 15 + 10 + 4 + 6 = 55 bytes. The type and the next number are
  // right-aligned; the text fields are left-aligned.
  std::string r =
      fmt::format("{:<15}   {:>2}{:<15}{:<10}{:<4}{:>6}", codigo, tipo, token, a1, a2, siguiente);
  EXPECT_EQ(r.size(), kLargoRegistroFormula);
  return r;
}

TEST(ElementoDesde, CortaTipoTokenYArgumentos) {
  std::string r = Registro("F1", 3, "TABLA", "10", "7", 0);
  // The element starts after the 15-byte code and spans 34 bytes: 3 unused, 2 type, 15 token, 10
  // and 4 for the arguments.
  ElementoFormula e = ElementoDesde(std::string_view(r).substr(15, 34));
  EXPECT_EQ(e.tipo, 3);
  EXPECT_EQ(e.token, "TABLA");
  EXPECT_EQ(e.argumento1, "10");
  EXPECT_EQ(e.argumento2, "7");
}

std::string Busca(const ArchivoFormulas& a, std::string_view codigo) {
  // The target is preset, so a result that is not overwritten would show up as "previo".
  std::string t = "previo";
  auto error = BuscaFormulaRandom(a, codigo, t);
  EXPECT_FALSE(error) << codigo << ": " << (error ? error->descripcion : "");
  return t;
}

TEST(BuscaFormulaRandom, SigueLaCadenaDesdeElPrimerRegistroDelCodigo) {
  ArchivoFormulas a(Registro("F1", 0, "SUELDO", "", "", 3) +    // 1
                    Registro("F2", 0, "OTRA", "", "", 0) +      // 2
                    Registro("", 0, "+", "", "", 4) +           // 3 (continuation of F1)
                    Registro("F1", 0, "10", "", "", 0) +        // 4 ends F1; also a second F1 start
                    Registro("F1", 0, "IGNORADA", "", "", 0) +  // 5
                    "resto parcial");                           // partial record: not read
  // The trailing partial record is not counted, so only the five whole 55-byte records exist.
  EXPECT_EQ(a.Cantidad(), 5u);
  // F1 starts at record 1 and follows next 3 to record 3, then next 4 to record 4, which ends the
  // chain. Record 5, a later F1 start, is never reached.
  EXPECT_EQ(Busca(a, "F1"), "SUELDO + 10");
  EXPECT_EQ(Busca(a, "  f1 "), "SUELDO + 10") << "code compared trimmed, case ignored";
  EXPECT_EQ(Busca(a, "F2"), "OTRA");
  // An unknown code is not an error; it yields an empty formula.
  EXPECT_EQ(Busca(a, "NOESTA"), "");
}

TEST(BuscaFormulaRandom, UnNumeroSiguienteFueraDelArchivoTerminaLaCadena) {
  ArchivoFormulas a(Registro("F1", 0, "A", "", "", 2) + Registro("", 0, "B", "", "", 99));
  // Record 2 points to 99, past the two records, so the chain stops after B without an error.
  EXPECT_EQ(Busca(a, "F1"), "AB");
}

std::string Cadena(int elementos, bool cierraEnBucle) {
  std::string archivo;
  for (int n = 1; n <= elementos; ++n) {
    // Only the last record points back to 1 when a loop is wanted; otherwise its 0 ends the chain.
    int siguiente = n < elementos ? n + 1 : (cierraEnBucle ? 1 : 0);
    archivo += Registro(n == 1 ? "LARGA" : "", 0, "X", "", "", siguiente);
  }
  return archivo;
}

TEST(BuscaFormulaRandom, DoscientosElementosSeArmanYUnoMasEsError) {
  ArchivoFormulas justa(Cadena(200, false));
  EXPECT_EQ(Busca(justa, "LARGA"), std::string(200, 'X'));

  // Both a 201-element chain and a 3-record loop exceed the 200 limit, because the loop is
  // followed until the count passes 200.
  for (auto [elementos, bucle] : {std::pair{201, false}, std::pair{3, true}}) {
    ArchivoFormulas a(Cadena(elementos, bucle));
    std::string t = "previo";
    auto error = BuscaFormulaRandom(a, "LARGA", t);
    ASSERT_TRUE(error) << elementos << " elementos, bucle " << bucle;
    EXPECT_NE(error->descripcion.find("cadena de fórmula mayor que 200 elementos"),
              std::string::npos);
    // On that error the target is cleared, not left holding "previo" or a partial formula.
    EXPECT_EQ(t, "");
  }
}

}  // namespace
}  // namespace orba::sueldos
