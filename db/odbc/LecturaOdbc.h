#pragma once
// Recordsets and prepared statements of the ODBC backend.
#include <memory>
#include <optional>
#include <string>

#include "db/Conexion.h"
#include "db/RecordsetImpl.h"

namespace orba::odbc {

class ConexionOdbc;

// Reads every row of `sql` (already in the engine's dialect). An updatable recordset over one
// table writes its rows back by their original values. nullptr with `errores` filled on failure.
std::unique_ptr<RecordsetImpl> AbreRecordset(std::shared_ptr<ConexionOdbc> con,
                                             const std::string& sql, bool actualizable,
                                             ListaErrores& errores);

std::unique_ptr<Sentencia> PreparaOdbc(ConexionOdbc& con, const std::string& sql,
                                       std::optional<ErrorDB>& error);

}  // namespace orba::odbc
