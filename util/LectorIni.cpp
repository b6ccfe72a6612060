#include "util/LectorIni.h"

#include <ini.h>

#include <cstdio>
#include <optional>

#include "util/Aplicacion.h"
#include "util/Utilidades.h"

namespace orba {

namespace fs = std::filesystem;

namespace {

struct Busqueda {
  std::string seccion;  // upper case
  std::string clave;    // upper case
  std::optional<std::string> valor;
};

int AlLeer(void* usuario, const char* seccion, const char* clave, const char* valor) {
  auto* b = static_cast<Busqueda*>(usuario);
  if (!b->valor && Utilidades::Mayusculas(seccion) == b->seccion &&
      Utilidades::Mayusculas(clave) == b->clave) {
    b->valor = valor;
  }
  return 1;
}

std::string SinComillas(std::string v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

fs::path LectorIni::Ubica(const fs::path& archivo) {
  if (archivo.has_parent_path() || archivo.is_absolute()) return archivo;
  std::error_code ec;
  fs::path usuario = Aplicacion::DirectorioUsuario() / archivo;
  if (fs::exists(usuario, ec)) return usuario;
  return Aplicacion::Directorio() / archivo;
}

std::string LectorIni::LeeIni(const fs::path& archivo, std::string_view seccion,
                              std::string_view clave, std::string_view defecto) {
  Busqueda b{Utilidades::Mayusculas(Utilidades::Trim(seccion)),
             Utilidades::Mayusculas(Utilidades::Trim(clave)), std::nullopt};
  FILE* f = std::fopen(Ubica(archivo).string().c_str(), "rb");
  if (f == nullptr) return std::string(defecto);
  ini_parse_file(f, AlLeer, &b);
  std::fclose(f);
  if (!b.valor) return std::string(defecto);
  return SinComillas(Utilidades::Trim(*b.valor));
}

}  // namespace orba
