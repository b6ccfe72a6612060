// Paths written with "\" or "/" (the legacy defaults are Windows paths) in the native form.
#include <filesystem>

#include "util/Utilidades.h"

namespace orba::Utilidades {

namespace {

constexpr char kSeparador = static_cast<char>(std::filesystem::path::preferred_separator);

bool EsSeparador(char c) { return c == '\\' || c == '/'; }

// Every separator in the native form; runs of separators after the first character become one
// (a leading "\\" of a network path or "//" stays).
std::string Nativo(std::string_view ruta) {
  std::string r;
  r.reserve(ruta.size() + 1);
  for (size_t i = 0; i < ruta.size(); ++i) {
    if (!EsSeparador(ruta[i])) {
      r += ruta[i];
    } else if (i <= 1 || !EsSeparador(ruta[i - 1])) {
      r += kSeparador;
    }
  }
  return r;
}

bool TieneUnidad(std::string_view ruta) {
  return ruta.size() >= 2 && ruta[1] == ':' &&
         ((ruta[0] >= 'A' && ruta[0] <= 'Z') || (ruta[0] >= 'a' && ruta[0] <= 'z'));
}

}  // namespace

// An empty directory stays empty (the current directory); anything else ends in the separator.
std::string NormalizaPath(std::string_view directorio) {
  std::string r = Nativo(directorio);
  if (!r.empty() && r.back() != kSeparador) r += kSeparador;
  return r;
}

// The directory part keeps the drive and ends in the separator; the extension is the text after
// the last dot of the name (a name that only starts with a dot has none).
PartesPath SeparaPath(std::string_view ruta) {
  PartesPath p;
  std::string r = Nativo(ruta);
  if (TieneUnidad(r)) p.unidad = r.substr(0, 2);
  size_t corte = r.find_last_of(kSeparador);
  size_t inicioNombre = corte == std::string::npos ? (p.unidad.empty() ? 0 : 2) : corte + 1;
  p.directorio = r.substr(0, inicioNombre);
  std::string nombre = r.substr(inicioNombre);
  size_t punto = nombre.find_last_of('.');
  if (punto == std::string::npos || punto == 0) {
    p.nombre = nombre;
  } else {
    p.nombre = nombre.substr(0, punto);
    p.extension = nombre.substr(punto + 1);
  }
  return p;
}

}  // namespace orba::Utilidades
