/*
 * Checks NormalizaPath and SeparaPath on Windows, POSIX and UNC paths. Expectations are turned
 * into the native separator, so they hold on every platform. NormalizaPath accepts either
 * separator, collapses repeated separators except a leading pair, ends with exactly one separator
 * and leaves an empty path empty. SeparaPath gives the directory with its trailing separator, the
 * name, the last extension and the drive.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "util/Utilidades.h"

namespace orba::Utilidades {
namespace {

// Expected values are written with "/" and turned into the native separator.
std::string N(std::string s) {
  // preferred_separator is '\\' on Windows and '/' elsewhere; both fit in a char.
  const char sep = static_cast<char>(std::filesystem::path::preferred_separator);
  for (char& c : s) {
    if (c == '/') c = sep;
  }
  return s;
}

TEST(NormalizaPath, TerminaEnElSeparadorNativo) {
  const std::pair<const char*, const char*> casos[] = {
      {"C:\\ORBA", "C:/ORBA/"},
      {"C:\\ORBA\\", "C:/ORBA/"},
      {"C:/ORBA/DATOS", "C:/ORBA/DATOS/"},
      {"/tmp/datos//sub", "/tmp/datos/sub/"},
      {"C:\\ORBA\\\\DATOS", "C:/ORBA/DATOS/"},
      {"\\\\servidor\\orba", "//servidor/orba/"},
      {"rel", "rel/"},
      {"", ""},
  };
  for (const auto& [entrada, esperado] : casos) {
    EXPECT_EQ(NormalizaPath(entrada), N(esperado)) << entrada;
  }
}

TEST(NormalizaPath, NormalizarDosVecesNoCambiaNada) {
  std::string una = NormalizaPath("C:\\DAROROVU");
  EXPECT_EQ(NormalizaPath(una), una);
}

TEST(SeparaPath, DirectorioNombreExtensionUnidad) {
  struct Caso {
    const char* ruta;
    PartesPath esperado;
  };
  // Only the last dot splits off the extension, a name that starts with a dot has no extension,
  // and "D:" with no separator is both drive and directory.
  const Caso casos[] = {
      {"C:\\ORBA\\DATOS\\AR_TABLA.SEC", {"C:/ORBA/DATOS/", "AR_TABLA", "SEC", "C:"}},
      {"/srv/orba/Tmp.bat", {"/srv/orba/", "Tmp", "bat", ""}},
      {"C:\\DAROROVU\\", {"C:/DAROROVU/", "", "", "C:"}},
      {"datos/archivo.tar.gz", {"datos/", "archivo.tar", "gz", ""}},
      {"SUEAFORM", {"", "SUEAFORM", "", ""}},
      {"/home/u/.oculto", {"/home/u/", ".oculto", "", ""}},
      {"D:ARCH.SEC", {"D:", "ARCH", "SEC", "D:"}},
  };
  for (const auto& c : casos) {
    PartesPath p = SeparaPath(c.ruta);
    EXPECT_EQ(p.directorio, N(c.esperado.directorio)) << c.ruta;
    EXPECT_EQ(p.nombre, c.esperado.nombre) << c.ruta;
    EXPECT_EQ(p.extension, c.esperado.extension) << c.ruta;
    EXPECT_EQ(p.unidad, c.esperado.unidad) << c.ruta;
  }
}

TEST(SeparaPath, ElDirectorioDeLaRutaDeDatosDeLosAsistentes) {
  // Directory, then data sub-directory, normalised as the wizards build their data directory.
  std::string dir = NormalizaPath(SeparaPath(NormalizaPath("C:\\ORBA")).directorio);
  // "C:\\ORBA" normalises to "C:/ORBA/", whose directory part is the whole path, so adding "DATOS"
  // and normalising gives "C:/ORBA/DATOS/".
  EXPECT_EQ(NormalizaPath(dir + "DATOS"), N("C:/ORBA/DATOS/"));
}

}  // namespace
}  // namespace orba::Utilidades
