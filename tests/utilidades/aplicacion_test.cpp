/*
 * Checks the workstation and user names, and where the program keeps its own files. By default
 * that is the executable's directory. When the program directory cannot be written, it is the
 * per-user directory named by ORBAMIG_DATOS_USUARIO, which is created when needed. The fixture
 * restores the previous program directory on teardown.
 */
#include "util/Aplicacion.h"

#include <gtest/gtest.h>

#include "soporte/DirectorioTemporal.h"
#include "util/Entorno.h"

namespace orba {
namespace {

namespace fs = std::filesystem;
using prueba::VariableEntorno;

TEST(Entorno, NombraEstacionYUsuario) {
  EXPECT_FALSE(Entorno::Estacion().empty());
  EXPECT_FALSE(Entorno::Usuario().empty());
  EXPECT_EQ(Entorno::Estacion().find('\0'), std::string::npos);
}

class DirectoriosDelPrograma : public prueba::ConDirectorioTemporal {
 protected:
  void TearDown() override { Aplicacion::AsignaDirectorio(anterior_); }
  // Captured at construction, before any test changes it, so TearDown can put it back.
  fs::path anterior_ = Aplicacion::Directorio();
};

TEST_F(DirectoriosDelPrograma, SinAsignarEsElDelEjecutable) {
  EXPECT_TRUE(fs::is_directory(anterior_));
  EXPECT_TRUE(fs::exists(anterior_ / "test_utilidades") ||
              fs::exists(anterior_ / "test_utilidades.exe"));
}

TEST_F(DirectoriosDelPrograma, ArchivosPropiosVanAlProgramaOALosDatosDelUsuario) {
  VariableEntorno datos("ORBAMIG_DATOS_USUARIO", (dir / "usuario").string());
  Aplicacion::AsignaDirectorio(dir.Ruta());
  EXPECT_EQ(Aplicacion::DirectorioArchivos(), dir.Ruta());
  // An installed program's directory that cannot be written: the per-user directory.
  Aplicacion::AsignaDirectorio(dir / "no-existe");
  EXPECT_EQ(Aplicacion::DirectorioArchivos(), dir / "usuario");
  EXPECT_TRUE(fs::is_directory(dir / "usuario"));
}

}  // namespace
}  // namespace orba
