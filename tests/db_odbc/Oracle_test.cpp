// The Oracle rewrite: statements, function names and scripts, as pure text.
#include "db/oracle/Oracle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseOdbc.h"
#include "db/oracle/EjecutaOracle.h"

namespace orba::oracle {
namespace {

// One rewrite case: the text given to TraduceOracle and the exact text expected back.
struct Caso {
  const char* entrada;
  const char* esperado;
};

// Each case is checked on its own, and its input is printed on failure, so a broken case names
// itself.
void Verifica(const std::vector<Caso>& casos) {
  for (const auto& c : casos) EXPECT_EQ(TraduceOracle(c.entrada), c.esperado) << c.entrada;
}

// A bare function name is rewritten too, after trimming its blanks. An empty input gives an empty
// result.
TEST(TraduceOracleTest, NombreDeFuncion) {
  Verifica({{"LEN", "LENGTH"}, {" len ", "LENGTH"}, {"UPPER", "UPPER"}, {"", ""}});
}

// Bracketed names become double-quoted names anywhere outside a quoted literal.
TEST(TraduceOracleTest, CorchetesPasanAComillasDobles) {
  Verifica({
      {"SELECT [Nombre y Apellido] FROM [MA_CONTACTOS] WHERE X = 1",
       "SELECT \"Nombre y Apellido\" FROM \"MA_CONTACTOS\" WHERE X = 1"},
      // a literal is data, never rewritten
      {"UPDATE T SET A = '[x]' WHERE B = 1", "UPDATE T SET A = '[x]' WHERE B = 1"},
  });
}

// Every accepted spelling of the date (dd/mm/yyyy, yyyymmdd, d/m/yy, yyyy-mm-dd) is normalized to
// 01/02/2003 inside TO_DATE. This only happens when the literal is compared with a column the rule
// takes as a date, including a bracketed or parenthesized one.
TEST(TraduceOracleTest, FechaComparadaConColumnaDeFecha) {
  Verifica({
      {"SELECT * FROM MV_ASIENTOS WHERE FECHA >= '01/02/2003'",
       "SELECT * FROM MV_ASIENTOS WHERE FECHA >= TO_DATE('01/02/2003','DD/MM/YYYY')"},
      {"SELECT * FROM T WHERE FECHA='20030201'",
       "SELECT * FROM T WHERE FECHA=TO_DATE('01/02/2003','DD/MM/YYYY')"},
      {"SELECT * FROM T WHERE (FechaNacimiento)<'1/2/03'",
       "SELECT * FROM T WHERE (FechaNacimiento)<TO_DATE('01/02/2003','DD/MM/YYYY')"},
      {"SELECT * FROM T WHERE [VENCEX] = '2003-02-01'",
       "SELECT * FROM T WHERE \"VENCEX\" = TO_DATE('01/02/2003','DD/MM/YYYY')"},
      // not a valid date, not a date column, or only the tail of a longer name: unchanged
      {"SELECT * FROM T WHERE FECHA = '31/02/2003'", "SELECT * FROM T WHERE FECHA = '31/02/2003'"},
      {"SELECT * FROM T WHERE NOMBRE = '01/02/2003'",
       "SELECT * FROM T WHERE NOMBRE = '01/02/2003'"},
      {"SELECT * FROM T WHERE XFECHA = '01/02/2003'",
       "SELECT * FROM T WHERE XFECHA = '01/02/2003'"},
      // an already translated date is not wrapped again
      {"SELECT * FROM T WHERE FECHA = TO_DATE('01/02/2003','DD/MM/YYYY')",
       "SELECT * FROM T WHERE FECHA = TO_DATE('01/02/2003','DD/MM/YYYY')"},
  });
}

// CONVERT to a character type drops the type but keeps the blank after the comma, hence "TO_CHAR(
// Codigo)". Style 103 becomes the DD/MM/YYYY format. LEN is rewritten only when a blank comes
// before it, and blanks before its parenthesis are removed.
TEST(TraduceOracleTest, FuncionesDelServidor) {
  Verifica({
      {"SELECT CHARINDEX('a', Nombre) FROM T", "SELECT InStr('a', Nombre) FROM T"},
      {"SELECT CONVERT(NVARCHAR, Codigo) FROM T", "SELECT TO_CHAR( Codigo) FROM T"},
      {"SELECT convert(int,Codigo) FROM T", "SELECT TO_NUMBER(Codigo) FROM T"},
      {"SELECT CONVERT(VARCHAR(10), Fecha, 103) AS F FROM T",
       "SELECT TO_CHAR(Fecha,'DD/MM/YYYY') AS F FROM T"},
      {"SELECT SUBSTRING(Nombre,1,3), ISNULL(Saldo,0) FROM T",
       "SELECT SUBSTR(Nombre,1,3), NVL(Saldo,0) FROM T"},
      {"SELECT LEN(Nombre) FROM T", "SELECT LENGTH(Nombre) FROM T"},
      {"SELECT A FROM T WHERE LEN    (Nombre) > 2", "SELECT A FROM T WHERE LENGTH(Nombre) > 2"},
      // no blank before LEN: not the function rule
      {"SELECT (LEN(Nombre)) FROM T", "SELECT (LEN(Nombre)) FROM T"},
  });
}

// Each `= ''` becomes " IS NULL " with a blank on both sides, which leaves two blanks after A.
// This happens only after WHERE, so the SET part keeps its empty text.
TEST(TraduceOracleTest, TextoVacioEnElWhereEsNulo) {
  Verifica({
      {"SELECT * FROM T WHERE A = '' AND B=''", "SELECT * FROM T WHERE A  IS NULL  AND B IS NULL "},
      // only in the WHERE part; a quote inside a literal is no empty text
      {"UPDATE T SET A = '' WHERE B = ''", "UPDATE T SET A = '' WHERE B  IS NULL "},
      {"SELECT * FROM T WHERE A = 'x''y'", "SELECT * FROM T WHERE A = 'x''y'"},
  });
}

// TOP n is removed and becomes ROWNUM <= n. It is joined to an existing WHERE with AND, or else a
// WHERE is placed before GROUP BY or ORDER BY. A parenthesized count works too, while a name that
// only starts with TOP is left alone.
TEST(TraduceOracleTest, TopPasaARownum) {
  Verifica({
      {"SELECT TOP 10 * FROM T", "SELECT * FROM T WHERE ROWNUM <= 10"},
      {"SELECT TOP 1 * FROM T WHERE A = 1", "SELECT * FROM T WHERE A = 1 AND ROWNUM <= 1"},
      {"SELECT TOP 5 Nombre FROM T WHERE A = 1 ORDER BY Nombre",
       "SELECT Nombre FROM T WHERE A = 1 AND ROWNUM <= 5 ORDER BY Nombre"},
      {"SELECT TOP 5 Nombre FROM T ORDER BY Nombre",
       "SELECT Nombre FROM T WHERE ROWNUM <= 5 ORDER BY Nombre"},
      {"SELECT TOP 3 Rubro, COUNT(*) FROM T GROUP BY Rubro ORDER BY Rubro",
       "SELECT Rubro, COUNT(*) FROM T WHERE ROWNUM <= 3 GROUP BY Rubro ORDER BY Rubro"},
      {"select top (2) * from t", "select * from t WHERE ROWNUM <= 2"},
      {"SELECT TOPE FROM T", "SELECT TOPE FROM T"},
  });
}

// DivideGuionOracle cuts a script into typed pieces. BEGIN TRANSACTION or TRANS becomes a Comienza
// piece, COMMIT a Confirma piece and ROLLBACK a Deshace piece. SET NOCOUNT ON and GO disappear,
// and an IF condition stands as its own piece. A lone SELECT yields no pieces at all.
TEST(DivideGuionOracleTest, PalabrasDeTransaccionYCortes) {
  using P = Pieza;
  const std::pair<const char*, std::vector<Pieza>> casos[] = {
      {"SET NOCOUNT ON\r\nBEGIN TRANSACTION\r\nINSERT INTO A VALUES (1)\r\nGO\r\n"
       "UPDATE B SET X = 1\r\nCOMMIT TRANSACTION",
       {P{TipoPieza::Comienza, "SET TRANSACTION"},
        P{TipoPieza::Sentencia, "INSERT INTO A VALUES (1)"},
        P{TipoPieza::Sentencia, "UPDATE B SET X = 1"}, P{TipoPieza::Confirma, "COMMIT"}}},
      {"BEGIN TRANS DELETE FROM A ROLLBACK TRANS",
       {P{TipoPieza::Comienza, "SET TRANSACTION"}, P{TipoPieza::Sentencia, "DELETE FROM A"},
        P{TipoPieza::Deshace, "ROLLBACK"}}},
      // keywords inside a literal or inside a longer name do not cut; line breaks of data stay
      {"INSERT INTO A VALUES ('INSERT COMMIT\nx')",
       {P{TipoPieza::Sentencia, "INSERT INTO A VALUES ('INSERT COMMIT\nx')"}}},
      {"UPDATE T SET LAST_UPDATE = 1", {P{TipoPieza::Sentencia, "UPDATE T SET LAST_UPDATE = 1"}}},
      {"CREATE TABLE X (A INT)\nGO\nGRANT SELECT ON X TO PUBLIC",
       {P{TipoPieza::Sentencia, "CREATE TABLE X (A INT)"},
        P{TipoPieza::Sentencia, "GRANT SELECT ON X TO PUBLIC"}}},
      {"IF NOT EXISTS (SELECT * FROM A) INSERT INTO A VALUES (1)",
       {P{TipoPieza::Sentencia, "IF NOT EXISTS (SELECT * FROM A)"},
        P{TipoPieza::Sentencia, "INSERT INTO A VALUES (1)"}}},
      {"SELECT 1", {}},
  };
  for (const auto& [guion, esperado] : casos)
    EXPECT_EQ(DivideGuionOracle(guion), esperado) << guion;
}

// FiltraSentenciaOracle turns an IF condition or a SET statement into empty text and returns other
// statements unchanged.
TEST(DivideGuionOracleTest, FiltroVaciaLoQueOracleNoEjecuta) {
  EXPECT_EQ(FiltraSentenciaOracle("IF NOT EXISTS (SELECT * FROM A)"), "");
  EXPECT_EQ(FiltraSentenciaOracle("set nocount on"), "");
  EXPECT_EQ(FiltraSentenciaOracle("INSERT INTO A VALUES (1)"), "INSERT INTO A VALUES (1)");
}

// The pieces drive a real connection: the rollback word undoes the insert.
class EjecutaOracleTest : public prueba::BaseOdbc {};

// The identity translator passes each statement to the connection unchanged. n ends at 1 after the
// first script and at 2 after the second, so each call reports its own count rather than adding to
// the last. The sum of 5 comes from 2 + 3, which shows the value 1 was rolled back.
TEST_F(EjecutaOracleTest, LasPalabrasDeTransaccionMandanEnLaConexion) {
  Ejecuta("CREATE TABLE prueba_o (a INTEGER)");
  int64_t n = 0;
  auto igual = [](const std::string& s) { return s; };
  EjecutaOracle(*con, "BEGIN TRANSACTION\nINSERT INTO prueba_o VALUES (1)\nROLLBACK TRANSACTION",
                igual, n);
  EXPECT_TRUE(con->Errores().empty());
  EXPECT_EQ(n, 1);
  EjecutaOracle(
      *con,
      "BEGIN TRANS\nINSERT INTO prueba_o VALUES (2)\nINSERT INTO prueba_o VALUES (3)\nCOMMIT TRANS",
      igual, n);
  EXPECT_EQ(n, 2);
  Recordset rs;
  std::string sql = "SELECT SUM(a) AS s FROM prueba_o";
  db.AbrirRecordset(sql, rs);
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs.Campo("s").Numero(), 5);
}

}  // namespace
}  // namespace orba::oracle
