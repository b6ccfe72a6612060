#include "payroll/CambioVersion.h"

#include "startup/utilidades/Utilidades.h"

namespace orba::sueldos {

std::string DirectorioDatos(const ControlesCambioVersion& controles) {
  using namespace Utilidades;
  std::string sistema = NormalizaPath(Trim(controles.directorio));
  std::string dir = NormalizaPath(SeparaPath(sistema).directorio);
  return NormalizaPath(dir + controles.datos);
}

bool GrupoDisponible(int) { return false; }

int CorreCambioVersion(Contexto& ctx, const ControlesCambioVersion&) {
  ctx.operador.Mensaje("FINALIZADO", "");
  ctx.informe.Mensaje("FINALIZADO");
  return ctx.informe.Estado();
}

}  // namespace orba::sueldos
