// The statement trace: literals in place of bound values, masked passwords, one entry per
// statement written as the run goes, repeated prepared statements counted once.
#include "db/Traza.h"

#include <gtest/gtest.h>

#include "../soporte/DirectorioTemporal.h"
#include "BaseTemporal.h"
#include "db/EscritorPorClave.h"

namespace orba::prueba {
namespace {

// A statement with "?" marks, the values bound to them in order, and the trace text expected.
struct CasoValores {
  const char* sql;
  std::vector<Valor> valores;
  const char* esperado;
};

// The marks are replaced in order. Text is quoted with its quote doubled, an empty Valor becomes
// NULL, and true becomes 1. A "?" inside a quoted literal or a bracketed name stays, even past the
// doubled quote in 'it''s?'.
TEST(TrazaTexto, PoneLosValoresEnLugarDeLasMarcas) {
  const CasoValores casos[] = {
      {"INSERT INTO t (a,b,c) VALUES (?,?,?)",
       {Valor(int64_t{7}), Valor("D'Angelo"), Valor()},
       "INSERT INTO t (a,b,c) VALUES (7,'D''Angelo',NULL)"},
      {"SELECT '?', [a?] FROM t WHERE k=?", {Valor("x")}, "SELECT '?', [a?] FROM t WHERE k='x'"},
      {"UPDATE t SET a=? WHERE 'it''s?'=?",
       {Valor(1.5), Valor(true)},
       "UPDATE t SET a=1.5 WHERE 'it''s?'=1"},
  };
  for (const auto& c : casos) EXPECT_EQ(traza::ConValores(c.sql, c.valores), c.esperado);
}

// The whole password literal, including its escaped quote, becomes '****'. Other literals are left
// as they are.
TEST(TrazaTexto, NuncaMuestraUnaContrasena) {
  const std::string s = traza::OcultaSentencia("ALTER LOGIN pepe WITH PASSWORD = 'se''creto'");
  EXPECT_EQ(s, "ALTER LOGIN pepe WITH PASSWORD = '****'");
  EXPECT_EQ(traza::OcultaSentencia("SELECT 'abc' FROM t"), "SELECT 'abc' FROM t");
}

class TrazaDB : public BaseTemporal {
 protected:
  std::shared_ptr<Traza> AbreTraza() {
    std::string error;
    auto t = Traza::Abre((dir / "traza.sql").string(), error);
    // Abre returns nothing and fills error when the file cannot be created (see the last test).
    EXPECT_TRUE(t) << error;
    db.AsignaTraza(t);
    return t;
  }
  std::string Texto() { return LeeArchivo(dir / "traza.sql"); }
};

TEST_F(TrazaDB, CadaSentenciaConSuResultadoMientrasCorre) {
  auto t = AbreTraza();
  // The function's result is written as the origin in each entry's header, as "| ImportaCajas | 1
  // filas |" shows.
  t->OrigenConvertidor([] { return std::string("ImportaCajas"); });
  Ejecuta("CREATE TABLE cajas (Codigo TEXT PRIMARY KEY, Cuenta TEXT NOT NULL)");
  Ejecuta("INSERT INTO cajas VALUES ('A', '1')");
  // The repeated primary key makes this insert fail, so its entry carries "| error ".
  db.EjecutaConsultaSQL("INSERT INTO cajas VALUES ('A', '2')");
  // The lookup's query is traced as a recordset entry in the form ExisteEnTabla builds it.
  EXPECT_TRUE(db.ExisteEnTabla("cajas", "A", "Codigo"));
  std::string texto = Texto();  // the trace is complete before anything closes it
  EXPECT_NE(texto.find("| ImportaCajas | 1 filas |"), std::string::npos) << texto;
  // Each statement is followed by a line holding GO.
  EXPECT_NE(texto.find("INSERT INTO cajas VALUES ('A', '1')\nGO\n"), std::string::npos);
  EXPECT_NE(texto.find("| error "), std::string::npos) << texto;
  EXPECT_NE(texto.find("| recordset |"), std::string::npos) << texto;
  EXPECT_NE(texto.find("SELECT TOP 1  * FROM cajas WHERE LTRIM(RTRIM(Codigo)) ='A'\nGO"),
            std::string::npos)
      << texto;
}

// 500 runs of one prepared statement. The first run and the failed one are written in full, and
// the other 500 − 2 = 498 are only counted.
TEST_F(TrazaDB, LaSentenciaPreparadaRepetidaSeEscribeUnaVez) {
  Ejecuta("CREATE TABLE cajas (Codigo TEXT, Cuenta TEXT NOT NULL)");
  auto t = AbreTraza();
  {
    DB_Dll::Lote lote(db);
    EscritorPorClave escritor(db, "cajas", {"Codigo"}, {"Codigo", "Cuenta"});
    for (int i = 0; i < 500; ++i) {
      Valor clave[] = {Valor("K" + std::to_string(i))};
      // At i == 7 a NULL goes into the NOT NULL column Cuenta, so that run fails.
      std::optional<Valor> valores[] = {clave[0], Valor(i == 7 ? Valor() : Valor("c"))};
      escritor.Escribe(clave, valores);
    }
  }
  // The trace is detached and its last reference dropped before the file is read for the repeat
  // count.
  db.AsignaTraza(nullptr);
  t.reset();
  std::string texto = Texto();
  // A file under 4000 bytes proves the 500 runs were not each written out.
  EXPECT_LT(texto.size(), 4000u) << texto;
  EXPECT_NE(texto.find("'K0','c')"), std::string::npos) << texto;
  EXPECT_NE(texto.find("'K7',NULL)"), std::string::npos) << texto;  // the failed run, in full
  EXPECT_NE(texto.find("-- dialecto: SQLite"), std::string::npos);
  EXPECT_NE(texto.find("repetida 498 veces más"), std::string::npos) << texto;
}

// A braced password holding ";" is masked whole, braces included. An OLE DB "Password=" item is
// masked too, so "creto" appears nowhere.
TEST_F(TrazaDB, LaConexionSinContrasena) {
  auto t = AbreTraza();
  t->Conexion("DRIVER={FreeTDS};SERVER=srv;UID=sa;PWD={se;creto};");
  t->Conexion("PROVIDER=SQLOLEDB;Server=s;Password=secreto");
  std::string texto = Texto();
  EXPECT_EQ(texto.find("creto"), std::string::npos) << texto;
  EXPECT_NE(texto.find("SERVER=srv;UID=sa;PWD=****;"), std::string::npos) << texto;
}

// The folder does not exist, so Abre fails and the error names the path.
TEST(Traza, UnArchivoQueNoSePuedeCrearEsUnError) {
  DirectorioTemporal dir;
  std::string error;
  EXPECT_FALSE(Traza::Abre((dir / "no-existe" / "traza.sql").string(), error));
  EXPECT_NE(error.find("no-existe"), std::string::npos);
}

}  // namespace
}  // namespace orba::prueba
