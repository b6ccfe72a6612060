/*
 * Connects to an embedded SQLite database and runs batches of the product's statements after
 * translating them. It keeps three layers of transaction state: explicit BEGIN/COMMIT/ROLLBACK
 * counted by nesting level; write units from ComienzaUnidad, nested through savepoints named
 * orba_N; and write groups that wrap a batch's writes in one transaction, committed every
 * kEscriturasPorGrupo writes. Every statement first passes AntesDeEscribir, which opens or rolls
 * the group, or checks that the unit's transaction still exists. Errors are collected in errores_
 * instead of stopping the batch. Recordsets either stream forward-only or are read in full and
 * write back through AlmacenSQLite.
 */
#include "db/sqlite/ConexionSQLite.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <vector>

#include "db/ColumnasFecha.h"
#include "db/Recordset.h"
#include "db/RecordsetImpl.h"
#include "db/sqlite/AlmacenSQLite.h"
#include "db/sqlite/ArchivoBase.h"
#include "db/sqlite/BaseSQLite.h"
#include "db/sqlite/EsquemaSQLite.h"
#include "util/Texto.h"
#include "util/Utilidades.h"

namespace orba::sqlite {

namespace {

// A write group is committed after this many writes, so its journal stays small.
constexpr int kEscriturasPorGrupo = 20000;

// Owns its Stmt but not db_, so the connection must outlive it.
class SentenciaSQLite : public Sentencia {
 public:
  SentenciaSQLite(sqlite3* db, Stmt s) : db_(db), s_(std::move(s)) {}
  void Vincula(int i, const Valor& v) override { sqlite::Vincula(s_.get(), i, v); }
  // A text is bound SQLITE_STATIC and read from the caller's string without a copy, so that Valor
  // must stay alive and unchanged until Reinicia, which then clears the bindings.
  void VinculaPrestado(int i, const Valor& v) override {
    if (const auto* t = std::get_if<std::string>(&v.Dato_())) {
      sqlite3_bind_text(s_.get(), i, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
      prestadas_ = true;
    } else if (!std::holds_alternative<Fecha>(v.Dato_()) || !VinculaFecha(i, v)) {
      sqlite::Vincula(s_.get(), i, v);
    }
  }
  bool Paso(std::optional<ErrorDB>& error) override {
    int rc = sqlite3_step(s_.get());
    if (rc == SQLITE_ROW) return true;
    // Both SQLITE_DONE and an error return false; only an error sets `error`, which is how callers
    // tell them apart.
    if (rc != SQLITE_DONE) error = Error(db_, rc);
    return false;
  }
  Valor Columna(int i) const override { return Lee(s_.get(), i); }
  void Reinicia() override {
    sqlite3_reset(s_.get());
    // Bindings are cleared only after a borrowed text, so no pointer into a caller's string
    // survives the reset; values bound by copy may stay for the next run.
    if (prestadas_) sqlite3_clear_bindings(s_.get());
    prestadas_ = false;
  }
  // The count is for the last completed statement on the whole connection, not only this one.
  int64_t Cambios() const override { return sqlite3_changes64(db_); }

 private:
  // A date's text written into the statement's own room for that parameter and read there,
  // not copied by the engine; false when it cannot be (then it is bound as any value).
  [[gnu::noinline]] bool VinculaFecha(int i, const Valor& v) {
    // Index 0 is not a parameter. Overwriting the buffer while the statement is running could
    // change text the engine is reading.
    if (i < 1 || sqlite3_stmt_busy(s_.get())) return false;  // a running statement reads it
    // The buffers are sized once, on first use, with one 16-char slot per parameter.
    if (fechas_.empty())
      fechas_.resize(static_cast<size_t>(sqlite3_bind_parameter_count(s_.get())));
    std::string iso = v.Texto();
    // A text fits when it has at most 16 bytes. For example, a 10-byte YYYY-MM-DD text is copied
    // and bound with its length, so no terminator is needed.
    if (static_cast<size_t>(i) > fechas_.size() || iso.size() > fechas_[0].size()) return false;
    char* lugar = fechas_[static_cast<size_t>(i) - 1].data();
    std::memcpy(lugar, iso.data(), iso.size());
    sqlite3_bind_text(s_.get(), i, lugar, static_cast<int>(iso.size()), SQLITE_STATIC);
    return true;
  }

  sqlite3* db_;
  Stmt s_;
  bool prestadas_ = false;                    // texts bound in place, forgotten by Reinicia
  std::vector<std::array<char, 16>> fechas_;  // per parameter, the text of a date bound to it
};

// A statement is a definition when, trimmed and upper-cased, it starts with CREATE, ALTER or DROP.
bool EsDefinicion(const std::string& sql) {
  std::string u = MayusculasAscii(Utilidades::Trim(sql));
  for (const char* p : {"CREATE", "ALTER", "DROP"})
    if (u.rfind(p, 0) == 0) return true;
  return false;
}

}  // namespace

namespace {

// This wait is given to EsperaOcupada, so each statement waits up to five seconds on another
// program's lock.
constexpr int kEsperaOcupada = 5000;  // milliseconds a statement waits on a locked database

ErrorDB NoAbre(const std::string& archivo, ErrorDB e) {
  e.descripcion = "No se puede abrir la base \"" + archivo + "\": " + e.descripcion;
  return e;
}

}  // namespace

// The path is checked first, then the file is opened or created read-write. An existing non-empty
// file must pass CompruebaBase; a new or empty one gets the schema and the administrator. On any
// failure the handle is closed and a file that did not exist before is removed.
std::shared_ptr<ConexionSQLite> ConexionSQLite::Abre(const std::string& archivo,
                                                     const std::string& cadena,
                                                     const std::string& usuario, ErrorDB& error) {
  if (auto e = CompruebaRuta(archivo)) {
    error = NoAbre(archivo, *e);
    return nullptr;
  }
  std::error_code ec;
  bool existia = std::filesystem::exists(archivo, ec);
  // An empty file (left by a creation that could not finish, or made by hand) is an empty
  // database: it gets the schema like a new one, in one transaction, or stays empty.
  bool vacia = existia && std::filesystem::file_size(archivo, ec) == 0 && !ec;
  sqlite3* db = nullptr;
  // One thread uses a connection at a time (the program has one): no per-call locking.
  int rc =
      sqlite3_open_v2(archivo.c_str(), &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    error = NoAbre(archivo, Error(db, rc));
    sqlite3_close_v2(db);
    if (!existia) BorraBaseIncompleta(archivo);
    return nullptr;
  }
  // espera_ belongs to the connection, whose destructor closes the handle before the members are
  // destroyed, so the handler outlives the handle. It is installed before the checks and the
  // schema creation, so they also wait on a lock.
  std::shared_ptr<ConexionSQLite> c(new ConexionSQLite(db));
  c->cadena_ = cadena;
  c->espera_ = std::make_unique<EsperaOcupada>(archivo, kEsperaOcupada);
  c->espera_->Instala(db);
  // Extended codes reach Error and Ocupada, which mask with 0xff wherever only the primary class
  // matters.
  sqlite3_extended_result_codes(db, 1);
  RegistraFunciones(db);
  std::optional<ErrorDB> e = existia && !vacia ? CompruebaBase(db) : c->CreaEsquema(usuario);
  if (!e) return c;
  error = existia && !vacia ? NoAbre(archivo, *e) : *e;
  // Resetting c runs the destructor, which closes the handle before a new file is deleted.
  c.reset();
  if (!existia) BorraBaseIncompleta(archivo);
  return nullptr;
}

std::optional<ErrorDB> ConexionSQLite::CreaEsquema(const std::string& usuario) {
  std::optional<ErrorDB> e = AplicaEsquema(db_);
  if (!e) e = RegistraAdministrador(db_, usuario);
  return e;
}

ConexionSQLite::~ConexionSQLite() {
  // An open write group is committed, and the cached savepoint statements are finalized, before
  // the handle is closed.
  CierraGrupo();
  puntosPreparados_.clear();
  sqlite3_close_v2(db_);
}

bool ConexionSQLite::Ejecuta(const std::string& sql, int64_t& afectadas) {
  errores_.clear();
  afectadas = 0;
  bool ok = true;
  // Control words go to Control_, skipped statements are dropped, and the rest run through
  // EjecutaUna. Once any statement fails, ok becomes false, but later statements still run.
  for (const std::string& s : DivideLote(sql)) {
    Control c = ClasificaControl(s);
    if (c == Control::Omitir) continue;
    // Statement errors do not stop the batch, as on the product's server.
    ok = (c == Control::Ninguno ? EjecutaUna(s, afectadas) : Control_(c)) && ok;
  }
  return ok;
}

bool ConexionSQLite::EjecutaUna(const std::string& sentencia, int64_t& afectadas) {
  std::string sql = TraduceSQLite(sentencia, this);
  // This runs for every statement, reads included, so each one counts toward the write group.
  AntesDeEscribir();
  std::optional<ErrorDB> error;
  Stmt s = sqlite::Prepara(db_, sql, error);
  if (!s) {
    Anota(*error);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
  }
  // After a failed step the engine may have ended the transaction by itself; RevisaGrupo and
  // RevisaUnidad detect that at once.
  if (rc != SQLITE_DONE) {
    Anota(Error(db_, rc));
    RevisaGrupo();
    if (!unidad_.empty()) RevisaUnidad();
    return false;
  }
  // Read-only statements add nothing; each write adds the rows it changed to the batch total.
  if (!sqlite3_stmt_readonly(s.get())) afectadas += sqlite3_changes(db_);
  // After CREATE, ALTER or DROP, OlvidaEsquema runs. After an ALTER the synonyms' triggers are
  // also rebuilt; an error there is noted without failing the statement.
  if (EsDefinicion(sql)) {
    OlvidaEsquema();
    // A synonym writes every column of its table: its triggers follow the table's columns.
    if (MayusculasAscii(Utilidades::Trim(sql)).rfind("ALTER", 0) == 0) {
      if (auto e = RehaceSinonimos(db_)) Anota(*e);
    }
  }
  return true;
}

// Any control other than Comienza or Confirma is taken as a rollback.
bool ConexionSQLite::Control_(Control c) {
  if (c == Control::Comienza) return ComienzaTransaccion();
  if (c == Control::Confirma) return ConfirmaTransaccion();
  return DeshaceTransaccion();
}

bool ConexionSQLite::ComienzaTransaccion() {
  if (!unidad_.empty()) {  // inside a unit: a savepoint of it (nested levels only count)
    if (explicita_++ > 0) return true;
    // Inside a unit, only the outermost explicit level opens a savepoint. puntoExplicita_ records
    // its number, so COMMIT releases that savepoint and ROLLBACK returns to it. On failure the
    // count goes back to zero.
    if (ComienzaPunto()) {
      puntoExplicita_ = puntos_;
      return true;
    }
    explicita_ = 0;
    return false;
  }
  if (explicita_ > 0) {  // nested, as on the server: only the outermost level is real
    ++explicita_;
    return true;
  }
  // The write group is committed first, since the engine cannot nest BEGIN.
  CierraGrupo();
  if (auto e = EjecutaSimple(db_, "BEGIN")) {
    Anota(*e);
    return false;
  }
  explicita_ = 1;
  return true;
}

bool ConexionSQLite::ConfirmaTransaccion() {
  if (explicita_ == 0) {
    Anota(ErrorTexto(kErrGeneral, 3902, "25000",
                     "La solicitud COMMIT TRANSACTION no tiene la correspondiente BEGIN "
                     "TRANSACTION."));
    return false;
  }
  // Example: after two BEGINs, the first COMMIT only lowers explicita_ from 2 to 1; the second
  // reaches the real commit.
  if (--explicita_ > 0) return true;
  if (!unidad_.empty()) return Punto("RELEASE", puntoExplicita_);
  if (sqlite3_get_autocommit(db_)) return true;  // the engine already ended it
  if (auto e = EjecutaSimple(db_, "COMMIT")) {
    Anota(*e);
    return false;
  }
  return true;
}

bool ConexionSQLite::DeshaceTransaccion() {
  if (explicita_ == 0) {
    Anota(ErrorTexto(kErrGeneral, 3903, "25000",
                     "La solicitud ROLLBACK TRANSACTION no tiene la correspondiente BEGIN "
                     "TRANSACTION."));
    return false;
  }
  explicita_ = 0;  // a rollback ends every level
  // Inside a unit, the explicit savepoint is rolled back to and then released, which keeps the
  // unit's earlier writes.
  if (!unidad_.empty())
    return Punto("ROLLBACK TO", puntoExplicita_) && Punto("RELEASE", puntoExplicita_);
  if (sqlite3_get_autocommit(db_)) return true;
  if (auto e = EjecutaSimple(db_, "ROLLBACK")) {
    Anota(*e);
    return false;
  }
  return true;
}

// Batches may nest; only the end of the outermost one commits the write group.
void ConexionSQLite::ComienzaLote() { ++lote_; }

void ConexionSQLite::TerminaLote() {
  if (lote_ > 0 && --lote_ == 0) CierraGrupo();
}

void ConexionSQLite::CierraGrupo() {
  if (!grupo_) return;
  grupo_ = false;
  // When the engine already ended the transaction, there is nothing left to commit.
  if (sqlite3_get_autocommit(db_)) return;
  if (auto e = EjecutaSimple(db_, "COMMIT")) Anota(*e);
}

// An engine error that ends the whole transaction (disk full, I/O) would silently drop the
// group's earlier writes: make it loud.
void ConexionSQLite::RevisaGrupo() {
  // grupo_ still set while the connection is in autocommit means the group's transaction is gone;
  // clearing the flag lets the next write open a new group.
  if (grupo_ && sqlite3_get_autocommit(db_)) {
    grupo_ = false;
    Anota(ErrorTexto(kErrGeneral, 0, "40000",
                     "El motor deshizo la transacción del grupo de escrituras en curso"));
  }
}

void ConexionSQLite::AntesDeEscribir() {
  // Inside a unit, writes are not grouped; only the unit's transaction is checked. Outside a
  // batch, or within an explicit transaction, nothing is done.
  if (!unidad_.empty()) return RevisaUnidad();
  if (lote_ == 0 || explicita_ > 0) return;
  RevisaGrupo();
  // The write that opened the group is not counted. When the counter reaches 20000, the group is
  // committed, and the same call opens a new one for the current write.
  if (grupo_ && ++escriturasGrupo_ >= kEscriturasPorGrupo) CierraGrupo();
  // A transaction already open by other means is left as it is.
  if (grupo_ || !sqlite3_get_autocommit(db_)) return;
  if (auto e = EjecutaSimple(db_, "BEGIN")) {
    Anota(*e);
    return;
  }
  grupo_ = true;
  escriturasGrupo_ = 0;
}

// The engine ended the unit's transaction by itself (a full disk, an I/O error): what the unit
// wrote is gone. The writes that follow go into a transaction of their own, never committed one
// by one, and the unit's commit fails.
void ConexionSQLite::RevisaUnidad() {
  // The connection is still inside a transaction, so nothing was lost.
  if (!sqlite3_get_autocommit(db_)) return;
  unidadPerdida_ = true;
  puntos_ = 0;
  explicita_ = 0;
  // The new BEGIN keeps the unit's later writes from committing one by one; unidadPerdida_ makes
  // ConfirmaUnidad roll them back.
  if (auto e = EjecutaSimple(db_, "BEGIN")) Anota(*e);
}

// Savepoints are named orba_1, orba_2 and so on by depth. Releasing level n also drops every
// deeper one, so with puntos_ at 3, RELEASE at level 2 leaves puntos_ at 1.
bool ConexionSQLite::Punto(const char* orden, int nivel) {
  if (nivel <= 0 || nivel > puntos_) return true;  // lost with the transaction
  if (auto e = EjecutaPunto(std::string(orden) + " orba_" + std::to_string(nivel))) {
    Anota(*e);
    return false;
  }
  if (std::string_view(orden) == "RELEASE") puntos_ = nivel - 1;
  return true;
}

std::optional<ErrorDB> ConexionSQLite::EjecutaPunto(const std::string& sql) {
  // Each distinct savepoint text is prepared once and reused. It is reset after each run so it can
  // run again and does not stay active.
  auto it = puntosPreparados_.find(sql);
  if (it == puntosPreparados_.end()) {
    std::optional<ErrorDB> error;
    Stmt s = sqlite::Prepara(db_, sql, error);
    if (!s) return error;
    it = puntosPreparados_.emplace(sql, std::move(s)).first;
  }
  int rc = sqlite3_step(it->second.get());
  std::optional<ErrorDB> error;
  if (rc != SQLITE_DONE) error = Error(db_, rc);
  sqlite3_reset(it->second.get());
  return error;
}

bool ConexionSQLite::ComienzaPunto() {
  // A lost unit transaction is reopened first, since SAVEPOINT outside a transaction would begin
  // one of its own.
  RevisaUnidad();
  if (auto e = EjecutaPunto("SAVEPOINT orba_" + std::to_string(puntos_ + 1))) {
    Anota(*e);
    return false;
  }
  ++puntos_;
  return true;
}

// A nested unit is a savepoint whose level is pushed on unidad_; the outermost unit is a real
// BEGIN and pushes 0.
bool ConexionSQLite::ComienzaUnidad() {
  if (!unidad_.empty()) {
    if (!ComienzaPunto()) return false;
    unidad_.push_back(puntos_);
    return true;
  }
  CierraGrupo();
  // Any error already noted, such as a failed commit of the group just closed, stops the unit from
  // starting.
  if (!errores_.empty()) return false;
  if (explicita_ > 0 || !sqlite3_get_autocommit(db_)) {
    Anota(ErrorTexto(kErrGeneral, 0, "25000",
                     "Hay una transacción abierta: no se puede comenzar la unidad de escritura"));
    return false;
  }
  if (auto e = EjecutaSimple(db_, "BEGIN")) {
    Anota(*e);
    return false;
  }
  unidad_.push_back(0);
  puntos_ = 0;
  unidadPerdida_ = false;
  return true;
}

std::optional<ErrorDB> ConexionSQLite::ConfirmaUnidad() {
  if (unidad_.empty()) {
    return ErrorTexto(kErrGeneral, 0, "25000", "No hay una unidad de escritura abierta");
  }
  int nivel = unidad_.back();
  unidad_.pop_back();
  // errores_ is cleared so that, when RELEASE fails, its error is the front one returned.
  errores_.clear();
  if (nivel > 0) {
    if (Punto("RELEASE", nivel)) return std::nullopt;
    return errores_.front();
  }
  // The outermost unit ends every explicit level and savepoint. RevisaUnidad runs once more to
  // catch a transaction the engine ended after the last write.
  explicita_ = 0;
  puntos_ = 0;
  RevisaUnidad();
  if (unidadPerdida_) {
    EjecutaSimple(db_, "ROLLBACK");
    return ErrorTexto(kErrGeneral, 0, "40000",
                      "El motor deshizo la transacción de la unidad de escritura: no se guardó "
                      "nada de ella");
  }
  if (auto e = EjecutaSimple(db_, "COMMIT")) {
    // A COMMIT that fails and leaves the transaction open is rolled back, so the unit does not
    // stay half-ended.
    if (!sqlite3_get_autocommit(db_)) EjecutaSimple(db_, "ROLLBACK");
    return e;
  }
  return std::nullopt;
}

void ConexionSQLite::DeshaceUnidad() {
  if (unidad_.empty()) return;
  int nivel = unidad_.back();
  unidad_.pop_back();
  if (nivel > 0) {
    // A nested unit rolls back to its savepoint and releases it, keeping the writes of the
    // enclosing unit.
    Punto("ROLLBACK TO", nivel) && Punto("RELEASE", nivel);
    return;
  }
  explicita_ = 0;
  puntos_ = 0;
  if (!sqlite3_get_autocommit(db_)) EjecutaSimple(db_, "ROLLBACK");
}

std::unique_ptr<Sentencia> ConexionSQLite::Prepara(const std::string& sql,
                                                   std::optional<ErrorDB>& error) {
  Stmt s = sqlite::Prepara(db_, sql, error);
  if (!s) return nullptr;
  return std::make_unique<SentenciaSQLite>(db_, std::move(s));
}

std::unique_ptr<RecordsetImpl> ConexionSQLite::Abre(const std::string& sql, int cursor,
                                                    int bloqueo) {
  errores_.clear();
  std::string traducida = TraduceSQLite(sql, this);
  std::optional<ErrorDB> error;
  // Forward-only, read-only requests stream their rows. Any other request reads every row at once,
  // and an updatable one also gets a writer when LeeFilas names one source.
  if (cursor == kForwardOnly && bloqueo == kReadOnly) {  // rows read as it moves
    auto rs = AbreSoloAvance(shared_from_this(), traducida, error);
    if (!rs) {
      Anota(*error);
      return nullptr;
    }
    rs->errores = &errores_;
    return rs;
  }
  auto impl = LeeFilas(db_, traducida, bloqueo != kReadOnly, error);
  if (!impl) {
    Anota(*error);
    return nullptr;
  }
  // An empty tabla means the rows cannot be written back, so the recordset gets no writer.
  if (!impl->tabla.empty()) {
    auto almacen =
        std::make_unique<AlmacenSQLite>(shared_from_this(), impl->tabla, impl->conIdentidad);
    almacen->ColumnasDelRecordset(impl->rs->columnas);
    impl->rs->almacen = std::move(almacen);
    impl->rs->errores = &errores_;
  }
  return std::move(impl->rs);
}

// Only the first matching rowid is updated. Values are bound for the SET columns, then for the
// keys. Example: tabla T, columnas {V}, claves {K} gives UPDATE [T] SET [V]=? WHERE rowid =
// (SELECT rowid FROM [T] WHERE [K]=? LIMIT 1).
std::string ConexionSQLite::SqlActualizaPrimera(const std::string& tabla,
                                                const std::vector<std::string>& columnas,
                                                const std::vector<std::string>& claves) const {
  std::string sql = "UPDATE " + Corchetes(tabla) + " SET ";
  for (size_t i = 0; i < columnas.size(); ++i)
    sql += (i ? "," : "") + Corchetes(columnas[i]) + "=?";
  sql += " WHERE rowid = (SELECT rowid FROM " + Corchetes(tabla);
  for (size_t i = 0; i < claves.size(); ++i)
    sql += (i ? " AND " : " WHERE ") + Corchetes(claves[i]) + "=?";
  return sql + " LIMIT 1)";
}

std::vector<std::string> ConexionSQLite::Tablas() {
  std::vector<std::string> r;
  std::optional<ErrorDB> e;
  // Tables and views come sorted by name, without the engine's sqlite_ objects; if preparing
  // fails, the list is empty.
  Stmt s = sqlite::Prepara(db_,
                           "SELECT name FROM sqlite_master WHERE type IN ('table','view') AND "
                           "name NOT LIKE 'sqlite_%' ORDER BY name",
                           e);
  while (s && sqlite3_step(s.get()) == SQLITE_ROW) r.push_back(Lee(s.get(), 0).Texto());
  return r;
}

std::vector<std::string> ConexionSQLite::Columnas(const std::string& tabla) {
  std::vector<std::string> r;
  std::optional<ErrorDB> e;
  // A name the engine does not know yields no rows, and so an empty list.
  Stmt s = sqlite::Prepara(db_, "SELECT name FROM pragma_table_info(?)", e);
  if (!s) return r;
  sqlite::Vincula(s.get(), 1, Valor(tabla));
  while (sqlite3_step(s.get()) == SQLITE_ROW) r.push_back(Lee(s.get(), 0).Texto());
  return r;
}

// Date columns: declared DATE, DATETIME or TIME; a column declared plain TEXT is a date when the
// product treats its name as a date (FECHA..., VENCIMIENTO, INGRESO...).
const FechasPorTabla& ConexionSQLite::MapaFechas() const {
  // The map is built once, on first use. Keys are upper-cased table and view names, each mapped to
  // its upper-cased date columns, and every table or view gets an entry even with no date columns.
  if (!fechas_.empty()) return fechas_;
  std::optional<ErrorDB> e;
  Stmt s = sqlite::Prepara(db_,
                           "SELECT m.name, p.name, p.type FROM sqlite_master m, "
                           "pragma_table_info(m.name) p WHERE m.type IN ('table','view')",
                           e);
  while (s && sqlite3_step(s.get()) == SQLITE_ROW) {
    auto& fechas = fechas_[MayusculasAscii(Lee(s.get(), 0).Texto())];
    std::string tipo = MayusculasAscii(Lee(s.get(), 2).Texto());
    std::string columna = Lee(s.get(), 1).Texto();
    if (tipo.find("DATE") != std::string::npos || tipo.find("TIME") != std::string::npos ||
        (tipo == "TEXT" &&
         (EsNombreColumnaFecha(columna) || MayusculasAscii(columna).rfind("FECHA", 0) == 0)))
      fechas.insert(MayusculasAscii(columna));
  }
  return fechas_;
}

bool ConexionSQLite::EsTabla(std::string_view nombre) const {
  // Every table and view has an entry in the date map, so the map also serves as the list of known
  // names, compared ignoring case.
  return MapaFechas().count(MayusculasAscii(nombre)) > 0;
}

bool ConexionSQLite::EsFecha(const std::vector<std::string>& tablas,
                             std::string_view columna) const {
  return orba::FechaEnTablas(MapaFechas(), tablas, columna);
}

}  // namespace orba::sqlite
