/*
 * Checks three legacy helpers against real files in a temporary directory supplied by
 * DirectorioTemporal through dir_, Escribe and Lee. ArchivoErrores writes a fixed title and then
 * one CRLF-ended line per Linea call, converted to the legacy code page. It replaces an existing
 * file unless opened with Modo::Agrega, and it reports failures through Abierto, Linea's result,
 * Cierra and Error instead of throwing. The code-page functions must round-trip between the legacy
 * page and UTF-8. BuscaArchivo and RutaArchivo resolve file and directory names regardless of
 * letter case.
 */
#include <string>

#include "Temporal.h"
#include "legacy/ArchivoErrores.h"
#include "legacy/BuscaArchivo.h"
#include "platform/PaginaCodigos.h"

namespace orba::legacy {
namespace {

using prueba::DirectorioTemporal;
namespace fs = std::filesystem;

class ErroresTest : public DirectorioTemporal {};

// Opening discards the old contents. A character that the legacy page cannot hold is written as
// '?' rather than being dropped or stopping the write.
TEST_F(ErroresTest, ReplacesTheFileAndWritesLegacyBytesWithCrLf) {
  auto ruta = Escribe("TABLAS.ERR", "viejo contenido que debe desaparecer\r\n");
  ArchivoErrores e(ruta);
  ASSERT_TRUE(e.Abierto());
  e.Linea("  37Peña");
  e.Linea("€ no existe en la página");
  e.Cierra();
  EXPECT_EQ(Lee(ruta),
            "Errores Ignorados\r\n  37Pe\xA4"
            "a\r\n? no existe en la p\xA0gina\r\n");
}

// With no lines and no explicit Cierra, destroying the writer still leaves the title line in the
// file.
TEST_F(ErroresTest, EmptyRunLeavesOnlyTheTitle) {
  auto ruta = dir_ / "Ventas.ERR";
  { ArchivoErrores e(ruta); }
  EXPECT_EQ(Lee(ruta), "Errores Ignorados\r\n");
}

TEST_F(ErroresTest, UnwritableDirectoryIsReportedNotThrown) {
  ArchivoErrores e(dir_ / "no-existe" / "X.ERR");
  EXPECT_FALSE(e.Abierto());
  EXPECT_FALSE(e.Linea("nada"));
  // Cierra returns the stored error as an optional, and Error() names the file it could not
  // create.
  ASSERT_TRUE(e.Cierra().has_value());
  EXPECT_NE(e.Error()->find("X.ERR"), std::string::npos) << *e.Error();
}

// A full disk: every line is checked, and the error names the file and the system's reason.
TEST_F(ErroresTest, DiscoLlenoSeInforma) {
  // /dev/full accepts opening but fails every write, so the test only runs where that device
  // exists.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "sin /dev/full";
  ArchivoErrores e("/dev/full");
  EXPECT_FALSE(e.Linea("una línea"));
  auto error = e.Cierra();
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("/dev/full"), std::string::npos) << *error;
}

// The second writer appends in Agrega mode, so the title appears once and both lines follow it in
// order.
TEST_F(ErroresTest, AgregaSinRepetirElTitulo) {
  auto ruta = dir_ / "SUEALEG.SEC.ERR";
  {
    ArchivoErrores e(ruta);
    e.Linea("1");
  }
  {
    ArchivoErrores e(ruta, ArchivoSalida::Modo::Agrega);
    e.Linea("2");
  }
  EXPECT_EQ(Lee(ruta), "Errores Ignorados\r\n1\r\n2\r\n");
}

TEST(PaginaCodigosTest, RoundTripOfTheLegacyPage) {
  EXPECT_EQ(plataforma::PaginaLegado(), "CP850");
  EXPECT_TRUE(plataforma::PaginaLegadoDisponible());
  const struct {
    std::string legado, utf8;
  } casos[] = {
      {"ABC 123", "ABC 123"},
      {"\xA5\x41\xA4", "ÑAñ"},
      {"\x82\x90\xA0", "éÉá"},
      {"\xF8", "°"},
      {std::string("\0", 1), std::string("\0", 1)},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(plataforma::DesdeLegado(c.legado), c.utf8) << c.utf8;
    EXPECT_EQ(plataforma::HaciaLegado(c.utf8), c.legado) << c.utf8;
  }
  // Not valid UTF-8: each broken sequence becomes one '?', the rest survives.
  EXPECT_EQ(plataforma::HaciaLegado("a\xC3(b"), "a?(b");
}

class BuscaArchivoTest : public DirectorioTemporal {};

TEST_F(BuscaArchivoTest, FindsNamesIgnoringLetterCase) {
  Escribe("datos/ar_tabla.sec", "x");
  Escribe("datos/AR_MAES.SEC", "x");
  const struct {
    fs::path directorio;
    const char* nombre;
    const char* esperado;  // relative to dir_, empty when not found
  } casos[] = {
      {"datos", "AR_TABLA.sec", "datos/ar_tabla.sec"},
      {"datos", "AR_maes.sec", "datos/AR_MAES.SEC"},
      {"DATOS/", "ar_maes.SEC", "datos/AR_MAES.SEC"},
      {"", "Datos\\AR_TABLA.SEC", "datos/ar_tabla.sec"},
      {"datos", "AR_STOCK.SEC", ""},
      {"otro", "AR_TABLA.sec", ""},
      {"datos", "", ""},
  };
  // An empty esperado means the lookup must fail. Otherwise fs::equivalent compares the result to
  // the file on disk, so a found path may be spelled differently from the expected one. The
  // backslash case shows that a directory part inside the name is also resolved.
  for (const auto& c : casos) {
    auto hallado = BuscaArchivo(dir_ / c.directorio, c.nombre);
    if (*c.esperado == 0) {
      EXPECT_FALSE(hallado.has_value()) << c.nombre;
    } else {
      ASSERT_TRUE(hallado.has_value()) << c.nombre;
      EXPECT_TRUE(fs::equivalent(*hallado, dir_ / c.esperado)) << *hallado;
    }
  }
}

// RutaArchivo reuses the on-disk spelling of an existing directory and file. When the file is
// missing, the given file name is kept inside the matched directory. When the directory is missing
// too, the path is kept as given.
TEST_F(BuscaArchivoTest, PathForANewFileUsesTheExistingDirectory) {
  Escribe("datos/tablas.err", "x");
  EXPECT_EQ(RutaArchivo(dir_ / "DATOS", "TABLAS.ERR"), dir_ / "datos" / "tablas.err");
  EXPECT_EQ(RutaArchivo(dir_ / "DATOS", "NUEVO.ERR"), dir_ / "datos" / "NUEVO.ERR");
  EXPECT_EQ(RutaArchivo(dir_ / "nada", "NUEVO.ERR"), dir_ / "nada" / "NUEVO.ERR");
}

}  // namespace
}  // namespace orba::legacy
