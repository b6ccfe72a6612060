/*
 * Builds fixed-layout record bodies by placing texts at 1-based positions in a blank string, and
 * wraps a body as a length-prefixed CR LF line.
 */
#include "soporte/Registros.h"

namespace orba::prueba {

std::string Cuerpo(const Campos& campos, size_t largo) {
  std::string c(largo, ' ');
  for (const auto& [pos, texto] : campos) {
    size_t desde = static_cast<size_t>(pos - 1);
    // A text past the end grows the body; later fields overwrite earlier ones where they overlap.
    if (c.size() < desde + texto.size()) c.resize(desde + texto.size(), ' ');
    c.replace(desde, texto.size(), texto);
  }
  return c;
}

std::string Linea(const std::string& cuerpo) {
  // For example, the body "AB" gives "2,AB\r\n".
  return std::to_string(cuerpo.size()) + "," + cuerpo + "\r\n";
}

}  // namespace orba::prueba
