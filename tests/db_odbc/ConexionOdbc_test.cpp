// The ODBC backend through a real driver manager and driver: text, values, diagnostics,
// transactions, prepared statements, the catalog and updatable recordsets.
#include <gtest/gtest.h>

#include "BaseOdbc.h"
#include "db/Recordset.h"
#include "db/odbc/CadenaOdbc.h"

namespace orba::prueba {
namespace {

// All setup comes from BaseOdbc: an administrator connection to a fresh file.
class ConexionOdbcTest : public BaseOdbc {};

TEST_F(ConexionOdbcTest, TextoUnicodeIdaYVuelta) {
  Ejecuta("CREATE TABLE prueba_u (codigo INTEGER, nombre VARCHAR(40))");
  Ejecuta("INSERT INTO prueba_u (codigo, nombre) VALUES (1, 'Peña Ñandú €')");
  // Non-ASCII UTF-8 text passes through the driver both ways, including in the WHERE comparison.
  EXPECT_EQ(Uno("SELECT nombre FROM prueba_u WHERE nombre = 'Peña Ñandú €'"), "Peña Ñandú €");
}

// A repeated primary key and a failed CHECK both map to kErrRestriccion, and the CHECK failure
// also carries kNativoTruncado as its native code. Broken SQL maps to kErrSintaxis. Every error
// has a description and a five-character SQLSTATE.
TEST_F(ConexionOdbcTest, ErroresDelControladorConSuClase) {
  Ejecuta(
      "CREATE TABLE prueba_e (codigo INTEGER PRIMARY KEY, nombre TEXT CONSTRAINT largo_nombre "
      "CHECK (length(nombre) <= 3))");
  Ejecuta("INSERT INTO prueba_e VALUES (1, 'abc')");
  struct Caso {
    const char* sql;
    long numero;
    long nativo;  // 0: any
  };
  const Caso casos[] = {
      {"INSERT INTO prueba_e VALUES (1, 'x')", kErrRestriccion, 0},
      {"INSERT INTO prueba_e VALUES (2, 'abcd')", kErrRestriccion, kNativoTruncado},
      {"INSERT INTO prueba_e VALUES (", kErrSintaxis, 0},
  };
  for (const auto& c : casos) {
    int64_t n = 0;
    EXPECT_FALSE(con->Ejecuta(c.sql, n)) << c.sql;
    ASSERT_FALSE(con->Errores().empty()) << c.sql;
    const ErrorDB& e = con->Errores().front();
    EXPECT_EQ(e.numero, c.numero) << c.sql << ": " << e.descripcion;
    if (c.nativo) {
      EXPECT_EQ(e.nativo, c.nativo) << c.sql;
    }
    EXPECT_FALSE(e.descripcion.empty());
    EXPECT_EQ(e.estadoSql.size(), 5u);
  }
  // Only the row inserted before the loop remains, so no failing statement left a row.
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM prueba_e"), "1");
}

TEST_F(ConexionOdbcTest, TransaccionesYLotes) {
  Ejecuta("CREATE TABLE prueba_t (a INTEGER)");
  ASSERT_TRUE(con->ComienzaTransaccion());
  Ejecuta("INSERT INTO prueba_t VALUES (1)");
  // Rolling back removes row 1, so the sum checked at the end does not include it.
  ASSERT_TRUE(con->DeshaceTransaccion());
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM prueba_t"), "0");
  // a batch of the system with its own transaction words
  int64_t n = 0;
  // The system's own BEGIN/COMMIT TRANSACTION lines run as one batch, and n adds the rows of both
  // inserts to 2.
  con->Ejecuta(
      "BEGIN TRANSACTION\nINSERT INTO prueba_t VALUES (2)\nINSERT INTO prueba_t VALUES (3)\n"
      "COMMIT TRANSACTION",
      n);
  EXPECT_TRUE(con->Errores().empty());
  EXPECT_EQ(n, 2);
  // a commit without a transaction is an error of the list, as on the server
  EXPECT_FALSE(con->ConfirmaTransaccion());
  {
    // The row inserted inside the Lote scope is kept after the scope ends: 2 + 3 + 4 = 9.
    DB_Dll::Lote lote(db);
    Ejecuta("INSERT INTO prueba_t VALUES (4)");
  }
  EXPECT_EQ(Uno("SELECT SUM(a) FROM prueba_t"), "9");
}

// Parameters are bound from 1. For an INSERT, Paso returns false with error unset when it
// succeeds, and Cambios counts the row. The Moneda from 1234567 ten-thousandths reads back as
// 123.4567, the Fecha as "2003-02-01", true as 1 and an empty Valor as NULL.
TEST_F(ConexionOdbcTest, SentenciaPreparadaConCadaTipoDeValor) {
  Ejecuta("CREATE TABLE prueba_p (t TEXT, i INTEGER, r REAL, b INTEGER, f DATE, m REAL, n TEXT)");
  std::optional<ErrorDB> error;
  auto s = con->Prepara("INSERT INTO prueba_p VALUES (?,?,?,?,?,?,?)", error);
  ASSERT_TRUE(s) << error->descripcion;
  const Valor valores[] = {
      Valor("año ñ"), Valor(int64_t{-42}),      Valor(2.5),
      Valor(true),    Valor(Fecha{2003, 2, 1}), Valor(Moneda::DesdeDiezmilesimos(1234567)),
      Valor()};
  for (int i = 0; i < 7; ++i) s->Vincula(i + 1, valores[i]);
  EXPECT_FALSE(s->Paso(error));
  ASSERT_FALSE(error) << error->descripcion;
  EXPECT_EQ(s->Cambios(), 1);
  auto leer = con->Prepara("SELECT t, i, r, b, f, m, n FROM prueba_p WHERE t = ?", error);
  ASSERT_TRUE(leer);
  leer->Vincula(1, Valor("año ñ"));
  // Paso returns true while a row is available. The check at the end shows false after the only
  // row.
  ASSERT_TRUE(leer->Paso(error));
  EXPECT_EQ(leer->Columna(0).Texto(), "año ñ");
  EXPECT_EQ(leer->Columna(1).Numero(), -42);
  EXPECT_EQ(leer->Columna(2).Numero(), 2.5);
  EXPECT_EQ(leer->Columna(3).Numero(), 1);
  EXPECT_EQ(leer->Columna(4).Texto(), "2003-02-01");
  EXPECT_EQ(leer->Columna(5).Numero(), 123.4567);
  EXPECT_TRUE(leer->Columna(6).EsNulo());
  EXPECT_FALSE(leer->Paso(error));
}

// The table list and the column names come from the connection's catalog calls, checked against
// the ta_usuarios table of the created schema.
TEST_F(ConexionOdbcTest, CatalogoPorFuncionesDelControlador) {
  EXPECT_TRUE(db.ExisteTablaDB("ta_usuarios"));
  EXPECT_FALSE(db.ExisteTablaDB("no_existe"));
  auto columnas = con->Columnas("ta_usuarios");
  EXPECT_NE(std::find(columnas.begin(), columnas.end(), "Administrador"), columnas.end());
}

// prueba_r has no primary key. After the edit, row '2' still reads "dos", so the update changed
// only the row that was read. AddNew then inserts a third row with saldo left unassigned.
TEST_F(ConexionOdbcTest, RecordsetActualizableEscribePorValoresOriginales) {
  Ejecuta("CREATE TABLE prueba_r (codigo TEXT, nombre TEXT, saldo REAL)");
  Ejecuta("INSERT INTO prueba_r VALUES ('1', 'uno', NULL)");
  Ejecuta("INSERT INTO prueba_r VALUES ('2', 'dos', 5)");
  std::string sql = "SELECT * FROM prueba_r WHERE codigo = '1'";
  Recordset rs;
  db.AbrirRecordset(sql, rs, kKeyset, kOptimistic);
  ASSERT_FALSE(rs.Eof());
  rs.Asigna("nombre", Valor("UNO"));
  ASSERT_TRUE(rs.Update()) << db.Errores().front().descripcion;
  rs.AddNew();
  rs.Asigna("codigo", Valor("3"));
  rs.Asigna("nombre", Valor("tres"));
  ASSERT_TRUE(rs.Update());
  EXPECT_EQ(Uno("SELECT nombre FROM prueba_r WHERE codigo = '1'"), "UNO");
  EXPECT_EQ(Uno("SELECT nombre FROM prueba_r WHERE codigo = '2'"), "dos");
  EXPECT_EQ(Uno("SELECT nombre FROM prueba_r WHERE codigo = '3'"), "tres");
}

// A forward-only recordset reports RecordCount as -1 and throws std::logic_error on MovePrevious.
// MoveFirst still returns to "A", and the insert made while reading does not stop the read.
TEST_F(ConexionOdbcTest, SoloAvanceLeeAMedidaQueSeMueve) {
  Ejecuta("CREATE TABLE prueba_s (a TEXT)");
  Ejecuta("INSERT INTO prueba_s VALUES ('A')");
  Ejecuta("INSERT INTO prueba_s VALUES ('B')");
  Recordset rs;
  std::string sql = "SELECT a FROM prueba_s ORDER BY a";
  db.AbrirRecordset(sql, rs);  // forward-only, read-only
  ASSERT_TRUE(rs.Abierto());
  EXPECT_EQ(rs.RecordCount(), -1);
  EXPECT_EQ(rs.Campo(0).Texto(), "A");
  Ejecuta("INSERT INTO prueba_s VALUES ('C')");  // writing while reading is allowed
  rs.MoveNext();
  EXPECT_EQ(rs.Campo(0).Texto(), "B");
  EXPECT_THROW(rs.MovePrevious(), std::logic_error);
  rs.MoveFirst();
  EXPECT_EQ(rs.Campo(0).Texto(), "A");
}

// The failed open's message leaves out the password. The open connection's own CadenaConexion has
// no "PWD=" item at all.
TEST_F(ConexionOdbcTest, ElErrorDeConexionNoRepiteLaCadena) {
  ErrorDB error;
  auto c = odbc::ConexionOdbc::Abre("DRIVER={No Instalado};PWD=secreta;", error);
  EXPECT_FALSE(c);
  EXPECT_FALSE(error.descripcion.empty());
  EXPECT_EQ(error.descripcion.find("secreta"), std::string::npos);
  // what the connection shows of itself hides the password
  EXPECT_EQ(con->CadenaConexion().find("PWD="), std::string::npos);
}

}  // namespace
}  // namespace orba::prueba
