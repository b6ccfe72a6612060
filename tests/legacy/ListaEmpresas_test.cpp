/*
 * Tests the loader of the company list. The list in the source tree must load, and the default
 * lookup must find that same list. Files written to a temporary directory check the parser:
 * comment lines, blank lines, CRLF ends and surrounding spaces are skipped, and any bad line fails
 * the whole load, with its line number and cause in the error.
 */
#include "legacy/ListaEmpresas.h"

#include <set>

#include "Temporal.h"

namespace orba::legacy {
namespace {

using prueba::DirectorioTemporal;

TEST(ListaEmpresasTest, ShippedListHasTheLegacyShape) {
  ResultadoLista r = CargaListaEmpresas(std::filesystem::path(ORBAMIG_SOURCE_DIR) / "config" /
                                        "empresas_articulos.txt");
  ASSERT_TRUE(r.Ok()) << r.error;
  // There are 53 entries, but the two set sizes of 52 below allow exactly one repeated name and
  // one repeated prefix.
  ASSERT_EQ(r.empresas.size(), 53u);
  EXPECT_EQ(r.empresas.back().prefijo, "19");
  std::set<std::string> nombres, prefijos;
  for (const auto& e : r.empresas) {
    nombres.insert(e.nombre);
    prefijos.insert(e.prefijo);
    EXPECT_LE(e.nombre.size(), 8u);
    EXPECT_GE(e.prefijo.size(), 2u);
  }
  EXPECT_EQ(nombres.size(), 52u) << "one name is listed twice";
  EXPECT_EQ(prefijos.size(), 52u) << "distinct companies keep distinct prefixes";
}

TEST(ListaEmpresasTest, DefaultLocationFindsTheShippedList) {
  ResultadoLista r = ListaEmpresas();
  EXPECT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(r.empresas.size(), 53u);
}

class ListaArchivoTest : public DirectorioTemporal {};

TEST_F(ListaArchivoTest, ReadsEntriesAndRejectsUnsafeOnes) {
  auto ok = CargaListaEmpresas(Escribe("ok.txt", "# comentario\r\n\r\n ALFA ; ALF \r\nBETA;\n"));
  ASSERT_TRUE(ok.Ok()) << ok.error;
  ASSERT_EQ(ok.empresas.size(), 2u);
  EXPECT_EQ(ok.empresas[0].nombre, "ALFA");
  EXPECT_EQ(ok.empresas[0].prefijo, "ALF");
  EXPECT_EQ(ok.empresas[1].prefijo, "");

  const struct {
    const char* linea;
    const char* causa;
  } malas[] = {
      {"ALFA", "falta el"},
      {"..\\..\\WIN;AL", "nombre no válido"},
      {"A B;AB", "nombre no válido"},
      {"NUEVENOMB;NUEV", "nombre no válido"},
      {";AB", "nombre no válido"},
      {"ALFA;A&B", "prefijo no válido"},
      {"ALFA;ALFAB", "prefijo no válido"},
  };
  for (const auto& m : malas) {
    auto r = CargaListaEmpresas(Escribe("mala.txt", std::string("BETA;BETA\n") + m.linea + "\n"));
    EXPECT_FALSE(r.Ok()) << m.linea;
    EXPECT_NE(r.error.find("línea 2"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(m.causa), std::string::npos) << r.error;
    EXPECT_TRUE(r.empresas.empty());
  }
  // A file that does not exist is also a failed load.
  EXPECT_FALSE(CargaListaEmpresas(dir_ / "no-existe.txt").Ok());
}

}  // namespace
}  // namespace orba::legacy
