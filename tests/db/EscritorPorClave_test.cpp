// The keyed writer: same rows as the updatable recordset for the same sequence of records.
#include "db/EscritorPorClave.h"

#include <gtest/gtest.h>

#include "BaseTemporal.h"
#include "db/sqlite/ConexionSQLite.h"

namespace orba::prueba {
namespace {

// One converter record: the key, the columns (Descripcion, Cuenta) it sets, whether the write
// must fail (Descripcion holds 8 characters at most; Cuenta may not be NULL), and the value it
// sets the key column to, if any.
struct Registro {
  std::optional<const char*> codigo;  // empty: a NULL key
  std::optional<Valor> descripcion, cuenta;
  bool falla;
  const char* codigoFijado = nullptr;
};

const Registro kRegistros[] = {
    {"A", Valor("Caja A"), Valor("111"), false, "A"},  // the key among the columns set
    {"B", Valor("D'Angelo"), Valor("222"), false, "B"},
    {"a", std::nullopt, Valor("999"), false},            // the same key in another letter case
    {"B", Valor("Caja B"), std::nullopt, false},         // a stored row keeps its account
    {"b", std::nullopt, std::nullopt, false},            // only the key of a stored row
    {"C", std::nullopt, std::nullopt, true},             // a new row without its account
    {"A", Valor("muy largo"), Valor("1"), true},         // nothing of it reaches the row
    {"D", Valor("muy largo"), Valor("1"), true},         // nor adds one
    {"B", Valor("Caja B2"), Valor(), true},              // the account set to NULL
    {std::nullopt, Valor("nulo 1"), Valor("1"), false},  // a NULL key finds no row...
    {std::nullopt, Valor("nulo 2"), Valor("2"), false},  // ...so each one adds its own
    {"'; DELETE FROM cajas; --", Valor("x"), Valor("3"), false},
    {"c", Valor("Caja C"), Valor("4"), false},
    {"C", Valor("Caja C2"), std::nullopt, false},  // the later record wins
    {"b", std::nullopt, Valor("5"), false, "E"},   // the row found gets another key
};

class Escritor : public BaseTemporal {
 protected:
  static constexpr const char* kCajas =
      "CREATE TABLE cajas (Codigo TEXT COLLATE NOCASE, Descripcion TEXT COLLATE NOCASE "
      "CONSTRAINT largo_Descripcion CHECK (length(Descripcion) <= 8), Cuenta TEXT COLLATE NOCASE "
      "NOT NULL";
  static constexpr const char* kEsperado =
      "?|nulo 1|1;?|nulo 2|2;'; DELETE FROM cajas; --|x|3;A|Caja A|999;c|Caja C2|4;E|Caja B|5";

  void EscribeRegistros(EscritorPorClave& escritor) {
    for (const auto& r : kRegistros) {
      Valor clave[] = {r.codigo ? Valor(*r.codigo) : Valor()};
      std::optional<Valor> valores[] = {
          r.codigoFijado ? std::optional(Valor(r.codigoFijado)) : std::nullopt, r.descripcion,
          r.cuenta};
      auto error = escritor.Escribe(clave, valores);
      ASSERT_EQ(error.has_value(), r.falla) << r.codigo.value_or("NULL");
      ASSERT_EQ(db.Errores().size(), r.falla ? 1u : 0u);
    }
  }
  std::string Tabla(const char* tabla = "V_TA_CAJAS") {
    return Uno(std::string("SELECT group_concat(IFNULL(Codigo, '?') || '|' || IFNULL(Descripcion, "
                           "'-') || '|' || IFNULL(Cuenta, '-'), ';') FROM (SELECT * FROM ") +
               tabla + " ORDER BY Codigo, Descripcion)");
  }
};

// The same table with a unique index on the key (one statement per record), with none, and
// with one comparing otherwise than the key lookup does (both the general way).
class EscritorSegunIndice : public Escritor, public ::testing::WithParamInterface<const char*> {};

TEST_P(EscritorSegunIndice, MismoEfectoQueElRecordsetActualizable) {
  Ejecuta(std::string(kCajas) + GetParam() + ")");
  {
    DB_Dll::Lote lote(db);
    EscritorPorClave escritor(db, "cajas", {"Codigo"}, {"Codigo", "Descripcion", "Cuenta"});
    EscribeRegistros(escritor);
  }
  std::string conEscritor = Tabla("cajas");
  Ejecuta("DELETE FROM cajas");

  for (const auto& r : kRegistros) {
    Valor codigo = r.codigo ? Valor(*r.codigo) : Valor();
    Recordset rs;
    ASSERT_TRUE(
        !db.ExisteEnTabla("cajas", "", "", &rs, 8, "Codigo = " + db.SQLValue(codigo, "'"), false) ||
        rs.Abierto());
    if (rs.Eof()) {
      rs.AddNew();
      rs.Asigna("Codigo", codigo);
    }
    if (r.codigoFijado) rs.Asigna("Codigo", r.codigoFijado);
    if (r.descripcion) rs.Asigna("Descripcion", *r.descripcion);
    if (r.cuenta) rs.Asigna("Cuenta", *r.cuenta);
    ASSERT_EQ(rs.Update(), !r.falla) << r.codigo.value_or("NULL");
  }
  EXPECT_EQ(Tabla("cajas"), conEscritor);
  EXPECT_EQ(conEscritor, kEsperado);
}

INSTANTIATE_TEST_SUITE_P(Indices, EscritorSegunIndice,
                         ::testing::Values(", UNIQUE (Codigo)", "",
                                           ", UNIQUE (Codigo COLLATE BINARY)"));

// A long stretch of keys already written makes the writer lead with the combined insert-or-update
// for a while: the same records still leave the same rows.
TEST_F(Escritor, TrasMuchasClavesRepetidasElMismoEfecto) {
  Ejecuta(std::string(kCajas) + ", UNIQUE (Codigo))");
  DB_Dll::Lote lote(db);
  EscritorPorClave escritor(db, "cajas", {"Codigo"}, {"Codigo", "Descripcion", "Cuenta"});
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    for (int i = 0; i < 200; ++i) {
      Valor clave[] = {Valor("k" + std::to_string(i))};
      std::optional<Valor> valores[] = {std::nullopt, Valor("v" + std::to_string(vuelta)),
                                        Valor("1")};
      ASSERT_FALSE(escritor.Escribe(clave, valores).has_value());
    }
  }
  EscribeRegistros(escritor);
  EXPECT_EQ(Uno("SELECT count(*) || ' ' || min(Descripcion) FROM cajas WHERE Codigo LIKE 'k%'"),
            "200 v1");
  Ejecuta("DELETE FROM cajas WHERE Codigo LIKE 'k%'");
  EXPECT_EQ(Tabla("cajas"), kEsperado);
}

// A converted row written where it holds its values: each column takes the value at its
// position, a negative position or an empty value leaves the column as it is.
TEST_F(Escritor, ValoresTomadosDeLaFilaPorPosicion) {
  Ejecuta(std::string(kCajas) + ", UNIQUE (Codigo))");
  EscritorPorClave escritor(db, "cajas", {"Codigo"}, {"Codigo", "Descripcion", "Cuenta"});
  Valor clave[] = {Valor("X")};
  std::optional<Valor> fila[] = {Valor("Caja X"), Valor("9"), std::nullopt};
  const int todas[] = {-1, 0, 1};
  ASSERT_FALSE(escritor.Escribe(clave, fila, todas).has_value());
  const int sinDescripcion[] = {-1, 2, 0};
  ASSERT_FALSE(escritor.Escribe(clave, fila, sinDescripcion).has_value());
  EXPECT_EQ(Tabla("cajas"), "X|Caja X|Caja X");
  const int fuera[] = {-1, 3, 1};
  EXPECT_TRUE(escritor.Escribe(clave, fila, fuera).has_value());
  EXPECT_EQ(Tabla("cajas"), "X|Caja X|Caja X");
}

// Which tables let a record be written in one statement: a full unique index on exactly the
// key, comparing as the key lookup does, on a table without triggers.
TEST_F(Escritor, IndiceUnicoQueCubreLaClave) {
  Ejecuta("CREATE TABLE t_binaria (k TEXT COLLATE NOCASE, v TEXT, UNIQUE (k COLLATE BINARY))");
  Ejecuta("CREATE TABLE t_parcial (k TEXT, v TEXT)");
  Ejecuta("CREATE UNIQUE INDEX i_parcial ON t_parcial (k) WHERE k > 'a'");
  Ejecuta("CREATE TABLE t_expresion (k TEXT, v TEXT)");
  Ejecuta("CREATE UNIQUE INDEX i_expresion ON t_expresion (lower(k))");
  Ejecuta("CREATE TABLE t_disparador (k TEXT UNIQUE, v TEXT)");
  Ejecuta("CREATE TABLE t_reemplaza (k TEXT UNIQUE ON CONFLICT REPLACE, v TEXT)");
  Ejecuta("CREATE TABLE t_indice (k TEXT, j INTEGER, v TEXT)");
  Ejecuta("CREATE UNIQUE INDEX i_indice ON t_indice (j, k)");
  struct Caso {
    const char* tabla;
    std::vector<std::string> claves;
    bool unica;
  } casos[] = {
      {"V_TA_CAJAS", {"codigo"}, true},
      {"p_ma_legajos", {"Legajo", "IDEmpresa"}, true},
      {"p_ma_legajos", {"Legajo"}, false},
      {"p_ma_legajos", {"IDEmpresa", "Legajo", "Apellido"}, false},
      {"p_ma_legajos", {"Legajo", "Legajo"}, false},
      {"SS_V_TA_CAJAS", {"Codigo"}, false},  // a view
      {"AUX_SUBDIARIOS", {"Usuario", "Periodo"}, false},
      {"t_binaria", {"k"}, false},
      {"t_parcial", {"k"}, false},
      {"t_expresion", {"k"}, false},
      {"t_disparador", {"k"}, false},
      {"t_reemplaza", {"k"}, false},
      {"t_indice", {"K", "J"}, true},
      {"no_existe", {"k"}, false},
  };
  auto* con = dynamic_cast<sqlite::ConexionSQLite*>(db.gCnn.get());
  ASSERT_NE(con, nullptr);
  ASSERT_EQ(
      sqlite3_exec(con->Db(), "CREATE TRIGGER d_t AFTER INSERT ON t_disparador BEGIN SELECT 1; END",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  for (const auto& c : casos) EXPECT_EQ(con->ClaveUnica(c.tabla, c.claves), c.unica) << c.tabla;
}

TEST_F(Escritor, UnaFallaDevuelveElErrorYNoGuardaNada) {
  EscritorPorClave escritor(db, "MA_BIENES", {"CODIGO"}, {"DESCRIPCION"});
  Valor clave[] = {Valor()};  // CODIGO may not be NULL
  std::optional<Valor> valores[] = {Valor("sin codigo")};
  auto error = escritor.Escribe(clave, valores);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->numero, kErrRestriccion);
  EXPECT_EQ(db.Errores().size(), 1u);
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM MA_BIENES"), "0");

  Valor bueno[] = {Valor(int64_t{4})};
  EXPECT_FALSE(escritor.Escribe(bueno, valores).has_value());
  EXPECT_TRUE(db.Errores().empty());
}

TEST_F(Escritor, ClaveCompuestaYSoloLaPrimeraFilaHallada) {
  EscritorPorClave escritor(db, "AUX_SUBDIARIOS", {"Usuario", "Periodo"}, {"Concepto"});
  Ejecuta("INSERT INTO AUX_SUBDIARIOS (Usuario, Periodo, Concepto) VALUES ('ana', 2003, 'uno')");
  Ejecuta("INSERT INTO AUX_SUBDIARIOS (Usuario, Periodo, Concepto) VALUES ('ana', 2003, 'dos')");
  Valor clave[] = {Valor("ANA"), Valor(int64_t{2003})};
  std::optional<Valor> valores[] = {Valor("nuevo")};
  ASSERT_FALSE(escritor.Escribe(clave, valores).has_value());
  EXPECT_EQ(Uno("SELECT group_concat(Concepto, ',') FROM (SELECT Concepto FROM AUX_SUBDIARIOS "
                "ORDER BY rowid)"),
            "nuevo,dos");
}

}  // namespace
}  // namespace orba::prueba
