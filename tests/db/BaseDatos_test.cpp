// The embedded database end to end: creation with the schema, statements, transactions in
// batches, error numbers, write groups.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "BaseTemporal.h"
#include "db/Conexion.h"

namespace orba::prueba {
namespace {

using BaseDatos = BaseTemporal;

TEST_F(BaseDatos, UnaBaseNuevaTieneTodasLasTablasDelSistema) {
  const char* tablas[] = {"TA_Estados",
                          "V_TA_CPRA_VTA",
                          "V_TA_Bancos",
                          "V_TA_Rubros",
                          "V_TA_Unidad",
                          "v_TA_Deposito",
                          "V_TA_MotivoVta",
                          "V_TA_MotivoCpra",
                          "TA_TipoDocumento",
                          "V_TA_TipoArticulo",
                          "MA_CUENTAS",
                          "MA_CUENTASADIC",
                          "V_TA_VENDEDORES",
                          "MA_CONTACTOS",
                          "v_ma_articulos",
                          "v_ma_precios",
                          "MV_EJERCICIOS",
                          "MV_ASIENTOS",
                          "mv_aplicacion",
                          "V_MV_STOCK",
                          "V_TA_MotivoStock",
                          "AUX_SUBDIARIOS",
                          "P_TA_EstadoCivil",
                          "ta_paises",
                          "P_TA_MotivoEgreso",
                          "P_TA_Parentesco",
                          "p_ma_empresas",
                          "p_ma_legajos",
                          "p_ma_familiar",
                          "p_ma_CONCEPTOS",
                          "p_ta_obrasocial",
                          "P_TA_FORMULAS",
                          "P_TA_SINDICATOS",
                          "p_mv_liquidaciones",
                          "P_MV_LIQUIDACIONESCAB",
                          "p_mv_ctrolliq",
                          "P_Ta_Conc_Legajo",
                          "ta_configuracion",
                          "ta_usuarios",
                          "TA_CONDIVA",
                          "TA_COMPROBANTES",
                          "V_TA_CPTE",
                          "MA_SUBDIARIOSCOMPROBANTES",
                          "MV_CONTROL_AS_RES",
                          "MA_BIENES",
                          "MA_BIENES_novedades",
                          "SS_MA_CUENTAS",
                          "SS_V_TA_DEPOSITO",
                          "SS_MV_ASIENTOS",
                          "SS_V_TA_FAMILIAS",
                          "SS_V_TA_CAJAS",
                          "SS_AC_CUENTASDIARIO",
                          "SS_AC_CUENTAS_DIARIO_CCOSTO"};
  // Each table is checked on its own, so a failure names the missing one.
  for (const char* t : tablas) EXPECT_TRUE(db.ExisteTablaDB(t)) << t;
}

TEST_F(BaseDatos, QuienCreaLaBaseQuedaComoAdministrador) {
  // The fixture opened the database as "soporte". That user is stored as SOPORTE with the
  // administrator flag, and the connection marks itself admin.
  EXPECT_EQ(Uno("SELECT Administrador FROM ta_usuarios WHERE Nombre = 'SOPORTE'"), "1");
  EXPECT_TRUE(db.gEsAdmin);
}

TEST_F(BaseDatos, CrearBaseCompletaUnArchivoExistenteSinTocarSusDatos) {
  Ejecuta("INSERT INTO ta_configuracion (CLAVE, VALOR) VALUES ('PERIODO', '2003')");
  Ejecuta("DROP TABLE MA_BIENES_novedades");
  // The DB_Dll connection is closed first, so the raw handle below works on the file alone.
  db.Cierra();
  // An older file: a table is missing and another lacks a column.
  sqlite3* h = nullptr;
  sqlite3_open(archivo.string().c_str(), &h);
  // CREATE TABLE AS keeps only CLAVE, so after the rename ta_configuracion still has the PERIODO
  // row but lacks its other columns, as an older file would.
  sqlite3_exec(h,
               "CREATE TABLE t2 AS SELECT CLAVE FROM ta_configuracion;"
               "DROP TABLE ta_configuracion; ALTER TABLE t2 RENAME TO ta_configuracion;",
               nullptr, nullptr, nullptr);
  sqlite3_close(h);
  // CreaBase on an existing file must add the missing table and column, keep the data and register
  // "otro" as an administrator.
  ASSERT_FALSE(DB_Dll::CreaBase(archivo.string(), "otro").has_value());
  // Reopened because Cierra above left `db` without a connection, and the checks below go through
  // it.
  ASSERT_TRUE(db.OpenServerADODB(false, 3, DB_Dll::CadenaSQLite(archivo.string()), true));
  EXPECT_TRUE(db.ExisteTablaDB("MA_BIENES_novedades"));
  EXPECT_TRUE(db.ExisteCampoDB("ta_configuracion", "valoraux"));
  EXPECT_EQ(Uno("SELECT CLAVE FROM ta_configuracion"), "PERIODO");
  EXPECT_EQ(Uno("SELECT Administrador FROM ta_usuarios WHERE Nombre = 'otro'"), "1");
}

TEST_F(BaseDatos, UnLoteConRollbackNoDejaNada) {
  // The statements are separated only by line breaks. The second insert repeats codigo '1'.
  std::string lote =
      "BEGIN TRANSACTION \r\n"
      "INSERT INTO TA_CONDIVA (codigo, Descripcion) VALUES ('1', 'Inscripto')\r\n"
      "INSERT INTO TA_CONDIVA (codigo, Descripcion) VALUES ('1', 'Repetido')\r\n";
  int64_t filas = 0;
  db.EjecutaConsultaSQL(lote, filas);
  // The duplicate yields one constraint error and `filas` counts only the first insert, while the
  // transaction stays open for the caller to end.
  ASSERT_EQ(db.Errores().size(), 1u);
  EXPECT_EQ(db.Errores().front().numero, kErrRestriccion);
  EXPECT_EQ(filas, 1);
  db.EjecutaConsultaSQL("ROLLBACK TRANSACTION");
  // Each call replaces the error list, so the successful ROLLBACK leaves it empty, and the table
  // is empty again.
  EXPECT_TRUE(db.Errores().empty());
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM TA_CONDIVA"), "0");

  // The same batch followed by COMMIT keeps the first row, so Descripcion reads "Inscripto".
  db.EjecutaConsultaSQL(lote, filas);
  db.EjecutaConsultaSQL("COMMIT TRANSACTION");
  EXPECT_EQ(Uno("SELECT Descripcion FROM TA_CONDIVA"), "Inscripto");
}

TEST_F(BaseDatos, TransaccionesAnidadasComoEnElServidor) {
  db.EjecutaConsultaSQL(
      "BEGIN TRANSACTION\nBEGIN TRANSACTION\nINSERT INTO TA_CONDIVA (codigo) VALUES ('1')");
  db.EjecutaConsultaSQL("COMMIT TRANSACTION");  // inner level: nothing is committed yet
  // The outer ROLLBACK undoes the insert even though the inner level was committed.
  db.EjecutaConsultaSQL("ROLLBACK TRANSACTION");
  EXPECT_TRUE(db.Errores().empty());
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM TA_CONDIVA"), "0");
  // There is no transaction left, so this ROLLBACK fails with native number 3903.
  db.EjecutaConsultaSQL("ROLLBACK TRANSACTION");
  ASSERT_EQ(db.Errores().size(), 1u);
  EXPECT_EQ(db.Errores().front().nativo, 3903);
}

TEST_F(BaseDatos, LosErroresLlevanLosNumerosDeLaPlataforma) {
  // The first case needs a row with codigo '1' to collide with.
  Ejecuta("INSERT INTO TA_CONDIVA (codigo) VALUES ('1')");
  struct Caso {
    const char* sql;
    long numero;
  };
  const Caso casos[] = {
      {"INSERT INTO TA_CONDIVA (codigo) VALUES ('1')", kErrRestriccion},
      {"INSERT INTO TA_CONDIVA (codigo) VALUES (NULL)", kErrRestriccion},
      {"INSERT INTO TA_CONDIVA codigo VALUES", kErrSintaxis},
      {"UPDATE TA_CONDIVA SET NoExiste = 1", kErrSintaxis},
      {"DELETE FROM NoExiste", kErrCancelado},
      {"COMMIT TRANSACTION", kErrGeneral},
  };
  for (const auto& c : casos) {
    std::string sql = c.sql;
    int64_t filas = 0;
    db.EjecutaConsultaSQL(sql, filas);
    // Exactly one error per call confirms that each call starts with an empty list.
    ASSERT_EQ(db.Errores().size(), 1u) << c.sql;
    EXPECT_EQ(db.Errores().front().numero, c.numero) << c.sql;
  }
  EXPECT_TRUE(operador.llamadas.empty()) << "these errors are not shown to the operator";
}

// Breaking this CHECK constraint is reported with kNativoTruncado and no rows written, and the
// operator is not asked.
TEST_F(BaseDatos, UnTextoDemasiadoLargoFallaEnSilencioPeroQuedaElError) {
  Ejecuta("CREATE TABLE corto (x TEXT CONSTRAINT largo_x CHECK (length(x) <= 3))");
  std::string sql = "INSERT INTO corto (x) VALUES ('abcd')";
  int64_t filas = 0;
  db.EjecutaConsultaSQL(sql, filas);
  ASSERT_EQ(db.Errores().size(), 1u);
  EXPECT_EQ(db.Errores().front().nativo, kNativoTruncado);
  EXPECT_EQ(filas, 0);
  EXPECT_TRUE(operador.llamadas.empty());
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM corto"), "0");
}

TEST_F(BaseDatos, SinConexionElErrorSeMuestraYNoSeLanza) {
  db.Cierra();
  // The test reaching its checks shows the failure came back as a return, not an exception, and
  // the operator is told once.
  db.EjecutaConsultaSQL("DELETE FROM TA_CONDIVA");
  ASSERT_EQ(operador.llamadas.size(), 1u);
  EXPECT_EQ(operador.llamadas[0].titulo, "Aviso al operador!!!");
}

TEST_F(BaseDatos, ArrobaAdminSeQuitaAntesDeEjecutar) {
  // The @Admin_ prefix is removed from the table name, so the row lands in TA_CONDIVA.
  Ejecuta("INSERT INTO @Admin_TA_CONDIVA (codigo) VALUES ('7')");
  EXPECT_EQ(Uno("SELECT codigo FROM TA_CONDIVA"), "7");
}

// Dia is typed DATE, and Fecha_Pago and Vencimiento are plain TEXT, yet all three are stored as
// ISO. Nota and Clave keep their text. A two-digit year such as '01/02/03' becomes 2003-02-01,
// read day first.
TEST_F(BaseDatos, SoloLasColumnasDeFechaGuardanLaFechaComoIso) {
  Ejecuta(
      "CREATE TABLE fechas (Dia DATE, Fecha_Pago TEXT, Vencimiento TEXT, Nota TEXT, "
      "Clave TEXT COLLATE NOCASE)");
  Ejecuta(
      "INSERT INTO fechas (Dia, Fecha_Pago, Vencimiento, Nota, Clave) VALUES "
      "('01/02/03', '31/12/1999', '29/02/2000', '01/02/2003', '01/02/2003')");
  EXPECT_EQ(Uno("SELECT Dia || ' ' || Fecha_Pago || ' ' || Vencimiento || ' ' || Nota || ' ' || "
                "Clave FROM fechas"),
            "2003-02-01 1999-12-31 2000-02-29 01/02/2003 01/02/2003");
  // As raw text '2003-02-01' sorts before '31/12/2002', so the count of 1 shows the literal
  // compared with Dia is converted too, while Nota is compared with its original text.
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM fechas WHERE Dia > '31/12/2002' AND Nota = '01/02/2003'"),
            "1");
}

TEST_F(BaseDatos, LasFuncionesDeTSqlFuncionan) {
  // The date is given as day/month/year and is read back as 2004-02-29.
  Ejecuta(
      "INSERT INTO MV_CONTROL_AS_RES (SUBDIARIO, ID, PERIODO, Fecha_Desde) "
      "VALUES ('VE', 1, '2004', '29/02/2004')");
  struct Caso {
    const char* expr;
    const char* valor;
  };
  const Caso casos[] = {
      {"MONTH(Fecha_Desde)", "2"},
      {"YEAR(Fecha_Desde)", "2004"},
      {"DAY(Fecha_Desde)", "29"},
      {"Fecha_Desde", "2004-02-29"},
      {"LEN('ab  ')", "2"},
      {"LEN('ñandú')", "5"},
      {"CHARINDEX('b', 'ABCB')", "2"},
      {"CHARINDEX('b', 'ABCB', 3)", "4"},
      {"CHARINDEX('z', 'abc')", "0"},
      {"ISNULL(NULL, 'x')", "x"},
      {"SUBSTRING('abcdef', 2, 3)", "bcd"},
      {"LEN(GETDATE())", "19"},
      {"MONTH('03/04/2005')", "4"},
  };
  // MV_CONTROL_AS_RES holds only the row inserted above, so each query gives one value.
  for (const auto& c : casos)
    EXPECT_EQ(Uno(std::string("SELECT ") + c.expr + " FROM MV_CONTROL_AS_RES"), c.valor) << c.expr;
}

TEST_F(BaseDatos, ElLoteAgrupaSinCambiarLoQueSeEscribe) {
  {
    DB_Dll::Lote lote(db);
    Ejecuta("INSERT INTO TA_CONDIVA (codigo) VALUES ('1')");
    int64_t filas = 0;
    std::string repetido = "INSERT INTO TA_CONDIVA (codigo) VALUES ('1')";
    // A failing single statement does not end the group; the later statements still run.
    db.EjecutaConsultaSQL(repetido, filas);  // fails alone, the group goes on
    EXPECT_EQ(db.Errores().size(), 1u);
    std::string voucher = "BEGIN TRANSACTION \r\nINSERT INTO TA_CONDIVA (codigo) VALUES ('2')";
    db.EjecutaConsultaSQL(voucher, filas);
    // Rolling back the voucher drops only '2'; the rows written before it in the group stay.
    db.EjecutaConsultaSQL("ROLLBACK TRANSACTION");
    Ejecuta("INSERT INTO TA_CONDIVA (codigo) VALUES ('3')");
    voucher = "BEGIN TRANSACTION \r\nINSERT INTO TA_CONDIVA (codigo) VALUES ('4')";
    db.EjecutaConsultaSQL(voucher, filas);
    db.EjecutaConsultaSQL("COMMIT TRANSACTION");
    Ejecuta("INSERT INTO TA_CONDIVA (codigo) VALUES ('5')");
  }
  // What another connection sees once the group ended.
  DB_Dll otra;
  // A separate connection sees 1, 3, 4 and 5, so the group's end wrote exactly what the statements
  // would have written one by one.
  ASSERT_TRUE(otra.OpenServerADODB(false, 3, DB_Dll::CadenaSQLite(archivo.string()), false));
  std::string sql = "SELECT codigo FROM TA_CONDIVA ORDER BY codigo";
  Recordset rs;
  otra.AbrirRecordset(sql, rs);
  std::string vistos;
  for (; !rs.Eof(); rs.MoveNext()) vistos += rs.Campo("CODIGO").Texto();
  EXPECT_EQ(vistos, "1345");
}

}  // namespace
}  // namespace orba::prueba
