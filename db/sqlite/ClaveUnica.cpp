// The keyed writer's single-statement path: when a unique index covers exactly the key, a
// record is one INSERT ... ON CONFLICT DO UPDATE instead of an UPDATE followed by an INSERT.
#include <algorithm>

#include "db/sqlite/AlmacenSQLite.h"
#include "db/sqlite/BaseSQLite.h"
#include "db/sqlite/ConexionSQLite.h"
#include "util/Texto.h"

namespace orba::sqlite {

namespace {

// Rows of a query with one text parameter, first column as text.
std::vector<std::string> Textos(sqlite3* db, const char* sql, const std::string& parametro) {
  // If preparing fails, the list is empty, which callers read as nothing found.
  std::vector<std::string> r;
  std::optional<ErrorDB> e;
  Stmt s = Prepara(db, sql, e);
  if (!s) return r;
  sqlite3_bind_text(s.get(), 1, parametro.c_str(), -1, SQLITE_TRANSIENT);
  // Reading stops at the first step that is not a row, so an error partway through simply ends the
  // list early.
  while (sqlite3_step(s.get()) == SQLITE_ROW) {
    auto p = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    r.emplace_back(p ? p : "");
  }
  return r;
}

// The collation "[columna]=?" compares with: the one the column declares (BINARY by default).
std::string Intercalacion(sqlite3* db, const std::string& tabla, const std::string& columna) {
  const char* coll = nullptr;
  // When the table or column is unknown, the empty string is returned. No index collation matches
  // it, so CubreLaClave refuses the index.
  if (sqlite3_table_column_metadata(db, "main", tabla.c_str(), columna.c_str(), nullptr, &coll,
                                    nullptr, nullptr, nullptr) != SQLITE_OK)
    return "";
  // A column with no COLLATE clause compares with BINARY.
  return coll ? coll : "BINARY";
}

// True when the key columns of `indice` are exactly `claves`, each with its column's collation.
bool CubreLaClave(sqlite3* db, const std::string& tabla, const std::string& indice,
                  const std::vector<std::string>& claves) {
  std::optional<ErrorDB> e;
  Stmt s = Prepara(db, "SELECT cid, name, coll FROM pragma_index_xinfo(?) WHERE key = 1", e);
  if (!s) return false;
  sqlite3_bind_text(s.get(), 1, indice.c_str(), -1, SQLITE_TRANSIENT);
  // cubierta marks the key names already matched, so an index naming a column twice, or a column
  // outside the key, fails.
  std::vector<bool> cubierta(claves.size());
  size_t columnas = 0;
  while (sqlite3_step(s.get()) == SQLITE_ROW) {
    ++columnas;
    if (sqlite3_column_int(s.get(), 0) < 0) return false;  // an expression or the rowid
    std::string nombre = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
    std::string coll = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 2));
    auto k = std::find_if(claves.begin(), claves.end(),
                          [&](const std::string& c) { return IgualesSinCaso(c, nombre); });
    if (k == claves.end() || cubierta[k - claves.begin()]) return false;
    // An index collating differently from the column, such as NOCASE on a BINARY column, would
    // take as conflicts rows that [columna]=? tells apart, so it is not used.
    if (!IgualesSinCaso(coll, Intercalacion(db, tabla, nombre))) return false;
    cubierta[k - claves.begin()] = true;
  }
  // Each index column matched a distinct key name, so equal counts mean equal sets. For example,
  // key (A,B) is covered by index (b,a) but not by index (A,B,C).
  return columnas == claves.size();
}

}  // namespace

// Values are bound in the order clavesInsert then columnas; ON CONFLICT names claves. Example:
// tabla T, claves and clavesInsert {K}, columnas {V} gives INSERT INTO [T] ([K],[V]) VALUES (?,?)
// ON CONFLICT ([K]) DO UPDATE SET [V]=excluded.[V]. With no columnas, an empty SET list is avoided
// by DO NOTHING.
std::string ConexionSQLite::SqlInsertaOActualiza(const std::string& tabla,
                                                 const std::vector<std::string>& claves,
                                                 const std::vector<std::string>& clavesInsert,
                                                 const std::vector<std::string>& columnas) {
  std::string cols, marcas, conflicto, set;
  auto agrega = [](std::string& lista, const std::string& elemento) {
    if (!lista.empty()) lista += ',';
    lista += elemento;
  };
  for (const auto& c : clavesInsert) {
    agrega(cols, Corchetes(c));
    agrega(marcas, "?");
  }
  for (const auto& c : claves) agrega(conflicto, Corchetes(c));
  for (const auto& c : columnas) {
    agrega(cols, Corchetes(c));
    agrega(marcas, "?");
    // excluded.[c] is the value the insert carried, so an existing row takes the record's new
    // values.
    agrega(set, Corchetes(c) + "=excluded." + Corchetes(c));
  }
  return "INSERT INTO " + Corchetes(tabla) + " (" + cols + ") VALUES (" + marcas +
         ") ON CONFLICT (" + conflicto + ") DO " + (set.empty() ? "NOTHING" : "UPDATE SET " + set);
}

bool ConexionSQLite::ClaveUnica(const std::string& tabla,
                                const std::vector<std::string>& claves) const {
  // An empty key cannot name a conflict target.
  if (claves.empty()) return false;
  auto definicion = Textos(
      db_, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", tabla);
  // The table must be found exactly once by name, ignoring case. A definition carrying its own ON
  // CONFLICT clause keeps the two-statement path, because that clause changes how conflicts are
  // resolved.
  if (definicion.size() != 1 || ContieneSinCaso(definicion[0], "ON CONFLICT")) return false;
  // A table with any trigger also keeps the UPDATE-then-INSERT path.
  if (!Textos(db_,
              "SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ? COLLATE "
              "NOCASE",
              tabla)
           .empty())
    return false;
  // Only unique, non-partial indexes qualify, since a partial index can be a conflict target only
  // together with its WHERE clause. PRIMARY KEY and UNIQUE constraints appear here as indexes too.
  auto indices = Textos(
      db_, "SELECT name FROM pragma_index_list(?) WHERE \"unique\" = 1 AND partial = 0", tabla);
  return std::any_of(indices.begin(), indices.end(),
                     [&](const std::string& i) { return CubreLaClave(db_, tabla, i, claves); });
}

}  // namespace orba::sqlite
