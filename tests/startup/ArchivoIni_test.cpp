// Where the INI file is found, and the parameter string composed from it.
#include "startup/ArchivoIni.h"

#include <gtest/gtest.h>

#include "soporte/DirectorioTemporal.h"
#include "startup/IniciaSistema.h"
#include "util/Entorno.h"
#include "util/Utilidades.h"

namespace orba::prueba {
namespace {

class ArchivoIniTest : public ConDirectorioTemporal {
 protected:
  // The fixture fixes ORBAMIG_CLAVE and removes the three other variables, so the machine's own
  // settings cannot change where the file is found or which user and password are used.
  VariableEntorno clave_{"ORBAMIG_CLAVE", "clave de prueba"};
  VariableEntorno ini_{"ORBAMIG_INI", std::nullopt};
  VariableEntorno usuario_{"ORBAMIG_INI_USUARIO", std::nullopt};
  VariableEntorno password_{"ORBAMIG_INI_PASSWORD", std::nullopt};

  static std::string Seccion() {
    // The section is this station's key for the current user followed by "BaseDeDatos", the
    // section the parameters are read from.
    return ClaveEstacion(Entorno::Estacion(), Entorno::Usuario(), false) + "BaseDeDatos";
  }
};

TEST_F(ArchivoIniTest, OrdenDeBusqueda) {
  // The program-folder file is named in lower case here and in mixed case in the next test, and
  // both are found. ORBAMIG_INI, when it names an existing file, is consulted before it.
  EscribeArchivo(dir / "programa" / "cn000pr.ini", "[s]\nk=programa\n");
  EscribeArchivo(dir / "otro.ini", "[s]\nk=variable\n");
  const auto programa = dir / "programa";
  EXPECT_EQ(LeeIniSistema(programa, "S", "K", "-"), "programa");  // name in any letter case
  {
    VariableEntorno ini("ORBAMIG_INI", (dir / "otro.ini").string());
    EXPECT_EQ(LeeIniSistema(programa, "s", "k", "-"), "variable");
  }
  {
    // a variable naming a missing file falls back to the next places
    VariableEntorno ini("ORBAMIG_INI", (dir / "falta.ini").string());
    EXPECT_EQ(LeeIniSistema(programa, "s", "k", "-"), "programa");
  }
  // With no file anywhere, the given default comes back.
  EXPECT_EQ(LeeIniSistema(dir / "vacio", "s", "k", "-"), "-");
}

TEST_F(ArchivoIniTest, ParametrosDesdeLaSeccionDeBaseDeDatos) {
  EscribeArchivo(dir / "CN000pr.INI",
                 "[" + Seccion() + "]\nServidor=tcp/SR|V:1433\nDbName=EMPRESA\nUsuario=" +
                     Utilidades::Encripta("s|a") +
                     "\nUserPassWord=" + Utilidades::Encripta("cla;ve") + "\n");
  ParametrosInicio p = LeeParametros(ParametrosIni(dir.Ruta().string()));
  EXPECT_EQ(p.servidor, "tcp/SRV:1433");
  EXPECT_EQ(p.dbName, "EMPRESA");
  EXPECT_EQ(p.usuario, "sa");
  EXPECT_EQ(p.caja, "1");
  // the password is cut at its ";" like any value of the parameter string
  EXPECT_EQ(p.password, "cla");
}

TEST_F(ArchivoIniTest, SinArchivoUsuarioYClavePorDefectoSonUnAjuste) {
  // A missing file gives an empty server and the default user and password, which the two
  // variables then replace.
  ParametrosInicio p = LeeParametros(ParametrosIni((dir / "nada").string()));
  EXPECT_EQ(p.servidor, "");
  EXPECT_EQ(p.usuario, AccesoIniPorDefecto().usuario);
  EXPECT_EQ(p.password, AccesoIniPorDefecto().password);
  VariableEntorno u("ORBAMIG_INI_USUARIO", "otro");
  VariableEntorno c("ORBAMIG_INI_PASSWORD", "distinta");
  p = LeeParametros(ParametrosIni((dir / "nada").string()));
  EXPECT_EQ(p.usuario, "otro");
  EXPECT_EQ(p.password, "distinta");
}

}  // namespace
}  // namespace orba::prueba
