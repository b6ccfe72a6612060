// Schema inspection, adding columns, error treatment and its log, object-name routines.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "BaseTemporal.h"
#include "ConexionEspia.h"

namespace orba::prueba {
namespace {

class EsquemaDB : public BaseTemporal {
 protected:
  // The base SetUp must run first so that `dir` exists. Pointing the log into the test's own
  // directory keeps entries from other tests out of Log().
  void SetUp() override {
    BaseTemporal::SetUp();
    db.ArchivoErrores((dir / "CVERR.LOG").string());
  }
  // Rereads the whole log file from the path the connection currently holds, so each call sees
  // every entry written so far.
  std::string Log() {
    std::ifstream f(db.ArchivoErrores());
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
};

// Lookups ignore letter case and surrounding spaces. A name that is only a prefix of a table
// ("ta_usuario") is not found.
TEST_F(EsquemaDB, TablasYCamposSinDistinguirMayusculas) {
  const std::pair<const char*, bool> tablas[] = {{"ta_usuarios", true},
                                                 {" TA_USUARIOS ", true},
                                                 {"SS_MV_ASIENTOS", true},
                                                 {"ta_usuario", false}};
  for (const auto& [t, existe] : tablas) EXPECT_EQ(db.ExisteTablaDB(t), existe) << t;
  struct Caso {
    const char* tabla;
    const char* campo;
    bool existe;
  };
  const Caso campos[] = {{"ta_usuarios", "administrador", true},
                         {"TA_USUARIOS", " Nombre ", true},
                         {"ta_usuarios", "Clave", false},
                         {"nada", "Nombre", false}};
  for (const auto& c : campos) EXPECT_EQ(db.ExisteCampoDB(c.tabla, c.campo), c.existe) << c.campo;
}

// The spy wraps the real connection, so each statement still runs after its text is recorded. The
// trailing space of "TA_CONDIVA " survives into the sent text. The later insert shows that the
// default really reached the table: 'A' followed by default 1 gives "A1".
TEST_F(EsquemaDB, AddFieldAgregaLaColumnaConSuValorPorDefecto) {
  auto espia = std::make_shared<ConexionEspia>(db.gCnn);
  db.gCnn = espia;
  db.AddField("TA_CONDIVA ", "Letra", "varchar(1)", true);
  EXPECT_EQ(espia->enviadas.back(), "ALTER TABLE dbo.TA_CONDIVA  ADD Letra varchar(1) Null ");
  db.AddField("TA_CONDIVA", "Activa", "int", false, "1");
  EXPECT_EQ(espia->enviadas.back(),
            "ALTER TABLE dbo.TA_CONDIVA ADD Activa int Not Null  CONSTRAINT DF_TA_CONDIVA_Activa "
            "DEFAULT (1)");
  Ejecuta("INSERT INTO TA_CONDIVA (codigo, Letra) VALUES ('1', 'A')");
  EXPECT_EQ(Uno("SELECT Letra || Activa FROM TA_CONDIVA"), "A1");
  // A successful AddField asks the operator nothing.
  EXPECT_TRUE(operador.llamadas.empty());
}

TEST_F(EsquemaDB, UnaColumnaNuevaTambienSeEscribePorElSinonimo) {
  db.AddField("V_TA_CAJAS", "Sucursal", "varchar(4)", true);
  Ejecuta("INSERT INTO SS_V_TA_CAJAS (Codigo, Sucursal) VALUES ('1', '0002')");
  EXPECT_EQ(Uno("SELECT Sucursal FROM V_TA_CAJAS WHERE Codigo = '1'"), "0002");
}

// Adding a column that already exists fails. The answers are used in order: Retry runs the
// statement again and fails again, then Ignore ends the attempt. That makes exactly two dialogs
// and two logged answers, each ending in \r\n, and the column count stays at 2.
TEST_F(EsquemaDB, AddFieldDeUnaColumnaExistentePasaPorTratamientoErrores) {
  operador.respuestasBotones = {kReintentar, kIgnorar};
  db.AddField("TA_CONDIVA", "Descripcion", "varchar(10)", true);
  ASSERT_EQ(operador.llamadas.size(), 2u) << "Retry runs the statement again";
  EXPECT_EQ(operador.llamadas[0].tipo, "botones");
  EXPECT_NE(operador.llamadas[0].texto.find("Ha ocurrido el Siguiente Error ("), std::string::npos);
  EXPECT_NE(operador.llamadas[0].titulo.find("errAddField -  Aviso al operador!!! "),
            std::string::npos);
  std::string log = Log();
  EXPECT_NE(log.find(" Rutina: errAddField - Mensaje Ha ocurrido el Siguiente Error ("),
            std::string::npos);
  EXPECT_NE(log.find(" Respondió : Reintentar\r\n"), std::string::npos);
  EXPECT_NE(log.find(" Respondió : Ignorar\r\n"), std::string::npos);
  EXPECT_EQ(db.gCnn->Columnas("TA_CONDIVA").size(), 2u);
}

// With error number 0 the routine returns 0 without a dialog, yet still writes a log entry, with
// nothing after "Respondió : ".
TEST_F(EsquemaDB, TratamientoErroresSinNumeroNoPreguntaPeroAnota) {
  ErrorDB e;
  e.numero = 0;
  e.descripcion = "nada";
  EXPECT_EQ(db.TratamientoErrores(e, 16, "Rutina1"), 0);
  EXPECT_TRUE(operador.llamadas.empty());
  EXPECT_NE(
      Log().find(" Rutina: Rutina1 - Mensaje Ha ocurrido el Siguiente Error (0) nada Respondió : "),
      std::string::npos);
}

// VerCampoDB returns true in all three calls. Only the call with the add flag set creates the
// column, and a missing table neither fails nor asks the operator.
TEST_F(EsquemaDB, VerCampoDBAgregaSoloCuandoSeLePide) {
  EXPECT_TRUE(db.VerCampoDB("TA_CONDIVA", "Nuevo", false, "int", true));
  EXPECT_FALSE(db.ExisteCampoDB("TA_CONDIVA", "Nuevo"));
  EXPECT_TRUE(db.VerCampoDB("TA_CONDIVA", "Nuevo", true, "int", true));
  EXPECT_TRUE(db.ExisteCampoDB("TA_CONDIVA", "Nuevo"));
  EXPECT_TRUE(db.VerCampoDB("NoExiste", "Nuevo", true, "int", true));
  EXPECT_TRUE(operador.llamadas.empty());
}

// StripOwner changes its argument in place and removes only the leading "dbo.". StripFileName
// drops the last backslash and what follows, giving an empty result when there is none.
// AddBrackets wraps only names with a space and never doubles the brackets.
TEST(NombresDeObjetos, RutinasDeTexto) {
  EXPECT_EQ(DB_Dll::StripConnect("base->tabla"), "bas");
  EXPECT_EQ(DB_Dll::StripConnect("tabla"), "tabla");
  EXPECT_EQ(DB_Dll::StripBrackets("[mi tabla]"), "mi tabla");
  EXPECT_EQ(DB_Dll::StripBrackets("tabla"), "tabla");
  std::string nombre = "dbo.tabla.x";
  EXPECT_EQ(DB_Dll::StripOwner(nombre), "tabla.x");
  EXPECT_EQ(nombre, "tabla.x");
  EXPECT_EQ(DB_Dll::StripFileName("C:\\datos\\base.mdb"), "C:\\datos");
  EXPECT_EQ(DB_Dll::StripFileName("base.mdb"), "");
  EXPECT_EQ(DB_Dll::AddBrackets("mi tabla"), "[mi tabla]");
  EXPECT_EQ(DB_Dll::AddBrackets("[mi tabla]"), "[mi tabla]");
  EXPECT_EQ(DB_Dll::AddBrackets("tabla"), "tabla");
  EXPECT_EQ(DB_Dll::stSTF("dbo.tabla", true), "tabla");
  EXPECT_EQ(DB_Dll::stSTF("dbo.tabla", false), "dbo");
  EXPECT_EQ(DB_Dll::stSTF("base.dbo.tabla", false), "dbo.tabla");
}

}  // namespace
}  // namespace orba::prueba
