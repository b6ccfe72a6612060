#pragma once
// Running a script of the system on an Oracle connection, piece by piece.
#include <cstdint>
#include <functional>
#include <string>

#include "db/Conexion.h"

namespace orba::oracle {

// Transaction words drive the connection's transaction; every other statement is translated
// by `traduce`, filtered and, when not empty, executed. The affected rows are added up. When
// the error list ends with exactly one entry of native error 265929 it is cleared.
void EjecutaOracle(Conexion& con, const std::string& guion,
                   const std::function<std::string(const std::string&)>& traduce,
                   int64_t& afectadas);

}  // namespace orba::oracle
