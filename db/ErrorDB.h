#pragma once
// The connection's error list, mirroring the platform's: each entry has a number, a
// description, a native error and an SQL state.
#include <cstdint>
#include <string>
#include <vector>

#include "corrida/Operador.h"

namespace orba {

// Platform error numbers the system tests for.
inline constexpr long kErrGeneral = static_cast<long>(0x80004005);      // any other engine error
inline constexpr long kErrRestriccion = static_cast<long>(0x80040E2F);  // constraint violation
inline constexpr long kErrSintaxis = static_cast<long>(0x80040E14);     // syntax error
inline constexpr long kErrCancelado = static_cast<long>(0x80040E37);    // object missing
inline constexpr long kNativoTruncado = 8152;                           // data would be truncated

using ErrorDB = ErrorEjecucion;
using ListaErrores = std::vector<ErrorDB>;

// The reason a rejected record gives in the run report: "valor demasiado largo" for a text too
// long for its column (the engine's own words otherwise).
inline std::string MotivoRechazo(const ErrorDB& e) {
  if (e.nativo == kNativoTruncado) return "valor demasiado largo";
  return e.descripcion.empty() ? "error" : e.descripcion;
}

}  // namespace orba
