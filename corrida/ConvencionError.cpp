#include "corrida/ConvencionError.h"

namespace orba {

Resultado EjecutaConConvencion(Operador& operador, std::string_view rutina,
                               const std::function<std::optional<ErrorEjecucion>()>& paso,
                               const std::function<void(const ErrorEjecucion&)>& alIgnorar) {
  return EjecutaConConvencion(
      [&](const ErrorEjecucion& e) { return operador.MuestraError(e, rutina); }, paso, alIgnorar);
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
