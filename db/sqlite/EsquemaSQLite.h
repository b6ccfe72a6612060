#pragma once
// Applying the target schema to an SQLite file, and registering the administrator.
#include <sqlite3.h>

#include <optional>
#include <string>

#include "db/ErrorDB.h"

namespace orba::sqlite {

// Applies every schema file in name order (CREATE ... IF NOT EXISTS), then adds to existing
// tables the columns the schema has and they lack, and (re)creates the write triggers of the
// synonyms (views named SS_...). Safe to run on a file that already holds the schema.
std::optional<ErrorDB> AplicaEsquema(sqlite3* db);

// The user becomes an administrator in ta_usuarios unless a row of that name exists.
std::optional<ErrorDB> RegistraAdministrador(sqlite3* db, const std::string& usuario);

// The write triggers of one synonym view over its table, from the table's current columns.
std::optional<ErrorDB> CreaDisparadoresSinonimo(sqlite3* db, const std::string& vista,
                                                const std::string& tabla);
// Every SS_ view: its triggers again (after a column was added to its table).
std::optional<ErrorDB> RehaceSinonimos(sqlite3* db);

}  // namespace orba::sqlite
