#include "commercial/Comun.h"

#include "startup/utilidades/Utilidades.h"

namespace orba::comercial {

std::string Texto(const std::optional<Valor>& v) { return v ? v->Texto() : std::string(); }

Valor CodigoONulo(std::string_view codigo, int ancho) {
  std::string t = Utilidades::Trim(codigo);
  if (t.empty()) return Valor();
  return Valor(Utilidades::FormatoCodigo(t, ancho));
}

}  // namespace orba::comercial
