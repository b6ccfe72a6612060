/*
 * Checks LectorIni::LeeIni against INI files written into a temporary directory. Section and key
 * names match regardless of case, values come back trimmed and without quotes, and a repeated key
 * gives its first value. A missing file, section or key gives the caller's default. A bare file
 * name is looked up first in the directory named by ORBAMIG_DATOS_USUARIO and then in the
 * application directory, and only the first file found is read.
 */
#include <gtest/gtest.h>

#include "soporte/DirectorioTemporal.h"
#include "util/Aplicacion.h"
#include "util/LectorIni.h"

namespace orba {
namespace {

using prueba::VariableEntorno;

class LeeIni : public prueba::ConDirectorioTemporal {
 protected:
  void SetUp() override {
    // CR LF line ends, a leading comment, a section name with '|' and a blank, blanks around '=',
    // a quoted value and a key repeated in other case, so each row below meets one of them.
    prueba::EscribeArchivo(dir / "CN000pr.INI",
                           "; comentario\r\n"
                           "[PC01|JUAN]\r\n"
                           "FlatToolbars=0\r\n"
                           "[PC01|JUAN BaseDeDatos]\r\n"
                           "Servidor = srv01 \r\n"
                           "DbName=\"ORBA PLUS\"\r\n"
                           "servidor=segundo\r\n"
                           "Vacio=\r\n");
  }
};

TEST_F(LeeIni, SeccionesYClavesSinDistinguirMayusculas) {
  struct Caso {
    const char* seccion;
    const char* clave;
    const char* esperado;
  };
  // "servidor=segundo" comes after "Servidor = srv01" in the same section, so the expected "srv01"
  // shows that the first occurrence wins even when the case differs.
  const Caso casos[] = {
      {"PC01|JUAN", "FlatToolbars", "0"},
      {"pc01|juan", "FLATTOOLBARS", "0"},
      {"PC01|JUAN BaseDeDatos", "Servidor", "srv01"},  // first occurrence, trimmed
      {"PC01|JUAN BaseDeDatos", "DbName", "ORBA PLUS"},
      {"PC01|JUAN BaseDeDatos", "Vacio", ""},
      {"PC01|JUAN BaseDeDatos", "Usuario", "defecto"},
      {"OTRA", "FlatToolbars", "defecto"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(LectorIni::LeeIni(dir / "CN000pr.INI", c.seccion, c.clave, "defecto"), c.esperado)
        << c.seccion << " / " << c.clave;
  }
}

TEST_F(LeeIni, ArchivoInexistenteDaElValorPorDefecto) {
  EXPECT_EQ(LectorIni::LeeIni(dir / "NOHAY.INI", "S", "K", "1"), "1");
}

TEST_F(LeeIni, UnNombreSoloSeBuscaEnLosDatosDelUsuarioYLuegoEnElPrograma) {
  prueba::DirectorioTemporal programa;
  prueba::DirectorioTemporal usuario;
  // The application directory is changed for the whole process, so it is saved here and put back
  // at the end for the other tests.
  std::filesystem::path anterior = Aplicacion::Directorio();
  Aplicacion::AsignaDirectorio(programa.Ruta());
  VariableEntorno datos("ORBAMIG_DATOS_USUARIO", usuario.Ruta().string());
  prueba::EscribeArchivo(programa / "X.INI", "[S]\nK=programa\nP=solo\n");
  EXPECT_EQ(LectorIni::LeeIni("X.INI", "S", "K", ""), "programa");
  prueba::EscribeArchivo(usuario / "X.INI", "[S]\nK=usuario\n");
  EXPECT_EQ(LectorIni::LeeIni("X.INI", "S", "K", ""), "usuario");
  // P exists only in the program's copy; once the user's copy exists it alone is read, so P falls
  // back to the default.
  EXPECT_EQ(LectorIni::LeeIni("X.INI", "S", "P", "-"), "-");  // one file, not a merge
  Aplicacion::AsignaDirectorio(anterior);
}

}  // namespace
}  // namespace orba
