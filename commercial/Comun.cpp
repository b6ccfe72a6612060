#include "commercial/Comun.h"

#include "db/Conexion.h"
#include "startup/utilidades/Utilidades.h"

namespace orba::comercial {

void MensajeCorrida(Contexto& ctx, const std::string& texto) {
  ctx.operador.Mensaje(texto, {});
  ctx.informe.Mensaje(texto);
}

bool NoComienza(Contexto& ctx, std::string_view rutina, const std::string& motivo) {
  ctx.informe.Comienza(std::string(rutina), {});
  ctx.informe.Aviso(motivo);
  ctx.informe.Abandonado();
  ctx.informe.Termina();
  return false;
}

std::optional<ErrorDB> NoPreparada(const std::optional<ErrorDB>& alPreparar, const Sentencia* s) {
  if (alPreparar || s) return alPreparar;
  ErrorDB e;
  e.numero = kErrGeneral;
  e.descripcion = "sin conexión con la base";
  return e;
}

std::optional<ErrorDB> CorreSentencia(Sentencia& s) {
  std::optional<ErrorDB> e;
  while (s.Paso(e)) {
  }
  s.Reinicia();
  return e;
}

std::string Texto(const std::optional<Valor>& v) { return v ? v->Texto() : std::string(); }

Valor CodigoONulo(std::string_view codigo, int ancho) {
  std::string t = Utilidades::Trim(codigo);
  if (t.empty()) return Valor();
  return Valor(Utilidades::FormatoCodigo(t, ancho));
}

}  // namespace orba::comercial
