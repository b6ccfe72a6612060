#pragma once
// Recordsets and prepared statements of the ODBC backend.
#include <memory>
#include <optional>
#include <string>

#include "db/Conexion.h"
#include "db/RecordsetImpl.h"

namespace orba::odbc {

class ConexionOdbc;

// A recordset on `sql` (already in the engine's dialect): forward-only read-only ones read
// their rows as they move (from memory on a server connection, which serves one open result at
// a time); the others hold every row, and an updatable one over one table writes its rows back
// (see AlmacenOdbc.h). nullptr with `errores` filled on failure.
std::unique_ptr<RecordsetImpl> AbreRecordset(std::shared_ptr<ConexionOdbc> con,
                                             const std::string& sql, int cursor, int bloqueo,
                                             ListaErrores& errores);

std::unique_ptr<Sentencia> PreparaOdbc(ConexionOdbc& con, const std::string& sql,
                                       std::optional<ErrorDB>& error);

}  // namespace orba::odbc
