#include "corrida/ConvencionError.h"

namespace orba {

bool ConexionPerdida(const ErrorEjecucion& e) { return e.estadoSql.rfind("08", 0) == 0; }

int RespuestaAlError(Operador& operador, std::string_view rutina, const ErrorEjecucion& error) {
  // Nothing can be retried or skipped on a connection that is gone: the operator is told why
  // and the routine is left (the run ends as abandoned).
  if (!ConexionPerdida(error)) return operador.MuestraError(error, rutina);
  operador.Mensaje("Sin conexión con la base de datos: " + error.descripcion, rutina);
  return kAbortar;
}

Resultado EjecutaConConvencion(Operador& operador, std::string_view rutina,
                               const std::function<std::optional<ErrorEjecucion>()>& paso,
                               const std::function<void(const ErrorEjecucion&)>& alIgnorar) {
  auto pregunta = [&](const ErrorEjecucion& e) { return RespuestaAlError(operador, rutina, e); };
  return EjecutaConConvencion(pregunta, paso, alIgnorar);
}

Resultado EjecutaConConvencion(const std::function<int(const ErrorEjecucion&)>& pregunta,
                               const std::function<std::optional<ErrorEjecucion>()>& paso,
                               const std::function<void(const ErrorEjecucion&)>& alIgnorar) {
  for (;;) {
    std::optional<ErrorEjecucion> error = paso();
    if (!error) return Resultado::Hecho;
    int eleccion = pregunta(*error);
    if (eleccion == kReintentar) continue;
    if (eleccion != kIgnorar) return Resultado::Abandonar;
    if (alIgnorar) alIgnorar(*error);
    return Resultado::Ignorado;
  }
}

}  // namespace orba
