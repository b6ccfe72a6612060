// Users who are not administrators reach some tables through their synonyms.
#include <gtest/gtest.h>

#include "BaseTemporal.h"
#include "ConexionEspia.h"

namespace orba::prueba {
namespace {

// Without administrator rights, SS_TSinonimos swaps each known table name for its SS_ synonym. The
// name is matched without regard to case, but the synonym is written in upper case. A name is
// found after FROM, JOIN, a comma, "(" or " {", and also before a ".". "@Admin_" is removed to
// reach the real table. A statement with no WHERE is left alone. XMV_ASIENTOS, which only ends in
// a table name, is not touched. AC_CUENTASDIARIO_CCOSTO maps to a synonym spelled differently.
TEST(Sinonimos, ReescrituraParaQuienNoEsAdministrador) {
  // Each pair is the input text and the text expected back.
  const std::pair<const char*, const char*> casos[] = {
      {"SELECT * FROM MV_ASIENTOS WHERE x = 1", "SELECT * FROM SS_MV_ASIENTOS WHERE x = 1"},
      {"select * from mv_asientos where x = 1", "select * from SS_MV_ASIENTOS where x = 1"},
      {"SELECT * FROM @Admin_MV_ASIENTOS WHERE x = 1", "SELECT * FROM MV_ASIENTOS WHERE x = 1"},
      {"SELECT * FROM MV_ASIENTOS", "SELECT * FROM MV_ASIENTOS"},
      {"SELECT MA_CUENTAS.Codigo FROM (MA_CUENTAS INNER JOIN V_TA_DEPOSITO ON 1=1)",
       "SELECT SS_MA_CUENTAS.Codigo FROM (SS_MA_CUENTAS INNER JOIN SS_V_TA_DEPOSITO ON 1=1)"},
      {"SELECT a,MA_CUENTAS.b, {MA_CUENTAS.c FROM X",
       "SELECT a,SS_MA_CUENTAS.b, {SS_MA_CUENTAS.c FROM X"},
      {"SELECT * FROM @Admin_MA_CUENTAS WHERE 1", "SELECT * FROM MA_CUENTAS WHERE 1"},
      {"DELETE FROM AC_CUENTASDIARIO_CCOSTO WHERE 1",
       "DELETE FROM SS_AC_CUENTAS_DIARIO_CCOSTO WHERE 1"},
      {"DELETE FROM AC_CUENTASDIARIO WHERE 1", "DELETE FROM SS_AC_CUENTASDIARIO WHERE 1"},
      {"SELECT * FROM V_TA_FAMILIAS , V_TA_CAJAS WHERE 1",
       "SELECT * FROM SS_V_TA_FAMILIAS , SS_V_TA_CAJAS WHERE 1"},
      {"SELECT * FROM XMV_ASIENTOS WHERE 1", "SELECT * FROM XMV_ASIENTOS WHERE 1"},
  };
  DB_Dll db;
  db.gEsAdmin = false;
  for (const auto& [entrada, salida] : casos)
    EXPECT_EQ(db.SS_TSinonimos(entrada), salida) << entrada;
  db.gEsAdmin = true;
  // As administrator no SS_ prefix is added, but an upper-case "@ADMIN_" is still removed.
  EXPECT_EQ(db.SS_TSinonimos("SELECT * FROM MV_ASIENTOS WHERE @ADMIN_x"),
            "SELECT * FROM MV_ASIENTOS WHERE x");
}

// Inserts one row while connected as administrator. It then reopens the database as a user without
// administrator rights and puts a spy around the connection that records each statement sent.
class NoAdministrador : public BaseTemporal {
 protected:
  void SetUp() override {
    BaseTemporal::SetUp();
    Ejecuta(
        "INSERT INTO MV_ASIENTOS (Fecha, Periodo, Detalle) VALUES ('01/02/2003', '2003', 'real')");
    // The connection is closed before the user is changed because the administrator check happens
    // when the database is opened, as the assertion below shows.
    db.Cierra();
    db.gUsuario = "invitado";  // no row in ta_usuarios
    ASSERT_TRUE(db.OpenServerADODB(false, 3, DB_Dll::CadenaSQLite(archivo.string()), true));
    ASSERT_FALSE(db.gEsAdmin);
    // The spy is placed after opening, so enviadas holds only the statements the tests send.
    espia = std::make_shared<ConexionEspia>(db.gCnn);
    db.gCnn = espia;
  }
  std::shared_ptr<ConexionEspia> espia;
};

TEST_F(NoAdministrador, LeeYEscribePorElSinonimo) {
  std::string sql = "SELECT * FROM MV_ASIENTOS WHERE Periodo = '2003'";
  Recordset rs;
  db.AbrirRecordset(sql, rs, kKeyset, kOptimistic);
  // The recordset went to the synonym, yet the edit and the insert below must reach MV_ASIENTOS
  // itself.
  EXPECT_EQ(espia->enviadas.back(), "SELECT * FROM SS_MV_ASIENTOS WHERE Periodo = '2003'");
  ASSERT_TRUE(rs.Abierto());
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs.Campo("Detalle").Texto(), "real");
  rs.Asigna("Detalle", "editado");
  ASSERT_TRUE(rs.Update());
  rs.AddNew();
  rs.Asigna("Detalle", "nuevo");
  rs.Asigna("Fecha", "05/06/2007");
  ASSERT_TRUE(rs.Update());

  sql =
      "SELECT group_concat(Detalle || '@' || Fecha || '@' || Tipo_Reg, ',') FROM "
      "@Admin_MV_ASIENTOS ";
  // The dates entered as day/month/year come back in ISO form. The trailing "@" of each item is an
  // empty Tipo_Reg.
  EXPECT_EQ(Uno(sql), "editado@2003-02-01@,nuevo@2007-06-05@");
  EXPECT_EQ(
      espia->enviadas.back(),
      "SELECT group_concat(Detalle || '@' || Fecha || '@' || Tipo_Reg, ',') FROM MV_ASIENTOS ");
}

// EjecutaConsultaSQL leaves a plain DELETE on the table. Only the text that drops and creates a
// view is rewritten to the synonym.
TEST_F(NoAdministrador, LasSentenciasSinDropYCreateVanALaTabla) {
  std::string sql = "DELETE FROM MV_ASIENTOS WHERE Detalle = 'real'";
  int64_t filas = 0;
  db.EjecutaConsultaSQL(sql, filas);
  EXPECT_EQ(espia->enviadas.back(), "DELETE FROM MV_ASIENTOS WHERE Detalle = 'real'");
  // One row: the one inserted in SetUp.
  EXPECT_EQ(filas, 1);
  // The "\r\n" separates two statements in one text.
  sql = "DROP VIEW IF EXISTS V1 \r\nCREATE VIEW V1 AS SELECT * FROM MV_ASIENTOS ";
  db.EjecutaConsultaSQL(sql, filas);
  EXPECT_EQ(espia->enviadas.back(),
            "DROP VIEW IF EXISTS V1 \r\nCREATE VIEW V1 AS SELECT * FROM SS_MV_ASIENTOS ");
  EXPECT_TRUE(db.Errores().empty());
}

}  // namespace
}  // namespace orba::prueba
