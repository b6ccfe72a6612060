// Opening a server connection: the access dialog, the retry question and what they show.
#include <gtest/gtest.h>

#include "corrida/Operador.h"
#include "db/DB_Dll.h"
#include "db/odbc/CadenaOdbc.h"
#include "soporte/DirectorioTemporal.h"

namespace orba::prueba {
namespace {

// The scripted operator answers the access dialog and the questions. driver_ holds
// ORBAMIG_ODBC_SQLSERVER with no value while the fixture lives.
class AbreServidorTest : public ::testing::Test {
 protected:
  void SetUp() override { db.AsignaOperador(&operador); }
  // Nothing listens on port 1 of this machine: every open fails at once.
  static DatosAcceso Acceso(std::string password) {
    // The last field is the platform. Test 263 sets it to 1 for Oracle.
    return DatosAcceso{"127.0.0.1,1", "EMPRESA", "sa", std::move(password), 0};
  }
  OperadorGuion operador;
  DB_Dll db;
  VariableEntorno driver_{"ORBAMIG_ODBC_SQLSERVER", std::nullopt};
};

// One scripted access and one Yes: the dialog is shown a second time with the last values,
// password included, and is cancelled there because no access is left. The retry question is built
// from the error's parts separated by "\r" and never holds the password.
TEST_F(AbreServidorTest, FallaPreguntaSinMostrarLaClaveYReintentaConLoUltimo) {
  operador.accesos = {Acceso("cla;ve}x")};
  operador.respuestasPregunta = {true};  // Yes: the dialog again, then cancelled
  // With true and an empty connection string, the access comes from the dialog, as mostrados
  // shows.
  EXPECT_FALSE(db.OpenServerADODB(true, 3, "", true));
  EXPECT_FALSE(db.gOpenFlag);
  ASSERT_EQ(operador.mostrados.size(), 2u);
  EXPECT_EQ(operador.mostrados[1].servidor, "127.0.0.1,1");
  EXPECT_EQ(operador.mostrados[1].password, "cla;ve}x");
  bool pregunta = false;
  for (const auto& l : operador.llamadas) {
    if (l.tipo != "pregunta") continue;
    pregunta = true;
    EXPECT_EQ(l.titulo, " Error de Conexion a Base de Datos");
    EXPECT_EQ(l.texto.rfind(" Estado de Sql: ", 0), 0u) << l.texto;
    EXPECT_NE(l.texto.find("\rNumero de Error: "), std::string::npos);
    EXPECT_NE(l.texto.find("\rDescripcion: "), std::string::npos);
    EXPECT_NE(l.texto.find("\rCodigo Nativo: "), std::string::npos);
    EXPECT_NE(l.texto.find("\r - Desea Intentarlo Nuevamente??? "), std::string::npos);
    EXPECT_EQ(l.texto.find("cla;ve"), std::string::npos);
  }
  EXPECT_TRUE(pregunta);
}

// Values holding ";" and "=" stay whole items. Item reads each one back unchanged, and no extra
// Server or Database item takes effect.
TEST_F(AbreServidorTest, LosValoresDelDialogoNoAgreganItems) {
  operador.accesos = {
      DatosAcceso{"127.0.0.1,1", "EMP;Database=otra", "sa;UId=admin", "x;Server=otro", 0}};
  EXPECT_FALSE(db.OpenServerADODB(true, 3, "", true));
  EXPECT_EQ(odbc::Item(db.gConnString, "Database"), "EMP;Database=otra");
  EXPECT_EQ(odbc::Item(db.gConnString, "UId"), "sa;UId=admin");
  EXPECT_EQ(odbc::Item(db.gConnString, "Pwd"), "x;Server=otro");
  EXPECT_EQ(odbc::Item(db.gConnString, "Server"), "127.0.0.1,1");
  // plain values keep the connection string of the system as it always was
  operador.accesos = {Acceso("clave")};
  db.OpenServerADODB(true, 3, "", true);
  EXPECT_EQ(db.gConnString,
            "PROVIDER=SQLOLEDB;Server=127.0.0.1,1;Database =EMPRESA;UId=sa;Pwd=clave;");
}

// Platform 1 selects the Oracle provider. The server is stored with a leading "#", and the
// database goes into Data Source.
TEST_F(AbreServidorTest, EligiendoOracleElServidorLlevaNumeral) {
  DatosAcceso oracle = Acceso("p");
  oracle.servidor = "ORA1";
  oracle.plataforma = 1;
  operador.accesos = {oracle};
  EXPECT_FALSE(db.OpenServerADODB(true, 3, "", true));
  EXPECT_EQ(db.gProveedor, "OraOLEDB.Oracle.1");
  EXPECT_EQ(db.gServidor, "#ORA1");
  EXPECT_EQ(db.gConnString,
            "Provider=OraOLEDB.Oracle.1;Data Source=EMPRESA;User Id=sa;Password=p;");
}

// With no scripted access the dialog is cancelled. It is shown once, with platform 0.
TEST_F(AbreServidorTest, CancelarNoAbreNada) {
  EXPECT_FALSE(db.OpenServerADODB(true, 3, "", true));
  EXPECT_FALSE(db.gOpenFlag);
  EXPECT_EQ(operador.mostrados.size(), 1u);
  EXPECT_EQ(operador.mostrados[0].plataforma, 0);
}

}  // namespace
}  // namespace orba::prueba
