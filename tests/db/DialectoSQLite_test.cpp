// The T-SQL to SQLite rewrite, rule by rule (text in, text out).
#include "db/DialectoSQLite.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "util/Texto.h"

namespace orba {
namespace {

// Two tables: MV_ASIENTOS (FECHA and VENCIMIENTO are dates) and NOTAS (only texts).
class EsquemaDePrueba : public EsquemaFechas {
 public:
  // Names are matched after upper-casing, against the upper-case keys of tablas_, so "mv_asientos"
  // and "MV_ASIENTOS" both count as a table.
  bool EsTabla(std::string_view n) const override { return tablas_.count(MayusculasAscii(n)) > 0; }
  // A column counts as a date when some mentioned table lists it, and an empty list of tables
  // means every known table. For example, "Fecha" with {"notas"} is false because NOTAS lists no
  // columns, which is why the NOTAS insert keeps '01/02/2003'. With no tables named, the same
  // column is true.
  bool EsFecha(const std::vector<std::string>& tablas, std::string_view c) const override {
    // Column names are upper-cased to match the set, while table names are compared through
    // IgualesSinCaso below.
    std::string col = MayusculasAscii(c);
    for (const auto& [t, cols] : tablas_) {
      bool mencionada = tablas.empty();
      // Once any entry matches this table, `mencionada` stays true for the rest of the loop.
      for (const auto& x : tablas) mencionada = mencionada || IgualesSinCaso(x, t);
      // Returns at the first mentioned table that holds the column, whatever comes after it.
      if (mencionada && cols.count(col)) return true;
    }
    return false;
  }

 private:
  // Keys and columns must stay upper-case, because both lookups upper-case the name they probe
  // with.
  std::map<std::string, std::set<std::string>> tablas_{{"MV_ASIENTOS", {"FECHA", "VENCIMIENTO"}},
                                                       {"NOTAS", {}}};
};

// Pairs an input statement with the exact text TraduceSQLite must return, spacing included.
struct Caso {
  const char* entrada;
  const char* esperada;
};

// The cases pin the two-digit year pivot: 03 and 49 become 2003 and 2049, while 50 and 99 become
// 1950 and 1999. Text inside quotes ('TOP 1', 'dbo.x', 'ISNULL(') is never rewritten. Impossible
// dates such as '30/02/2003' and '00/00/00' stay as they are, even against a date column.
TEST(DialectoSQLite, ReescribeCadaRegla) {
  // A string literal beside a comparison gains COLLATE NOCASE unless a COLLATE is already there.
  // Literals in VALUES lists do not gain it.
  const Caso casos[] = {
      // TOP n
      {"SELECT TOP 1 * FROM T", "SELECT * FROM T LIMIT 1"},
      {"SELECT TOP 1  * FROM T WHERE LTRIM(RTRIM(C)) ='x'",
       "SELECT * FROM T WHERE LTRIM(RTRIM(C)) ='x' COLLATE NOCASE LIMIT 1"},
      {"select top 10 a, b from t order by a", "select a, b from t order by a LIMIT 10"},
      {"SELECT DISTINCT TOP 5 a FROM t", "SELECT DISTINCT a FROM t LIMIT 5"},
      {"SELECT TOP (3) a FROM t", "SELECT a FROM t LIMIT 3"},
      {"SELECT a FROM t WHERE x = (SELECT TOP 1 y FROM u ORDER BY y) AND z = 1",
       "SELECT a FROM t WHERE x = (SELECT y FROM u ORDER BY y LIMIT 1) AND z = 1"},
      {"SELECT 'TOP 1' FROM t", "SELECT 'TOP 1' FROM t"},
      // TRUNCATE, DELETE without FROM
      {"truncate table p_ma_legajos", "DELETE FROM p_ma_legajos"},
      {"DELETE AUX_SUBDIARIOS WHERE RTRIM(LTRIM(USUARIO)) = 'ana'",
       "DELETE FROM AUX_SUBDIARIOS WHERE RTRIM(LTRIM(USUARIO)) = 'ana' COLLATE NOCASE"},
      {"DELETE FROM t WHERE a = 1", "DELETE FROM t WHERE a = 1"},
      // owner prefix, brackets, functions
      {"ALTER TABLE dbo.T ADD C int Null ", "ALTER TABLE T ADD C int Null "},
      {"SELECT * FROM [dbo].[MV ASIENTOS]", "SELECT * FROM [MV ASIENTOS]"},
      {"SELECT [NUMERO ASIENTO] FROM T", "SELECT [NUMERO ASIENTO] FROM T"},
      {"SELECT ISNULL(a, 0), ISNULL (b,'') FROM t", "SELECT IFNULL(a, 0), IFNULL (b,'') FROM t"},
      {"SELECT 'dbo.x', 'ISNULL(' FROM t", "SELECT 'dbo.x', 'ISNULL(' FROM t"},
      // texts compared without regard to case, as on the product's server
      {"SELECT * FROM T WHERE UPPER(a) <> 'Ñu' AND b = 'X' COLLATE BINARY AND 'y' = c",
       "SELECT * FROM T WHERE UPPER(a) <> 'Ñu' COLLATE NOCASE AND b = 'X' COLLATE BINARY AND "
       "'y' COLLATE NOCASE = c"},
      {"INSERT INTO T (a) VALUES ('x')", "INSERT INTO T (a) VALUES ('x')"},
      // Unicode literals
      {"INSERT INTO T (a, b, N) VALUES (N'Peña', n'x', 'N')",
       "INSERT INTO T (a, b, N) VALUES ('Peña', 'x', 'N')"},
      // dates into and against date columns
      {"INSERT INTO MV_ASIENTOS (Fecha, Detalle) VALUES ('25/12/1998', '01/02/2003')",
       "INSERT INTO MV_ASIENTOS (Fecha, Detalle) VALUES ('1998-12-25', '01/02/2003')"},
      {"INSERT INTO MV_ASIENTOS (Detalle,VENCIMIENTO) VALUES ('a,b', '1/2/03'),('c','31/12/49')",
       "INSERT INTO MV_ASIENTOS (Detalle,VENCIMIENTO) VALUES ('a,b', "
       "'2003-02-01'),('c','2049-12-31')"},
      {"SELECT * FROM MV_ASIENTOS WHERE FECHA >= '01/01/1990' AND FECHA <= '31/12/99'",
       "SELECT * FROM MV_ASIENTOS WHERE FECHA >= '1990-01-01' AND FECHA <= '1999-12-31'"},
      {"UPDATE MV_ASIENTOS SET Fecha = '29/02/2004' WHERE Detalle = '29/02/2004'",
       "UPDATE MV_ASIENTOS SET Fecha = '2004-02-29' WHERE Detalle = '29/02/2004'"},
      {"SELECT * FROM MV_ASIENTOS WHERE '05/06/2007' = a.Fecha",
       "SELECT * FROM MV_ASIENTOS WHERE '2007-06-05' = a.Fecha"},
      {"SELECT * FROM MV_ASIENTOS WHERE Fecha BETWEEN '01/01/2000' AND '31/01/2000'",
       "SELECT * FROM MV_ASIENTOS WHERE Fecha BETWEEN '2000-01-01' AND '2000-01-31'"},
      {"SELECT * FROM MV_ASIENTOS WHERE Fecha = #01/02/2003# ",
       "SELECT * FROM MV_ASIENTOS WHERE Fecha = '2003-02-01' "},
      {"SELECT * FROM MV_ASIENTOS WHERE Fecha = '30/02/2003'",
       "SELECT * FROM MV_ASIENTOS WHERE Fecha = '30/02/2003'"},
      {"SELECT * FROM MV_ASIENTOS WHERE Fecha = '00/00/00'",
       "SELECT * FROM MV_ASIENTOS WHERE Fecha = '00/00/00'"},
      {"INSERT INTO NOTAS (Fecha) VALUES ('01/02/2003')",
       "INSERT INTO NOTAS (Fecha) VALUES ('01/02/2003')"},
      {"INSERT INTO MV_ASIENTOS (Fecha) VALUES ('01/02/2003 14:05:09')",
       "INSERT INTO MV_ASIENTOS (Fecha) VALUES ('2003-02-01 14:05:09')"},
  };
  EsquemaDePrueba esquema;
  // The input is streamed so that a failure names the case that broke.
  for (const auto& c : casos)
    EXPECT_EQ(TraduceSQLite(c.entrada, &esquema), c.esperada) << "entrada: " << c.entrada;
}

// The cases expect several rules. A new line that starts an INSERT or DELETE begins a statement,
// while SELECT, WHERE and SET lines stay with the statement above them. A GO line separates
// statements and is dropped, and a semicolon also splits. Line breaks inside quotes split nothing.
// Surrounding blanks are trimmed, so a batch of blanks yields no statements.
TEST(DialectoSQLite, DivideLotesEnSentenciasFueraDeComillas) {
  struct CasoLote {
    const char* lote;
    std::vector<std::string> sentencias;
  };
  const CasoLote casos[] = {
      {"BEGIN TRANSACTION \r\nINSERT INTO A VALUES (1)\r\nINSERT INTO A VALUES (2)\r\n",
       {"BEGIN TRANSACTION", "INSERT INTO A VALUES (1)", "INSERT INTO A VALUES (2)"}},
      {"INSERT INTO A VALUES ('x\r\nINSERT INTO B VALUES (9)')\nDELETE FROM A",
       {"INSERT INTO A VALUES ('x\r\nINSERT INTO B VALUES (9)')", "DELETE FROM A"}},
      {"INSERT INTO A (x)\r\nSELECT x FROM B\r\nWHERE y = 1",
       {"INSERT INTO A (x)\r\nSELECT x FROM B\r\nWHERE y = 1"}},
      {"UPDATE A\nSET x = 1\nGO\nSET NOCOUNT ON\nDELETE A; DELETE B",
       {"UPDATE A\nSET x = 1", "SET NOCOUNT ON", "DELETE A", "DELETE B"}},
      {"  \r\n ", {}},
  };
  // The vector comparison checks the count and order of statements as well as their text.
  for (const auto& c : casos) EXPECT_EQ(DivideLote(c.lote), c.sentencias) << c.lote;
}

// Letter case and the TRAN abbreviation do not matter. A bare BEGIN, trailing words, or COMMIT
// used as a table name all give Ninguno.
TEST(DialectoSQLite, ReconoceElControlDeTransacciones) {
  const std::pair<const char*, Control> casos[] = {
      {"BEGIN TRANSACTION", Control::Comienza},
      {"begin tran", Control::Comienza},
      {"COMMIT TRANSACTION", Control::Confirma},
      {"commit", Control::Confirma},
      {"rollback transaction", Control::Deshace},
      {"ROLLBACK TRAN", Control::Deshace},
      {"SET NOCOUNT ON", Control::Omitir},
      {"GO", Control::Omitir},
      {"BEGIN", Control::Ninguno},
      {"COMMIT TRANSACTION x y", Control::Ninguno},
      {"INSERT INTO COMMIT VALUES (1)", Control::Ninguno},
  };
  for (const auto& [s, c] : casos) EXPECT_EQ(ClasificaControl(s), c) << s;
}

// '29/02/1900' fails because 1900 is a century year not divisible by 400, while 2000 is divisible
// and passes. Three-digit years and hour 25 are rejected, and a time with no seconds gains ":00".
TEST(DialectoSQLite, FechasDiaMesAnio) {
  const std::pair<const char*, const char*> casos[] = {
      {"25/12/1998", "1998-12-25"},
      {"1/2/03", "2003-02-01"},
      {"01/01/50", "1950-01-01"},
      {"29/02/2000", "2000-02-29"},
      {"29/02/1900", ""},
      {"31/04/2004", ""},
      {"00/00/00", ""},
      {"12/2004", ""},
      {"1/2/003", ""},
      {"aa/bb/cccc", ""},
      {"01/02/2003 25:00", ""},
      {"01/02/2003 07:30", "2003-02-01 07:30:00"},
  };
  for (const auto& [t, iso] : casos) EXPECT_EQ(FechaDmaAIso(t), iso) << t;
}

}  // namespace
}  // namespace orba
