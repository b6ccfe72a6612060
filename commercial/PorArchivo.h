#pragma once
// What the routines of the per-file import window share: each reads the file at a path the
// operator typed (not a name in a data directory) and ends with its own closing message.
#include <filesystem>
#include <string_view>

#include "conversion/Convertidor.h"

namespace orba::comercial {

// Runs a converter over the file at `ruta` (trimmed; letter case of its name ignored) and then
// shows `final` (when not empty) with an OK button, also when the file was missing or the
// operator left; no error file is kept.
// False when the operator left.
bool ConvierteRuta(Contexto& ctx, std::string_view ruta, conversion::Fuente fuente,
                   std::string_view final, const conversion::ConvierteRegistro& convierte);

}  // namespace orba::comercial
