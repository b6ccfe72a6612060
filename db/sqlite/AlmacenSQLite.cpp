/*
 * Reads and writes rows of SQLite tables for the recordset layer. LeeFilas reads a whole result;
 * for an updatable single-table query it prepends the rowid, so each row keeps an identity.
 * AbreSoloAvance instead steps rows on demand through FuenteSQLite. Inserta and Actualiza build
 * parameterized statements on the store's table and pass date texts through ParaColumna. They find
 * a row by its rowid when it is known and by all its original values otherwise.
 */
#include "db/sqlite/AlmacenSQLite.h"

#include "db/DialectoSQLite.h"
#include "db/LexicoSQL.h"
#include "db/sqlite/BaseSQLite.h"
#include "util/Texto.h"

namespace orba::sqlite {

namespace {

// Alias of the prepended rowid. LeeTodas starts at column 1 in that case, so the alias never
// appears among the recordset's columns.
constexpr const char* kColumnaFila = "orba_fila_";

// The statement with the row identity as its first column; empty when it cannot have one.
std::string ConIdentidad(std::vector<Token> t) {
  for (size_t i = 0; i < t.size(); ++i) {
    if (!t[i].Significativo()) continue;
    // The first significant token must be SELECT. Otherwise, or when DISTINCT or "(" follows it,
    // the result is empty and the caller reads the plain statement.
    if (!t[i].Es("SELECT")) return "";
    size_t j = i + 1;
    while (j < t.size() && !t[j].Significativo()) ++j;
    if (j < t.size() && (t[j].Es("DISTINCT") || t[j].EsSimbolo("("))) return "";
    // The rowid is added right after the SELECT token, ahead of the first selected column.
    t[i].texto += std::string(" rowid AS ") + kColumnaFila + ",";
    return Une(t);
  }
  return "";
}

void LeeTodas(sqlite3_stmt* s, RecordsetImpl& rs, int primera, int& rc) {
  int n = sqlite3_column_count(s);
  for (int i = primera; i < n; ++i) rs.columnas.emplace_back(sqlite3_column_name(s, i));
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    std::vector<Valor> fila;
    fila.reserve(n - primera);
    for (int i = primera; i < n; ++i) fila.push_back(Lee(s, i));
    rs.filas.push_back(std::move(fila));
    // A view may answer rowid with NULL: its rows are then known by their values.
    bool conFila = primera && sqlite3_column_type(s, 0) != SQLITE_NULL;
    // -1 marks a row without identity, and Actualiza then finds that row by its values.
    rs.identidades.push_back(conFila ? sqlite3_column_int64(s, 0) : -1);
  }
}

}  // namespace

namespace {

class FuenteSQLite : public FuenteFilas {
 public:
  FuenteSQLite(std::shared_ptr<ConexionSQLite> con, Stmt s)
      : con_(std::move(con)), s_(std::move(s)) {}
  bool Siguiente(std::vector<Valor>& fila, std::optional<ErrorDB>& error) override {
    int rc = sqlite3_step(s_.get());
    if (rc == SQLITE_ROW) {
      int n = sqlite3_column_count(s_.get());
      fila.clear();
      fila.reserve(n);
      for (int i = 0; i < n; ++i) fila.push_back(Lee(s_.get(), i));
      return true;
    }
    // SQLITE_DONE ends the rows quietly; any other code ends them with the engine's error.
    if (rc != SQLITE_DONE) error = Error(con_->Db(), rc);
    return false;
  }
  // Resetting the statement makes the next Siguiente start again from the first row.
  void Reinicia() override { sqlite3_reset(s_.get()); }

 private:
  std::shared_ptr<ConexionSQLite> con_;  // keeps the engine open while the rows are read
  Stmt s_;
};

}  // namespace

std::unique_ptr<RecordsetImpl> AbreSoloAvance(const std::shared_ptr<ConexionSQLite>& con,
                                              const std::string& sql,
                                              std::optional<ErrorDB>& error) {
  Stmt s = Prepara(con->Db(), sql, error);
  if (!s) return nullptr;
  auto rs = std::make_unique<RecordsetImpl>();
  // The column names come from the prepared statement, before any row is stepped.
  for (int i = 0; i < sqlite3_column_count(s.get()); ++i)
    rs->columnas.emplace_back(sqlite3_column_name(s.get(), i));
  rs->fuente = std::make_unique<FuenteSQLite>(con, std::move(s));
  return rs;
}

// A day/month/year text written into a date column is stored as ISO, as the server would store
// the date it reads from that text.
Valor AlmacenSQLite::ParaColumna(const std::string& columna, const Valor& v) const {
  const std::string* texto = std::get_if<std::string>(&v.Dato_());
  // Only a text bound for a column the connection knows as a date is converted. A text that does
  // not convert (an empty result) is written as given.
  if (!texto || !con_->EsFecha({tabla_}, columna)) return v;
  std::string iso = FechaDmaAIso(*texto);
  return iso.empty() ? v : Valor(iso);
}

std::string Corchetes(const std::string& nombre) { return "[" + nombre + "]"; }

std::optional<FilasLeidas> LeeFilas(sqlite3* db, const std::string& sql, bool actualizable,
                                    std::optional<ErrorDB>& error) {
  FilasLeidas r;
  r.rs = std::make_unique<RecordsetImpl>();
  std::vector<Token> tokens = Tokeniza(sql);
  // Only an updatable read looks for a single table. An empty name means plain rows without
  // identity.
  if (actualizable) r.tabla = TablaUnica(tokens);
  Stmt s;
  if (!r.tabla.empty()) {
    std::string conFila = ConIdentidad(tokens);
    std::optional<ErrorDB> sinIdentidad;  // a view has no rowid: fall back to plain rows
    // A failure to prepare with the rowid goes to a discarded error, so the plain statement is
    // tried and only its error reaches the caller.
    if (!conFila.empty()) s = Prepara(db, conFila, sinIdentidad);
    r.conIdentidad = s != nullptr;
  }
  if (!s) s = Prepara(db, sql, error);
  if (!s) return std::nullopt;
  int rc;
  LeeTodas(s.get(), *r.rs, r.conIdentidad ? 1 : 0, rc);
  if (rc != SQLITE_DONE) {
    error = Error(db, rc);
    return std::nullopt;
  }
  return r;
}

std::optional<ErrorDB> AlmacenSQLite::Inserta(const std::vector<std::string>& columnas,
                                              const std::vector<Valor>& valores,
                                              std::vector<Valor>& fila, int64_t& identidad) {
  con_->AntesDeEscribir();
  // Names are bracketed and values go through placeholders: two columns give "INSERT INTO [t]
  // ([a],[b]) VALUES (?,?)".
  std::string sql = "INSERT INTO " + Corchetes(tabla_);
  if (columnas.empty()) {
    sql += " DEFAULT VALUES";
  } else {
    std::string cols, marcas;
    for (size_t i = 0; i < columnas.size(); ++i) {
      cols += (i ? "," : "") + Corchetes(columnas[i]);
      marcas += i ? ",?" : "?";
    }
    sql += " (" + cols + ") VALUES (" + marcas + ")";
  }
  std::optional<ErrorDB> error;
  Stmt s = Prepara(con_->Db(), sql, error);
  if (!s) return error;
  for (size_t i = 0; i < valores.size(); ++i)
    Vincula(s.get(), static_cast<int>(i + 1), ParaColumna(columnas[i], valores[i]));
  int rc = sqlite3_step(s.get());
  if (rc != SQLITE_DONE) return Error(con_->Db(), rc);
  // The returned row follows the recordset's columns. Each is filled from the written value of the
  // same name (letter case ignored) and left empty otherwise.
  fila.assign(columnasRs_.size(), Valor());
  for (size_t i = 0; i < columnasRs_.size(); ++i) {
    for (size_t k = 0; k < columnas.size(); ++k)
      if (IgualesSinCaso(columnas[k], columnasRs_[i]))
        fila[i] = ParaColumna(columnas[k], valores[k]);
  }
  // Without identity nothing is read back, and the row stays as it was built from the written
  // values.
  if (!conIdentidad_) return std::nullopt;
  identidad = sqlite3_last_insert_rowid(con_->Db());
  // Read the stored row back: defaults and computed values become visible.
  Stmt leida =
      Prepara(con_->Db(), "SELECT * FROM " + Corchetes(tabla_) + " WHERE rowid = ?", error);
  // If the read-back cannot be prepared, the row built from the written values is kept and no
  // error is returned.
  if (!leida) return std::nullopt;
  sqlite3_bind_int64(leida.get(), 1, identidad);
  if (sqlite3_step(leida.get()) != SQLITE_ROW) {
    identidad = -1;  // written through a synonym: known by its values from now on
    return std::nullopt;
  }
  for (int c = 0; c < sqlite3_column_count(leida.get()); ++c) {
    for (size_t i = 0; i < columnasRs_.size(); ++i)
      if (IgualesSinCaso(sqlite3_column_name(leida.get(), c), columnasRs_[i]))
        fila[i] = Lee(leida.get(), c);
  }
  return std::nullopt;
}

std::optional<ErrorDB> AlmacenSQLite::Actualiza(int64_t identidad,
                                                const std::vector<std::string>& todas,
                                                const std::vector<Valor>& original,
                                                const std::vector<std::string>& columnas,
                                                const std::vector<Valor>& valores) {
  con_->AntesDeEscribir();
  std::string sql = "UPDATE " + Corchetes(tabla_) + " SET ";
  for (size_t i = 0; i < columnas.size(); ++i)
    sql += (i ? "," : "") + Corchetes(columnas[i]) + "=?";
  std::vector<Valor> claves;
  // With a known rowid the row is found by it. Otherwise every column must match its original
  // value, compared with IS so that NULL matches NULL.
  if (conIdentidad_ && identidad >= 0) {
    sql += " WHERE rowid = ?";
    claves.push_back(Valor(identidad));
  } else {
    for (size_t i = 0; i < todas.size(); ++i) {
      sql += (i ? " AND " : " WHERE ") + Corchetes(todas[i]) + " IS ?";
      claves.push_back(original[i]);
    }
  }
  std::optional<ErrorDB> error;
  Stmt s = Prepara(con_->Db(), sql, error);
  if (!s) return error;
  // The bind order follows the SQL text: the SET values first, then the keys.
  int n = 1;
  for (size_t i = 0; i < valores.size(); ++i)
    Vincula(s.get(), n++, ParaColumna(columnas[i], valores[i]));
  for (const auto& v : claves) Vincula(s.get(), n++, v);
  // Rows written through a synonym's trigger count only in the total.
  int64_t antes = sqlite3_total_changes64(con_->Db());
  int rc = sqlite3_step(s.get());
  if (rc != SQLITE_DONE) return Error(con_->Db(), rc);
  // An unchanged total means no row matched, which is reported as an error.
  if (sqlite3_total_changes64(con_->Db()) == antes)
    return ErrorTexto(static_cast<long>(0x80040E38), 0, "HY000",
                      "No se encuentra la fila para actualizar. Algunos valores pueden haber "
                      "cambiado desde la última lectura.");
  return std::nullopt;
}

}  // namespace orba::sqlite
