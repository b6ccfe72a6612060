// INI files through the inih parser.
#include <ini.h>

#include <cstdio>

#include "util/Utilidades.h"
#include "util/ValorIni.h"

namespace orba {

namespace {

// Carries the wanted section and key into the parser callback and receives the first matching
// value.
struct Busqueda {
  std::string_view seccion;  // upper case
  std::string_view clave;    // upper case
  std::optional<std::string> valor;
};

int AlLeer(void* usuario, const char* seccion, const char* clave, const char* valor) {
  auto* b = static_cast<Busqueda*>(usuario);
  // The !b->valor test keeps the first occurrence; later duplicates are ignored while parsing goes
  // on.
  if (!b->valor && Utilidades::Mayusculas(seccion) == b->seccion &&
      Utilidades::Mayusculas(clave) == b->clave) {
    b->valor = valor;
  }
  return 1;
}

}  // namespace

std::optional<std::string> BuscaValorIni(const std::filesystem::path& archivo,
                                         std::string_view seccion, std::string_view clave) {
  FILE* f = std::fopen(archivo.string().c_str(), "rb");
  if (f == nullptr) return std::nullopt;
  Busqueda b{seccion, clave, std::nullopt};
  // The parse result is discarded, so a value found before a malformed line is still returned.
  ini_parse_file(f, AlLeer, &b);
  std::fclose(f);
  return b.valor;
}

}  // namespace orba
