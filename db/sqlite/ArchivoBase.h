#pragma once
// The embedded database file before the run uses it. An existing file must be an SQLite
// database that can be written: a directory, a device, a file of another kind, a damaged or a
// read-only database is refused with its reason and left as it is (every record would be
// rejected otherwise). A file created here and left incomplete (a full disk) is removed, so no
// empty base stays behind to be taken for a good one.
#include <sqlite3.h>

#include <chrono>
#include <optional>
#include <string>

#include "db/ErrorDB.h"

namespace orba::sqlite {

// What is at the path before it is opened: nothing, or something that is not a regular file.
std::optional<ErrorDB> CompruebaRuta(const std::string& archivo);
// An existing file just opened: writable, an SQLite database, not damaged.
std::optional<ErrorDB> CompruebaBase(sqlite3* db);
// Removes a database file created by this run, and its journal.
void BorraBaseIncompleta(const std::string& archivo);

// Waits on a database locked by another program (up to `milisegundos` per statement, as
// sqlite3_busy_timeout does), saying so through the run's notices once the wait is felt.
// Installed on a handle with Instala; must outlive the handle.
class EsperaOcupada {
 public:
  EsperaOcupada(std::string archivo, int milisegundos)
      : archivo_(std::move(archivo)), milisegundos_(milisegundos) {}
  void Instala(sqlite3* db);

 private:
  using Reloj = std::chrono::steady_clock;
  static int Ocupada(void* dato, int intento);

  std::string archivo_;
  int milisegundos_;
  Reloj::time_point comienzo_;
  std::optional<Reloj::time_point> ultimoAviso_;
};

}  // namespace orba::sqlite
