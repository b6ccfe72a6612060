// The start-up routine on a real embedded database, and its paths towards a server.
#include "startup/IniciaSistema.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "BaseEmbebida.h"
#include "startup/Configuracion.h"
#include "startup/Consultas.h"
#include "startup/utilidades/Entorno.h"

namespace orba::prueba {
namespace {

class IniciaSistemaTest : public BaseEmbebida {
 protected:
  void SetUp() override {
    BaseEmbebida::SetUp();
    db.AsignaOperador(&acceso);
    entorno.directorioPrograma = dir.Ruta().string();
    entorno.db = &db;
  }
  ResultadoInicio Inicia(const std::string& parametros, std::string conexion = "") {
    conexion_ = conexion;
    return IniciaSistema(false, parametros, conexion_, 3, entorno);
  }

  OperadorGuion acceso;
  EntornoInicio entorno;
  std::string conexion_;
  VariableEntorno sinIni{"ORBAMIG_INI", std::nullopt};
};

TEST_F(IniciaSistemaTest, BaseEmbebidaSinPreguntarNada) {
  entorno.baseEmbebida = archivo;
  ASSERT_EQ(Inicia(""), ResultadoInicio::Conectado);
  EXPECT_TRUE(acceso.mostrados.empty());
  EXPECT_EQ(db.gDBName, archivo);
  EXPECT_EQ(db.gUsuario, Entorno::Usuario());
  EXPECT_EQ(Globales().gUsuarioLogeado, db.gUsuario);
  EXPECT_TRUE(db.gEsAdmin);  // the creator of the embedded database is its administrator
  EXPECT_EQ(Globales().gCaja, "1");
  EXPECT_TRUE(std::filesystem::exists(dir / "consultas.cvl"));
  EXPECT_EQ(Lib_ClsCons3().gRutaMascaraConsultas, (dir / "consultas.cvl").string());
  EXPECT_TRUE(Lib_ClsCons3().gUsarMascarasConsultas);
  EXPECT_EQ(Configuracion().Top_Default, "1000");  // configuration loaded
  EXPECT_EQ(Configuracion().UNegocio, "   1");
  EXPECT_EQ(Globales().gCadenaODBC.rfind("DSN=" + archivo + "; UID=", 0), 0u);
}

TEST_F(IniciaSistemaTest, BaseEmbebidaConUsuarioDeLosParametros) {
  entorno.baseEmbebida = archivo;
  ASSERT_EQ(Inicia("@Usuario=ana;@Caja=3;@Menu=M;"), ResultadoInicio::Conectado);
  EXPECT_EQ(db.gUsuario, "ana");
  EXPECT_EQ(Globales().gCaja, "3");
  EXPECT_EQ(Globales().gMenu, "M");
  // a second window finds the connection open and asks for nothing again
  ASSERT_EQ(Inicia("@Usuario=otro;"), ResultadoInicio::Conectado);
  EXPECT_EQ(db.gUsuario, "ana");
  EXPECT_TRUE(acceso.mostrados.empty());
}

TEST_F(IniciaSistemaTest, SinParametrosMuestraElDialogoYCancelarTerminaElPrograma) {
  EXPECT_EQ(Inicia(""), ResultadoInicio::SinConexion);
  ASSERT_EQ(acceso.mostrados.size(), 1u);
  EXPECT_EQ(acceso.mostrados[0].plataforma, 0);  // "SQL Server" selected
  EXPECT_FALSE(db.gOpenFlag);
}

TEST_F(IniciaSistemaTest, ElDialogoLlegaConLoQueSeDio) {
  entorno.lineaComando = "@DbName=EMPRESA;@Usuario=sa;@Password=clave;";
  EXPECT_EQ(Inicia(""), ResultadoInicio::SinConexion);
  ASSERT_EQ(acceso.mostrados.size(), 1u);
  EXPECT_EQ(acceso.mostrados[0].base, "EMPRESA");
  EXPECT_EQ(acceso.mostrados[0].usuario, "sa");
  EXPECT_EQ(acceso.mostrados[0].password, "clave");
  EXPECT_EQ(acceso.mostrados[0].servidor, "");
}

TEST_F(IniciaSistemaTest, ServidorConProtocoloYPuerto) {
  // no server answers here: the retry question is answered No and the program must end
  EXPECT_EQ(Inicia("@Server=tcp/127.0.0.1:1;@DbName=EMPRESA;@Usuario=sa;@Password=clave;"),
            ResultadoInicio::SinConexion);
  EXPECT_TRUE(acceso.mostrados.empty());
  EXPECT_EQ(db.gServidor, "127.0.0.1");
  EXPECT_EQ(db.gDBName, "EMPRESA");
  for (const auto& l : acceso.llamadas) {
    EXPECT_EQ(l.texto.find("clave"), std::string::npos) << l.tipo << ": " << l.texto;
    EXPECT_EQ(l.titulo.find("clave"), std::string::npos);
  }
}

TEST_F(IniciaSistemaTest, ServidorOracleConNumeral) {
  EXPECT_EQ(Inicia("@Server=#ORA1;@DbName=XE;@Usuario=u;@Password=p;"),
            ResultadoInicio::SinConexion);
  EXPECT_EQ(conexion_, "Provider=OraOLEDB.Oracle.1;Data Source=XE;User Id=u;Password=p;");
  EXPECT_EQ(db.gServidor, "ORA1");
  // a connection text given is kept as it is
  Inicia("@Server=#ORA1;@DbName=XE;", "DSN=Propio;");
  EXPECT_EQ(conexion_, "DSN=Propio;");
}

// A complete connection string is enough by itself: no dialog, and the globals that depend on
// the server, database and user come from its own items.
TEST_F(IniciaSistemaTest, CadenaDeConexionSolaSinPreguntar) {
  ASSERT_EQ(Inicia("", "Provider=SQLite;Data Source=" + archivo), ResultadoInicio::Conectado);
  EXPECT_TRUE(acceso.mostrados.empty());
  EXPECT_EQ(db.gDBName, archivo);
  EXPECT_EQ(db.gUsuario, Entorno::Usuario());  // a file database's user is the login's
  EXPECT_TRUE(db.gEsAdmin);
  EXPECT_EQ(Globales().gUsuarioLogeado, db.gUsuario);
  EXPECT_EQ(Globales().gCadenaODBC.rfind("DSN=" + archivo + "; UID=", 0), 0u);
  EXPECT_EQ(Configuracion().Top_Default, "1000");  // configuration loaded
}

TEST_F(IniciaSistemaTest, CadenaConServidorYSinClave) {
  const std::string cadena = "driver={FreeTDS};server=127.0.0.1,1;database=EMPRESA;uid=sa;";
  // unattended: tried as it is; it fails with its reason and nothing is asked
  EXPECT_EQ(Inicia("", cadena), ResultadoInicio::SinConexion);
  EXPECT_TRUE(acceso.mostrados.empty());
  EXPECT_EQ(db.gServidor, "127.0.0.1,1");
  EXPECT_EQ(db.gDBName, "EMPRESA");
  EXPECT_EQ(db.gUsuario, "sa");
  ASSERT_FALSE(db.Errores().empty());
  EXPECT_FALSE(db.Errores().front().descripcion.empty());
  // where the operator can answer, the dialog asks for the password first; what it gives goes
  // into the operator's own string
  entorno.interactivo = true;
  acceso.accesos = {DatosAcceso{"127.0.0.1,1", "EMPRESA", "sa", "cla=ve", 0}};
  EXPECT_EQ(Inicia("", cadena), ResultadoInicio::SinConexion);
  ASSERT_EQ(acceso.mostrados.size(), 1u);
  EXPECT_EQ(acceso.mostrados[0].servidor, "127.0.0.1,1");
  EXPECT_EQ(acceso.mostrados[0].base, "EMPRESA");
  EXPECT_EQ(acceso.mostrados[0].usuario, "sa");
  EXPECT_EQ(db.gConnString.rfind("driver={FreeTDS};", 0), 0u) << db.gConnString;
  EXPECT_NE(db.gConnString.find("PWD=cla=ve;"), std::string::npos) << db.gConnString;
}

TEST_F(IniciaSistemaTest, ClaveDeEstacionCortadaA50) {
  entorno.baseEmbebida = archivo;
  ASSERT_EQ(Inicia(""), ResultadoInicio::Conectado);
  EXPECT_EQ(Globales().gClaveEstacion, ClaveEstacion(Entorno::Estacion(), Entorno::Usuario()));
  EXPECT_LE(Globales().gClaveEstacion.size(), 50u);
  EXPECT_EQ(Globales().gFlatToolbars, 1);  // no INI file: the default "1"
}

}  // namespace
}  // namespace orba::prueba
