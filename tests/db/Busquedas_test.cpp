// Literals, type classifiers and lookups: the statement sent and the answer on a real database.
#include <gtest/gtest.h>

#include <functional>

#include "BaseTemporal.h"
#include "ConexionEspia.h"

namespace orba::prueba {
namespace {

// With "'" text is quoted, apostrophes doubled and spaces kept. An empty Valor gives NULL under
// any letter. With "@" a decimal comma becomes a point, spaces go, "-12.50" becomes -12.5 and
// non-numbers give 0. An empty letter passes the text unchanged.
TEST(Literales, SQLValueSegunLaLetra) {
  struct Caso {
    Valor valor;
    const char* letra;
    const char* esperado;
  };
  const Caso casos[] = {
      {Valor("D'Angelo"), "'", "'D''Angelo'"},
      {Valor("'; DROP TABLE x; --"), "'", "'''; DROP TABLE x; --'"},
      {Valor("  abc "), "'", "'  abc '"},
      {Valor(), "'", "NULL"},
      {Valor(), "", "NULL"},
      {Valor(), "@", "NULL"},
      {Valor("1234,5"), "@", "1234.5"},
      {Valor(" -12.50 "), "@", "-12.5"},
      {Valor("abc"), "@", "0"},
      {Valor(3.25), "@", "3.25"},
      {Valor(int64_t{7}), "'", "'7'"},
      {Valor("GETDATE()"), "", "GETDATE()"},
  };
  DB_Dll db;
  for (const auto& c : casos)
    EXPECT_EQ(db.SQLValue(c.valor, c.letra), c.esperado) << c.valor.Texto() << " " << c.letra;
}

TEST(Literales, ClasificadoresDeTipos) {
  // type -> date, text, numeric, currency, Boolean
  struct Caso {
    int tipo;
    bool fecha, texto, numero, moneda, booleano;
  };
  // Every code falls in at most one class, and 0 and 136 fall in none. ADOComilla returns a quote
  // exactly for the date and text classes.
  const Caso casos[] = {
      {7, true, false, false, false, false},    {135, true, false, false, false, false},
      {64, true, false, false, false, false},   {8, false, true, false, false, false},
      {202, false, true, false, false, false},  {3, false, false, true, false, false},
      {131, false, false, true, false, false},  {6, false, false, false, true, false},
      {11, false, false, false, false, true},   {0, false, false, false, false, false},
      {136, false, false, false, false, false},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(DB_Dll::adodate(c.tipo), c.fecha) << c.tipo;
    EXPECT_EQ(DB_Dll::ADOText(c.tipo), c.texto) << c.tipo;
    EXPECT_EQ(DB_Dll::ADONumeric(c.tipo), c.numero) << c.tipo;
    EXPECT_EQ(DB_Dll::ADOCurrency(c.tipo), c.moneda) << c.tipo;
    EXPECT_EQ(DB_Dll::ADOBoolean(c.tipo), c.booleano) << c.tipo;
    EXPECT_EQ(DB_Dll::ADOComilla(c.tipo), (c.fecha || c.texto) ? "'" : "") << c.tipo;
  }
}

class Busquedas : public BaseTemporal {
 protected:
  void SetUp() override {
    // Seeds a code with leading spaces, a code with an apostrophe and two goods, one of them with
    // no purchase date.
    BaseTemporal::SetUp();
    Ejecuta("INSERT INTO TA_CONDIVA (codigo, Descripcion) VALUES ('   7', 'Siete')");
    Ejecuta("INSERT INTO TA_CONDIVA (codigo, Descripcion) VALUES ('D''Angelo', 'Apostrofo')");
    Ejecuta(
        "INSERT INTO MA_BIENES (CODIGO, DESCRIPCION, FECHA_COMPRA, IMPORTE) "
        "VALUES (7, 'Torno', '01/02/2003', 10)");
    Ejecuta("INSERT INTO MA_BIENES (CODIGO, DESCRIPCION, IMPORTE) VALUES (9, 'Fresa', 0)");
    espia = std::make_shared<ConexionEspia>(db.gCnn);
    // The spy goes in after seeding, so `enviadas` records only the statements the test itself
    // causes.
    db.gCnn = espia;
  }
  // The last statement sent, or "" when nothing has been sent yet.
  std::string Enviada() const { return espia->enviadas.empty() ? "" : espia->enviadas.back(); }
  std::shared_ptr<ConexionEspia> espia;
};

TEST_F(Busquedas, ExisteEnTablaArmaLaSentenciaYContesta) {
  struct Caso {
    std::function<bool(DB_Dll&)> llamada;
    const char* sentencia;
    bool existe;
  };
  // The text path trims both value and column and doubles apostrophes, and 'd'angelo' still finds
  // 'D''Angelo'. Types 3 and 20 drop leading zeros, type 7 uses the value as given, a criterion
  // without WHERE gets one, and ExisteEnTablaST compares untrimmed, so '7' misses '   7'.
  const Caso casos[] = {
      {[](DB_Dll& d) { return d.ExisteEnTabla("TA_CONDIVA", "  7 ", "codigo"); },
       "SELECT TOP 1  * FROM TA_CONDIVA WHERE LTRIM(RTRIM(codigo)) ='7'", true},
      {[](DB_Dll& d) { return d.ExisteEnTabla("TA_CONDIVA", "d'angelo", "codigo"); },
       "SELECT TOP 1  * FROM TA_CONDIVA WHERE LTRIM(RTRIM(codigo)) ='d''angelo'", true},
      {[](DB_Dll& d) { return d.ExisteEnTabla("MA_BIENES", " 007", "CODIGO", nullptr, 3); },
       "SELECT TOP 1 * FROM MA_BIENES WHERE CODIGO = 7", true},
      {[](DB_Dll& d) { return d.ExisteEnTabla("MA_BIENES", "8", "CODIGO", nullptr, 20); },
       "SELECT TOP 1 * FROM MA_BIENES WHERE CODIGO = 8", false},
      {[](DB_Dll& d) {
         return d.ExisteEnTabla("MA_BIENES", "'01/02/2003'", "FECHA_COMPRA", nullptr, 7);
       },
       "SELECT TOP 1 * FROM MA_BIENES WHERE FECHA_COMPRA = '01/02/2003' ", true},
      {[](DB_Dll& d) {
         return d.ExisteEnTabla("MA_BIENES", "", "", nullptr, 8, " where CODIGO = 9");
       },
       "SELECT TOP 1 * FROM MA_BIENES  where CODIGO = 9", true},
      {[](DB_Dll& d) { return d.ExisteEnTabla("MA_BIENES", "", "", nullptr, 8, "CODIGO > 9"); },
       "SELECT TOP 1 * FROM MA_BIENES WHERE CODIGO > 9", false},
      {[](DB_Dll& d) { return d.ExisteEnTablaST("TA_CONDIVA", "   7", "codigo"); },
       "SELECT * FROM TA_CONDIVA WHERE codigo ='   7'", true},
      {[](DB_Dll& d) { return d.ExisteEnTablaST("TA_CONDIVA", "7", "codigo"); },
       "SELECT * FROM TA_CONDIVA WHERE codigo ='7'", false},
      {[](DB_Dll& d) { return d.ExisteEnTablaST("MA_BIENES", "09", "CODIGO", nullptr, 4); },
       "SELECT * FROM MA_BIENES WHERE CODIGO = 9", true},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(c.llamada(db), c.existe) << c.sentencia;
    EXPECT_EQ(Enviada(), c.sentencia);
  }
  // None of these lookups, found or not, asks the operator.
  EXPECT_TRUE(operador.llamadas.empty());
}

TEST_F(Busquedas, ExisteEnTablaDejaElRecordsetEnLaFilaHallada) {
  Recordset rs;
  // The last argument leaves `rs` open on the found row, and Update writes the change through to
  // the table.
  ASSERT_TRUE(db.ExisteEnTabla("MA_BIENES", "9", "CODIGO", &rs, 3, "", false));
  ASSERT_TRUE(rs.Abierto());
  EXPECT_EQ(rs.Campo("descripcion").Texto(), "Fresa");
  rs.Asigna("DESCRIPCION", "Fresadora");
  EXPECT_TRUE(rs.Update());
  EXPECT_EQ(Uno("SELECT DESCRIPCION FROM MA_BIENES WHERE CODIGO = 9"), "Fresadora");
}

TEST_F(Busquedas, DatosTablaArmaLaSentenciaYDevuelveElTexto) {
  struct Caso {
    std::function<std::string(DB_Dll&)> llamada;
    const char* sentencia;
    const char* resultado;
  };
  // The column is named in any case. Type 7 wraps the date in # marks. A criterion joins the key
  // with AND, and a blank one is dropped. With trimming off '   7' matches but '7' does not. Dates
  // read back as ISO, and a missing date gives "".
  const Caso casos[] = {
      {[](DB_Dll& d) { return d.DatosTabla("TA_CONDIVA", " 7", "Descripcion", "codigo"); },
       "SELECT TOP 1 * FROM TA_CONDIVA WHERE LTRIM(RTRIM(codigo)) ='7' ", "Siete"},
      {[](DB_Dll& d) {
         return d.DatosTabla("TA_CONDIVA", "   7", "DESCRIPCION", "codigo", 8, "", false);
       },
       "SELECT TOP 1 * FROM TA_CONDIVA WHERE codigo ='   7' ", "Siete"},
      {[](DB_Dll& d) {
         return d.DatosTabla("TA_CONDIVA", "7", "Descripcion", "codigo", 8, "", false);
       },
       "SELECT TOP 1 * FROM TA_CONDIVA WHERE codigo ='7' ", ""},
      {[](DB_Dll& d) {
         return d.DatosTabla("MA_BIENES", " 01/02/2003", "DESCRIPCION", "FECHA_COMPRA", 7);
       },
       "SELECT TOP 1 * FROM MA_BIENES WHERE FECHA_COMPRA = #01/02/2003# ", "Torno"},
      {[](DB_Dll& d) {
         return d.DatosTabla("MA_BIENES", "007", "IMPORTE", "CODIGO", 3, "IMPORTE > 0");
       },
       "SELECT TOP 1 * FROM MA_BIENES WHERE CODIGO = 7 AND IMPORTE > 0", "10"},
      {[](DB_Dll& d) { return d.DatosTabla("MA_BIENES", "7", "FECHA_COMPRA", "CODIGO", 3, "  "); },
       "SELECT TOP 1 * FROM MA_BIENES WHERE CODIGO = 7", "2003-02-01"},
      {[](DB_Dll& d) { return d.DatosTabla("MA_BIENES", "9", "FECHA_COMPRA", "CODIGO", 3); },
       "SELECT TOP 1 * FROM MA_BIENES WHERE CODIGO = 9", ""},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(c.llamada(db), c.resultado) << c.sentencia;
    EXPECT_EQ(Enviada(), c.sentencia);
  }
}

TEST_F(Busquedas, DatosTablaDeUnaColumnaInexistentePreguntaAlOperador) {
  // The scripted answers are Retry, then Ignore: two prompts, the statement sent twice and an
  // empty result.
  operador.respuestasBotones = {kReintentar, kIgnorar};
  EXPECT_EQ(db.DatosTabla("TA_CONDIVA", "7", "NoExiste", "codigo"), "");
  ASSERT_EQ(operador.llamadas.size(), 2u);
  EXPECT_EQ(operador.llamadas[0].titulo, "Aviso al Operador");
  EXPECT_EQ(espia->enviadas.size(), 2u) << "Retry runs the statement again";
}

TEST_F(Busquedas, MaximoMinimoYUltimoCodigo) {
  struct Caso {
    std::function<std::optional<double>(DB_Dll&)> llamada;
    const char* sentencia;
    std::optional<double> resultado;
  };
  // Criteria are trimmed and blank ones dropped, and BuscaUltimoCodigo sends the same MAX
  // statement. An empty table gives nullopt. The text code '   7' matching LIKE '%7' comes back as
  // the number 7.
  const Caso casos[] = {
      {[](DB_Dll& d) { return d.BuscaMaximo("MA_BIENES", "CODIGO"); },
       "SELECT MAX(CODIGO) AS MAYOR FROM MA_BIENES", 9},
      {[](DB_Dll& d) { return d.BuscaMaximo("MA_BIENES", "CODIGO", 3, " CODIGO < 9 "); },
       "SELECT MAX(CODIGO) AS MAYOR FROM MA_BIENES WHERE CODIGO < 9", 7},
      {[](DB_Dll& d) { return d.BuscaMinimo("MA_BIENES", "IMPORTE"); },
       "SELECT MIN(IMPORTE) AS MENOR FROM MA_BIENES", 0},
      {[](DB_Dll& d) { return d.BuscaUltimoCodigo("MA_BIENES", "CODIGO", 3, "  "); },
       "SELECT MAX(CODIGO) AS MAYOR FROM MA_BIENES", 9},
      {[](DB_Dll& d) { return d.BuscaMaximo("MA_BIENES_novedades", "ID"); },
       "SELECT MAX(ID) AS MAYOR FROM MA_BIENES_novedades", std::nullopt},
      {[](DB_Dll& d) { return d.BuscaMaximo("TA_CONDIVA", "codigo", 8, "codigo LIKE '%7'"); },
       "SELECT MAX(codigo) AS MAYOR FROM TA_CONDIVA WHERE codigo LIKE '%7'", 7},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(c.llamada(db), c.resultado) << c.sentencia;
    EXPECT_EQ(Enviada(), c.sentencia);
  }
}

}  // namespace
}  // namespace orba::prueba
