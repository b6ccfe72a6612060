/*
 * Builds or upgrades the target schema in an SQLite file. AplicaEsquema runs everything in one
 * transaction: it applies each embedded schema file, then compares each table with an in-memory
 * model built from the same files and adds the missing columns, then regenerates the INSTEAD OF
 * triggers of the SS_ views from their tables' current columns. Any failing step rolls the whole
 * pass back.
 */
#include "db/sqlite/EsquemaSQLite.h"

#include <fmt/format.h>

#include <vector>

#include "db/Esquema.h"
#include "db/LexicoSQL.h"
#include "db/sqlite/BaseSQLite.h"
#include "util/Texto.h"
#include "util/Utilidades.h"

namespace orba::sqlite {

namespace {

struct ColumnaTabla {
  std::string nombre, tipo, porDefecto;
  bool noNulo = false;
};

// Gives the name, declared type, default expression text and NOT NULL flag of each column. The
// list is empty when preparing fails or the table does not exist.
std::vector<ColumnaTabla> ColumnasDe(sqlite3* db, const std::string& tabla) {
  std::vector<ColumnaTabla> r;
  std::optional<ErrorDB> e;
  Stmt s = Prepara(db, "SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(?)", e);
  if (!s) return r;
  Vincula(s.get(), 1, Valor(tabla));
  while (sqlite3_step(s.get()) == SQLITE_ROW) {
    r.push_back({Lee(s.get(), 0).Texto(), Lee(s.get(), 1).Texto(), Lee(s.get(), 3).Texto(),
                 sqlite3_column_int(s.get(), 2) != 0});
  }
  return r;
}

// Keeps only the first column of each row; a statement that fails to prepare gives an empty list.
std::vector<std::string> Nombres(sqlite3* db, const char* sql) {
  std::vector<std::string> r;
  std::optional<ErrorDB> e;
  Stmt s = Prepara(db, sql, e);
  while (s && sqlite3_step(s.get()) == SQLITE_ROW) r.push_back(Lee(s.get(), 0).Texto());
  return r;
}

std::optional<ErrorDB> Exec(sqlite3* db, const std::string& sql, std::string_view donde) {
  char* msg = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg);
  if (rc == SQLITE_OK) return std::nullopt;
  ErrorDB e = Error(db, rc);
  // The engine's own message is preferred over the one Error built, prefixed with `donde` (a
  // schema file, table or view name).
  e.descripcion = fmt::format("{}: {}", donde, msg ? msg : e.descripcion);
  sqlite3_free(msg);
  return e;
}

std::optional<ErrorDB> AplicaArchivos(sqlite3* db) {
  for (const ArchivoEsquema& a : EsquemaEmbebido()) {
    if (auto e = Exec(db, std::string(a.sql), a.nombre)) return e;
  }
  return std::nullopt;
}

// An empty declared type counts as text, as does any type containing CHAR, TEXT or CLOB, so
// VARCHAR(20) is text through CHAR.
bool EsTexto(const std::string& tipo) {
  std::string t = MayusculasAscii(tipo);
  return t.empty() || t.find("CHAR") != std::string::npos || t.find("TEXT") != std::string::npos ||
         t.find("CLOB") != std::string::npos;
}

// Columns the schema has and an older file lacks are added (text columns without regard to
// letter case, as every text column of the schema).
std::optional<ErrorDB> CompletaColumnas(sqlite3* db) {
  sqlite3* modelo = nullptr;
  sqlite3_open(":memory:", &modelo);
  std::optional<ErrorDB> e = AplicaArchivos(modelo);
  auto tablas = Nombres(modelo, "SELECT name FROM sqlite_master WHERE type = 'table'");
  for (size_t i = 0; !e && i < tablas.size(); ++i) {
    auto existentes = ColumnasDe(db, tablas[i]);
    for (const ColumnaTabla& c : ColumnasDe(modelo, tablas[i])) {
      bool esta = false;
      for (const auto& x : existentes) esta = esta || IgualesSinCaso(x.nombre, c.nombre);
      if (esta) continue;
      std::string sql =
          fmt::format("ALTER TABLE [{}] ADD COLUMN [{}] {}", tablas[i], c.nombre, c.tipo);
      if (EsTexto(c.tipo)) sql += " COLLATE NOCASE";
      // SQLite refuses ADD COLUMN ... NOT NULL without a non-null default, so NOT NULL is written
      // only together with a default; a NOT NULL column that has no default is added nullable.
      if (!c.porDefecto.empty())
        sql += (c.noNulo ? " NOT NULL DEFAULT " : " DEFAULT ") + c.porDefecto;
      if ((e = Exec(db, sql, tablas[i]))) break;
    }
  }
  sqlite3_close(modelo);
  return e;
}

// The table is the first significant token after the first FROM. When that token is not an
// identifier (a subquery, for instance) the result is "", and RehaceSinonimos skips that view.
std::string TablaDeVista(const std::string& sql) {
  std::vector<Token> t = Tokeniza(sql);
  for (size_t i = 0; i < t.size(); ++i) {
    if (!t[i].Es("FROM")) continue;
    for (size_t j = i + 1; j < t.size(); ++j)
      if (t[j].Significativo()) return t[j].EsIdentificador() ? t[j].Identificador() : "";
  }
  return "";
}

}  // namespace

std::optional<ErrorDB> CreaDisparadoresSinonimo(sqlite3* db, const std::string& vista,
                                                const std::string& tabla) {
  auto cols = ColumnasDe(db, tabla);
  // No columns means the table is missing: nothing is created, and this is not an error.
  if (cols.empty()) return std::nullopt;
  std::string lista, nuevos, asigna, viejos;
  for (size_t i = 0; i < cols.size(); ++i) {
    const auto& c = cols[i];
    std::string sep = i ? "," : "";
    lista += sep + "[" + c.nombre + "]";
    nuevos +=
        sep + (c.porDefecto.empty() ? "NEW.[" + c.nombre + "]"
                                    : "COALESCE(NEW.[" + c.nombre + "]," + c.porDefecto + ")");
    asigna += sep + "[" + c.nombre + "]=NEW.[" + c.nombre + "]";
    // IS treats Nulls as equal, and COLLATE BINARY stops NOCASE columns from matching a row that
    // differs only in letter case. The first such row (LIMIT 1) is the one updated or deleted.
    viejos += (i ? " AND [" : "[") + c.nombre + "] IS OLD.[" + c.nombre + "] COLLATE BINARY";
  }
  std::string fila = fmt::format("(SELECT rowid FROM [{}] WHERE {} LIMIT 1)", tabla, viejos);
  std::string sql = fmt::format(
      "DROP TRIGGER IF EXISTS [{0}_ins]; DROP TRIGGER IF EXISTS [{0}_upd]; "
      "DROP TRIGGER IF EXISTS [{0}_del];\n"
      "CREATE TRIGGER [{0}_ins] INSTEAD OF INSERT ON [{0}] BEGIN "
      "INSERT INTO [{1}] ({2}) VALUES ({3}); END;\n"
      "CREATE TRIGGER [{0}_upd] INSTEAD OF UPDATE ON [{0}] BEGIN "
      "UPDATE [{1}] SET {4} WHERE rowid = {5}; END;\n"
      "CREATE TRIGGER [{0}_del] INSTEAD OF DELETE ON [{0}] BEGIN "
      "DELETE FROM [{1}] WHERE rowid = {5}; END;",
      vista, tabla, lista, nuevos, asigna, fila);
  return Exec(db, sql, vista);
}

std::optional<ErrorDB> RehaceSinonimos(sqlite3* db) {
  std::optional<ErrorDB> e;
  Stmt s = Prepara(db,
                   "SELECT name, sql FROM sqlite_master WHERE type = 'view' AND "
                   "name LIKE 'SS\\_%' ESCAPE '\\'",
                   e);
  std::vector<std::pair<std::string, std::string>> vistas;
  while (s && sqlite3_step(s.get()) == SQLITE_ROW)
    vistas.emplace_back(Lee(s.get(), 0).Texto(), TablaDeVista(Lee(s.get(), 1).Texto()));
  // All names are collected and the statement released before any trigger is dropped or created,
  // so sqlite_master is never changed while it is being read.
  s.reset();
  for (const auto& [vista, tabla] : vistas) {
    if (tabla.empty()) continue;
    if ((e = CreaDisparadoresSinonimo(db, vista, tabla))) return e;
  }
  return e;
}

std::optional<ErrorDB> AplicaEsquema(sqlite3* db) {
  if (auto e = Exec(db, "BEGIN", "esquema")) return e;
  std::optional<ErrorDB> e = AplicaArchivos(db);
  if (!e) e = CompletaColumnas(db);
  if (!e) e = RehaceSinonimos(db);
  // The result of COMMIT or ROLLBACK is not checked; the error returned is that of the first
  // failing step.
  Exec(db, e ? "ROLLBACK" : "COMMIT", "esquema");
  return e;
}

std::optional<ErrorDB> RegistraAdministrador(sqlite3* db, const std::string& usuario) {
  // A blank name registers nobody and is not an error.
  if (Utilidades::Trim(usuario).empty()) return std::nullopt;
  std::optional<ErrorDB> e;
  // ?1 appears twice, so one bound name serves both the insert and the existence check; an
  // existing name leaves the table unchanged.
  Stmt s = Prepara(db,
                   "INSERT INTO ta_usuarios (Nombre, Administrador) SELECT ?1, 1 "
                   "WHERE NOT EXISTS (SELECT 1 FROM ta_usuarios WHERE Nombre = ?1)",
                   e);
  if (!s) return e;
  Vincula(s.get(), 1, Valor(Utilidades::Trim(usuario)));
  int rc = sqlite3_step(s.get());
  if (rc != SQLITE_DONE) return Error(db, rc);
  return std::nullopt;
}

}  // namespace orba::sqlite
