#pragma once
// The error convention, once: a step runs; on error the operator is asked through the error
// dialog; Retry runs the step again, Ignore lets the caller write its error-file line and go on,
// anything else leaves the routine.
#include <functional>
#include <optional>
#include <string_view>

#include "corrida/Operador.h"

namespace orba {

enum class Resultado { Hecho, Ignorado, Abandonar };

// The error says the connection to the database is gone (SQL state class 08).
bool ConexionPerdida(const ErrorEjecucion& e);

// `paso` returns nothing on success, or the error it met. An error of a lost connection is not
// asked about: it is shown and the routine is left. On Ignore, `alIgnorar` is called
// with that error (cancel the pending row, write the error-file line, count the rejection).
// The error dialog's answer to `error`: a lost connection is said and left (nothing can be
// retried or skipped on it); any other error goes to the operator's dialog.
int RespuestaAlError(Operador& operador, std::string_view rutina, const ErrorEjecucion& error);

Resultado EjecutaConConvencion(Operador& operador, std::string_view rutina,
                               const std::function<std::optional<ErrorEjecucion>()>& paso,
                               const std::function<void(const ErrorEjecucion&)>& alIgnorar = {});

// The same with a dialog of the routine's own: `pregunta` shows the error and returns the
// answer (4 retry, 5 ignore, anything else leaves).
Resultado EjecutaConConvencion(const std::function<int(const ErrorEjecucion&)>& pregunta,
                               const std::function<std::optional<ErrorEjecucion>()>& paso,
                               const std::function<void(const ErrorEjecucion&)>& alIgnorar = {});

}  // namespace orba
