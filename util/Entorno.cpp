/*
 * Each text is passed through unchanged from the platform layer.
 */
#include "util/Entorno.h"

#include "platform/Sistema.h"

namespace orba {

std::string Entorno::Estacion() { return plataforma::NombreEstacion(); }

std::string Entorno::Usuario() { return plataforma::NombreUsuario(); }

}  // namespace orba
