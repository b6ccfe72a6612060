#include "db/sqlite/ArchivoBase.h"

#include <filesystem>
#include <thread>

#include "db/sqlite/BaseSQLite.h"
#include "startup/utilidades/Operador.h"

namespace orba::sqlite {
namespace fs = std::filesystem;
namespace {

ErrorDB Rechazo(std::string motivo) {
  return ErrorTexto(kErrGeneral, 0, "08001", std::move(motivo));
}

// The first line of "PRAGMA quick_check": "ok" for a sound database; nothing when the engine
// cannot even read it (the error then says why).
std::optional<std::string> Revision(sqlite3* db, std::optional<ErrorDB>& error) {
  Stmt s = Prepara(db, "PRAGMA quick_check(1)", error);
  if (!s) return std::nullopt;
  int rc = sqlite3_step(s.get());
  if (rc != SQLITE_ROW) {
    error = Error(db, rc);
    return std::nullopt;
  }
  const unsigned char* t = sqlite3_column_text(s.get(), 0);
  return t ? reinterpret_cast<const char*>(t) : "";
}

bool Ocupada(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// A write that is rolled back: the journal must be creatable beside the file (a directory the
// user cannot write leaves the file writable and every statement failing). The file's content
// is never changed: rolled back before anything reaches it.
std::optional<ErrorDB> PruebaEscritura(sqlite3* db) {
  int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (Ocupada(rc)) return std::nullopt;  // another program writes: the run waits for it
  if (rc == SQLITE_OK) {
    std::optional<ErrorDB> e;
    Stmt version = Prepara(db, "PRAGMA user_version", e);
    int64_t n = version && sqlite3_step(version.get()) == SQLITE_ROW
                    ? sqlite3_column_int64(version.get(), 0)
                    : 0;
    version.reset();
    std::string sql = "PRAGMA user_version = " + std::to_string(n);
    rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK || Ocupada(rc)) return std::nullopt;
  return Rechazo("no se puede escribir en la base ni junto a ella (" +
                 std::string(sqlite3_errstr(rc)) + ")");
}

}  // namespace

std::optional<ErrorDB> CompruebaRuta(const std::string& archivo) {
  std::error_code ec;
  fs::file_status estado = fs::status(archivo, ec);
  if (!fs::exists(estado)) return std::nullopt;
  if (fs::is_directory(estado)) return Rechazo("es un directorio, no un archivo de base");
  if (!fs::is_regular_file(estado)) return Rechazo("no es un archivo común");
  return std::nullopt;
}

std::optional<ErrorDB> CompruebaBase(sqlite3* db) {
  std::optional<ErrorDB> error;
  std::optional<std::string> revision = Revision(db, error);
  if (!revision) {
    int rc = sqlite3_errcode(db) & 0xff;
    // Held by another program past the wait: the run's own statements wait for it as usual.
    if (Ocupada(rc)) return std::nullopt;
    if (rc == SQLITE_NOTADB) return Rechazo("no es una base SQLite");
    if (rc == SQLITE_CORRUPT) return Rechazo("la base está dañada (" + error->descripcion + ")");
    return error;
  }
  if (*revision != "ok") return Rechazo("la base está dañada (" + *revision + ")");
  if (sqlite3_db_readonly(db, "main") == 1) return Rechazo("la base es de sólo lectura");
  return PruebaEscritura(db);
}

void BorraBaseIncompleta(const std::string& archivo) {
  std::error_code ec;
  fs::remove(archivo, ec);
  fs::remove(archivo + "-journal", ec);
}

namespace {

// A wait shorter than this is ordinary traffic; after it the operator is told, at most once in
// each interval, that the tool has not hung.
constexpr auto kAvisoTras = std::chrono::seconds(1);
constexpr auto kEntreAvisos = std::chrono::seconds(10);
constexpr auto kPausa = std::chrono::milliseconds(25);

}  // namespace

int EsperaOcupada::Ocupada(void* dato, int intento) {
  auto& e = *static_cast<EsperaOcupada*>(dato);
  Reloj::time_point ahora = Reloj::now();
  if (intento == 0) e.comienzo_ = ahora;
  if (ahora - e.comienzo_ >= std::chrono::milliseconds(e.milisegundos_)) return 0;
  if (ahora - e.comienzo_ >= kAvisoTras &&
      (!e.ultimoAviso_ || ahora - *e.ultimoAviso_ >= kEntreAvisos)) {
    e.ultimoAviso_ = ahora;
    Avisa("La base " + e.archivo_ + " está ocupada por otro programa: esperando a que la libere.");
  }
  std::this_thread::sleep_for(kPausa);
  return 1;
}

void EsperaOcupada::Instala(sqlite3* db) { sqlite3_busy_handler(db, Ocupada, this); }

}  // namespace orba::sqlite
