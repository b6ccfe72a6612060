#pragma once
// Reading every result of an execution: a statement (or a batch) may answer several row counts
// and row sets, and an error may come in any of them, also after rows were returned.
#include <functional>

#include "db/ErrorDB.h"
#include "db/odbc/ApiOdbc.h"

namespace orba::odbc {

// Reads the results that follow `rc` (the execution's return) until there are no more.
// `propia` receives the statement's own row count, the last one reported (the counts of its
// triggers come before it), or -1 when none was. `conFilas` is called on each result that has
// columns (it may fetch its rows). A first SQL_NO_DATA (a statement that changed no row, for
// some drivers) does not end the reading; a lost connection, a time-out or an error that
// repeats itself without a new result does. False when any result was an error (in `errores`).
bool LeeResultados(SQLHSTMT s, SQLRETURN rc, ListaErrores& errores, SQLLEN& propia,
                   const std::function<void()>& conFilas = {});

// The connection is gone, or the statement ran out of time: nothing more will come.
bool SinRespuesta(const ErrorDB& e);

}  // namespace orba::odbc
