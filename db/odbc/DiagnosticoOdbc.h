#pragma once
// The driver's diagnostic records as the platform's error list: SQL state, native error,
// description, and the platform number by SQL state class (23 constraint 0x80040E2F,
// 42S02 unknown table 0x80040E37, 42/37 syntax 0x80040E14, anything else 0x80004005); a
// driver that says HY000 for everything has its class read from the text.
// Text that would be truncated (native 8152 or 2628, state 22001, or the text says so) carries
// the native error 8152 whatever the driver says.
#include <string_view>

#include "db/ErrorDB.h"
#include "db/odbc/CabecerasOdbc.h"

namespace orba::odbc {

// Appends every diagnostic record of the handle to `lista`; informational ones (01xxx) only
// with `informativos` (a failed connect may have nothing else to say: the driver manager
// reports a driver library it cannot load as 01000).
void AnotaDiagnosticos(SQLSMALLINT tipo, SQLHANDLE handle, ListaErrores& lista,
                       bool informativos = false);
// The platform number for an SQL state.
long NumeroDeEstado(std::string_view estado);
// One error of the backend itself (not from the driver).
ErrorDB ErrorPropio(long numero, std::string_view estado, std::string descripcion);

}  // namespace orba::odbc
