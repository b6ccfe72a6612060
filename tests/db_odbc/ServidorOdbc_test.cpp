// The ODBC backend's SQL Server branches, against the simulated server: the session it pins,
// statements and their row counts, a dropped connection, the server's diagnostics.
#include <gtest/gtest.h>

#include "ServidorSimulado.h"
#include "commercial/Importar.h"
#include "corrida/Contexto.h"
#include "corrida/Informe.h"
#include "db/EscritorPorClave.h"
#include "db/Recordset.h"

namespace orba::prueba {
namespace {

class ServidorOdbcTest : public BaseServidor {};

TEST_F(ServidorOdbcTest, LaSesionQuedaFijadaAlConectar) {
  ASSERT_EQ(con->Dialecto_(), odbc::Dialecto::SqlServer);
  for (const char* s : {"SET XACT_ABORT OFF", "SET NOCOUNT OFF", "SET DATEFORMAT dmy"})
    EXPECT_EQ(sim.Cuenta(s), 1) << s;
  EXPECT_FALSE(sim.nocount);
}

// A login whose user options set NOCOUNT: after an update the count must still be known, or the
// keyed writer adds a second row with the same key.
TEST_F(ServidorOdbcTest, ElEscritorPorClaveNoDuplicaConNocountDelServidor) {
  Ejecuta("CREATE TABLE prueba_k (codigo TEXT, nombre TEXT)");
  EscritorPorClave escritor(db, "prueba_k", {"codigo"}, {"nombre"});
  for (const char* nombre : {"uno", "UNO"}) {
    const Valor clave[] = {Valor("1")};
    const std::optional<Valor> valores[] = {Valor(nombre)};
    auto error = escritor.Escribe(clave, valores);
    ASSERT_FALSE(error) << error->descripcion;
  }
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM prueba_k"), "1");
  EXPECT_EQ(Uno("SELECT nombre FROM prueba_k"), "UNO");
  // a session where NOCOUNT came back on: the record fails instead of doubling the row
  sim.nocount = true;
  const Valor clave[] = {Valor("1")};
  const std::optional<Valor> valores[] = {Valor("otro")};
  EXPECT_TRUE(escritor.Escribe(clave, valores));
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM prueba_k"), "1");
}

TEST_F(ServidorOdbcTest, UnaConexionCaidaTerminaLaSentenciaConSuMotivo) {
  Ejecuta("CREATE TABLE prueba_c (a INTEGER)");
  sim.CortaConexion();
  int64_t n = 0;
  EXPECT_FALSE(con->Ejecuta("INSERT INTO prueba_c VALUES (1)", n));
  EXPECT_LE(sim.llamadas["MoreResults"], 2);
  ASSERT_FALSE(con->Errores().empty());
  EXPECT_LE(con->Errores().size(), 2u);
  EXPECT_EQ(con->Errores().front().estadoSql, "08S01");
}

TEST_F(ServidorOdbcTest, CadaSentenciaCuentaSusPropiasFilas) {
  Ejecuta("CREATE TABLE prueba_f (a INTEGER)");
  Ejecuta("INSERT INTO prueba_f VALUES (1)");
  int64_t n = 0;
  // a trigger that changes 5 rows reports them first, as a result of its own
  sim.filasDisparador = 5;
  EXPECT_TRUE(con->Ejecuta("INSERT INTO prueba_f VALUES (2)", n));
  EXPECT_EQ(n, 1);
  // a first statement that changes nothing answers SQL_NO_DATA: the rest is still read
  sim.sinDatosSiNoCambia = true;
  EXPECT_TRUE(
      con->Ejecuta("UPDATE prueba_f SET a = 0 WHERE a = 99\nINSERT INTO prueba_f VALUES (3)", n));
  EXPECT_EQ(n, 1);
  EXPECT_EQ(Uno("SELECT SUM(a) FROM prueba_f"), "6");
  // the keyed writer's update of a row whose trigger changes nothing: the update's own count
  Ejecuta("CREATE TABLE prueba_g (codigo TEXT, nombre TEXT)");
  EscritorPorClave porClave(db, "prueba_g", {"codigo"}, {"nombre"});
  for (const char* nombre : {"uno", "dos"}) {
    const Valor clave[] = {Valor("1")};
    const std::optional<Valor> valores[] = {Valor(nombre)};
    sim.filasDisparador = 0;
    auto error = porClave.Escribe(clave, valores);
    ASSERT_FALSE(error) << error->descripcion;
  }
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM prueba_g"), "1");
}

// Each statement is prepared once and each parameter bound once (a driver may prepare again on
// every binding), declared with its column's type: a varchar key bound as nvarchar makes the
// server convert the column and scan the table.
TEST_F(ServidorOdbcTest, ParametrosVinculadosUnaVezConElTipoDeSuColumna) {
  Ejecuta("CREATE TABLE prueba_v (codigo VARCHAR(4), nombre VARCHAR(30), cantidad INTEGER)");
  Ejecuta("CREATE INDEX prueba_v_codigo ON prueba_v (codigo)");
  EscritorPorClave escritor(db, "prueba_v", {"codigo"}, {"nombre", "cantidad"});
  sim.llamadas.clear();
  for (int i = 0; i < 40; ++i) {
    const Valor clave[] = {Valor(std::to_string(i % 20))};  // half of them updates
    const std::optional<Valor> valores[] = {Valor(std::string(i % 7 + 1, 'x')), Valor(int64_t{i})};
    auto error = escritor.Escribe(clave, valores);
    ASSERT_FALSE(error) << error->descripcion;
  }
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM prueba_v"), "20");
  EXPECT_EQ(sim.llamadas["Prepare"], 3);        // the keys read once, the update, the insert
  EXPECT_EQ(sim.llamadas["BindParameter"], 6);  // three parameters each
  bool visto = false;
  for (const auto& [sql, parametros] : sim.vinculos) {
    if (sql.rfind("INSERT", 0) != 0) continue;
    visto = true;
    ASSERT_EQ(parametros.size(), 3u) << sql;
    EXPECT_EQ(parametros.at(1).tipoSql, SQL_VARCHAR) << sql;
    EXPECT_EQ(parametros.at(1).tamano, 4u) << sql;
    EXPECT_EQ(parametros.at(2).tamano, 30u) << sql;  // not each value's own length
    EXPECT_EQ(parametros.at(3).tipoSql, SQL_INTEGER) << sql;
  }
  EXPECT_TRUE(visto);
}

// An updatable recordset's new row on the server: no OUTPUT clause (refused on any table with a
// trigger, and its rows come back even when the insert fails), the stored row read back by its
// key, defaults included.
TEST_F(ServidorOdbcTest, FilaNuevaDeRecordsetSinOutputReleidaPorSuClave) {
  Ejecuta("CREATE TABLE prueba_o (codigo TEXT PRIMARY KEY, nombre TEXT, estado TEXT DEFAULT 'A')");
  std::string sql = "SELECT * FROM prueba_o";
  Recordset rs;
  db.AbrirRecordset(sql, rs, kKeyset, kOptimistic);
  ASSERT_TRUE(rs.Abierto());
  rs.AddNew();
  rs.Asigna("codigo", Valor("1"));
  rs.Asigna("nombre", Valor("uno"));
  ASSERT_TRUE(rs.Update()) << db.Errores().front().descripcion;
  EXPECT_EQ(rs.Campo("estado").Texto(), "A");
  EXPECT_EQ(sim.Cuenta("OUTPUT"), 0);
  // an insert the server refuses is a failed update, whatever came before
  rs.AddNew();
  rs.Asigna("codigo", Valor("2"));
  sim.FallaEjecucion(1, {"23000", 547, "Conflicto de la instrucción INSERT con la restricción"},
                     false);
  EXPECT_FALSE(rs.Update());
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM prueba_o"), "1");
}

// A text literal without N is read in the database's code page: a character outside it is
// stored as "?" even in a Unicode column.
TEST_F(ServidorOdbcTest, LosTextosGuardadosVanComoLiteralesUnicode) {
  EscribeArchivo(dir / "lista.txt",
                 "MAY,Pe\xA4"
                 "a\xCD,12.5\r\n");  // CP850: "Peña═"
  ProgresoNulo progreso;
  Informe informe;
  Contexto ctx{db, operador, progreso, informe};
  EXPECT_EQ(comercial::ImportaPrecios(ctx, (dir / "lista.txt").string()), 0);
  EXPECT_EQ(sim.Cuenta("N'" + std::string(20, ' ') + "Peña═'"), 1);  // right-aligned in 25
  EXPECT_EQ(Uno("SELECT TRIM(IdArticulo) FROM v_ma_precios"), "Peña═");
}

// A key no index covers: the report says so, the keys stored are read once, and a record whose
// key is surely new is inserted without a lookup (each one would read the whole table).
TEST_F(ServidorOdbcTest, SinIndiceSobreLaClaveLasClavesSeLeenUnaVez) {
  Ejecuta("CREATE TABLE prueba_i (empresa TEXT, codigo TEXT COLLATE NOCASE, nombre TEXT)");
  Ejecuta("CREATE INDEX prueba_i_empresa ON prueba_i (empresa)");  // covers only part of it
  Ejecuta("INSERT INTO prueba_i VALUES ('1', 'Peña', 'antes')");
  EscritorPorClave escritor(db, "prueba_i", {"empresa", "codigo"}, {"nombre"});
  auto escribe = [&](const char* codigo, const char* nombre) {
    const Valor clave[] = {Valor("1"), Valor(codigo)};
    const std::optional<Valor> valores[] = {Valor(nombre)};
    auto error = escritor.Escribe(clave, valores);
    ASSERT_FALSE(error) << error->descripcion;
  };
  for (const char* codigo : {"a", "b", "c"}) escribe(codigo, "nuevo");
  EXPECT_EQ(sim.Ejecuciones("UPDATE"), 0);
  // keys that may be the same for the server are looked up (letter case, trailing blanks,
  // letters outside ASCII), never inserted blindly
  escribe("A", "otro");
  escribe("PEÑA  ", "después");
  EXPECT_EQ(sim.Ejecuciones("UPDATE"), 2);
  EXPECT_EQ(Uno("SELECT nombre FROM prueba_i WHERE codigo = 'a'"), "otro");
  // a row written by a statement of the system: its keys are read again
  Ejecuta("INSERT INTO prueba_i VALUES ('1', 'd', 'texto')");
  escribe("d", "por clave");
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM prueba_i WHERE codigo = 'd'"), "1");
  EXPECT_EQ(Uno("SELECT nombre FROM prueba_i WHERE codigo = 'd'"), "por clave");
  EXPECT_EQ(sim.Cuenta("SELECT [empresa],[codigo] FROM [prueba_i]"), 2);
  std::vector<std::string> avisos = db.TomaAvisos();
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_NE(avisos[0].find("prueba_i"), std::string::npos);
}

// Round trips per 1,000 new rows of the keyed writer outside a converter (no batches), counted
// at the driver calls: never more than a lookup and an insert per row; the insert alone once the
// keys were read (where no index finds them, and where rows may go in batches).
TEST_F(ServidorOdbcTest, IdasYVueltasPorMilFilas) {
  struct Caso {
    const char* indice;
    uint64_t maximo;
  };
  const Caso casos[] = {{"CREATE INDEX prueba_m_codigo ON prueba_m (codigo)", 2000 + 5},
                        {"", 1000 + 5}};
  for (const auto& c : casos) {
    Ejecuta("CREATE TABLE prueba_m (codigo TEXT, nombre TEXT)");
    if (*c.indice) Ejecuta(c.indice);
    {
      EscritorPorClave escritor(db, "prueba_m", {"codigo"}, {"nombre"});
      uint64_t antes = sim.IdasYVueltas();
      for (int i = 0; i < 1000; ++i) {
        const Valor clave[] = {Valor(std::to_string(i))};
        const std::optional<Valor> valores[] = {Valor("x")};
        ASSERT_FALSE(escritor.Escribe(clave, valores));
      }
      EXPECT_LE(sim.IdasYVueltas() - antes, c.maximo) << c.indice;
    }
    Ejecuta("DROP TABLE prueba_m");
  }
}

// A login that is not an administrator may only have rights on the synonyms: the keyed writer
// names the table as the recordset would.
TEST_F(ServidorOdbcTest, ElEscritorPorClaveEscribeElSinonimoSiNoEsAdministrador) {
  // the synonym stands alone here: a table of its own that the login may write
  Ejecuta("DROP VIEW SS_MA_CUENTAS");
  Ejecuta("CREATE TABLE SS_MA_CUENTAS (Codigo TEXT, Descripcion TEXT)");
  db.gEsAdmin = false;
  EscritorPorClave escritor(db, "MA_CUENTAS", {"Codigo"}, {"Descripcion"});
  const Valor clave[] = {Valor("1.1")};
  const std::optional<Valor> valores[] = {Valor("Caja")};
  auto error = escritor.Escribe(clave, valores);
  ASSERT_FALSE(error) << error->descripcion;
  EXPECT_EQ(Uno("SELECT Descripcion FROM @Admin_SS_MA_CUENTAS"), "Caja");
  EXPECT_EQ(sim.Cuenta("[MA_CUENTAS]"), 0);
}

// The server's truncation errors, whatever the language of their text.
TEST_F(ServidorOdbcTest, ElTruncadoSeReconocePorSuNumeroNativo) {
  Ejecuta("CREATE TABLE prueba_t (a TEXT)");
  struct Caso {
    Diagnostico diagnostico;
    long nativo;
  };
  const Caso casos[] = {
      {{"42000", 2628,
        "Los datos de cadena o binarios se truncarían en la tabla 'EMPRESA.dbo.prueba_t', "
        "columna 'a'. Valor truncado: 'abc'."},
       kNativoTruncado},
      {{"HY000", 8152, "Los datos de cadena o binarios se truncarían."}, kNativoTruncado},
      {{"23000", 2627, "Infracción de la restricción PRIMARY KEY 'PK_prueba_t'."}, 2627},
  };
  for (const auto& c : casos) {
    sim.FallaEjecucion(1, c.diagnostico, false);
    int64_t n = 0;
    EXPECT_FALSE(con->Ejecuta("INSERT INTO prueba_t VALUES ('abcdef')", n));
    ASSERT_FALSE(con->Errores().empty()) << c.diagnostico.texto;
    EXPECT_EQ(con->Errores().front().nativo, c.nativo) << c.diagnostico.texto;
  }
}

}  // namespace
}  // namespace orba::prueba
