#pragma once
// Pieces of the SQLite backend shared by its files: handle ownership, error mapping to the
// platform's numbers, value binding and reading.
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "db/ErrorDB.h"
#include "util/Valor.h"

namespace orba::sqlite {

struct CierraSentencia {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, CierraSentencia>;

// The engine's error as the platform reports it: constraint violations 0x80040E2F, syntax
// errors and unknown columns 0x80040E14, unknown tables 0x80040E37, anything else 0x80004005.
// A CHECK constraint named "largo_..." is a text too long for its column: native error 8152.
ErrorDB Error(sqlite3* db, int rc);
ErrorDB ErrorTexto(long numero, long nativo, std::string_view estado, std::string descripcion);

void Vincula(sqlite3_stmt* s, int i, const Valor& v);
// Column i of the current row; the declared type tells dates, Booleans and currency apart.
Valor Lee(sqlite3_stmt* s, int i);

// Prepares one statement; nullptr and `error` set on failure.
Stmt Prepara(sqlite3* db, std::string_view sql, std::optional<ErrorDB>& error);
// Runs a statement without results (BEGIN, COMMIT...); the error when it failed.
std::optional<ErrorDB> EjecutaSimple(sqlite3* db, const std::string& sql);

// Registers MONTH, YEAR, DAY, LEN, CHARINDEX and GETDATE as the T-SQL functions they are.
void RegistraFunciones(sqlite3* db);

}  // namespace orba::sqlite
