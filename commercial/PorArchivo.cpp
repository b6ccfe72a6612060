/*
 * Runs a converter on a typed path. The file name goes into the copied Fuente, and Convierte looks
 * in the path's directory, or in the current one when the path has none.
 */
#include "commercial/PorArchivo.h"

#include <fmt/format.h>

#include <cmath>

#include "commercial/Comun.h"
#include "util/Utilidades.h"

namespace orba::comercial {

bool ConvierteRuta(Contexto& ctx, std::string_view ruta, conversion::Fuente fuente,
                   std::string_view final, const conversion::ConvierteRegistro& convierte) {
  std::filesystem::path p(Utilidades::Trim(ruta));
  fuente.archivo = p.filename().string();
  fuente.conArchivoErrores = false;
  std::filesystem::path dir = p.has_parent_path() ? p.parent_path() : ".";
  bool seguido = conversion::Convierte(ctx, dir, fuente, convierte);
  if (!final.empty()) Mensaje(ctx, final);
  return seguido;
}

}  // namespace orba::comercial
