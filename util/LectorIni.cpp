/*
 * LeeIni turns section and key into trimmed upper case, lets Ubica choose the file, and asks
 * BuscaValorIni for the first match. It then trims the match and strips its quotes. A missing
 * value returns the default exactly as given, neither trimmed nor unquoted.
 */
#include "util/LectorIni.h"

#include "util/Aplicacion.h"
#include "util/Utilidades.h"
#include "util/ValorIni.h"

namespace orba {

namespace fs = std::filesystem;

namespace {

std::string SinComillas(std::string v) {
  // Requiring two characters keeps a lone quote character from counting as both the opening and
  // the closing one.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

fs::path LectorIni::Ubica(const fs::path& archivo) {
  // Any path with a directory part is used as given, even a relative one.
  if (archivo.has_parent_path() || archivo.is_absolute()) return archivo;
  std::error_code ec;
  fs::path usuario = Aplicacion::DirectorioUsuario() / archivo;
  if (fs::exists(usuario, ec)) return usuario;
  return Aplicacion::Directorio() / archivo;
}

std::string LectorIni::LeeIni(const fs::path& archivo, std::string_view seccion,
                              std::string_view clave, std::string_view defecto) {
  std::optional<std::string> valor =
      BuscaValorIni(Ubica(archivo), Utilidades::Mayusculas(Utilidades::Trim(seccion)),
                    Utilidades::Mayusculas(Utilidades::Trim(clave)));
  if (!valor) return std::string(defecto);
  return SinComillas(Utilidades::Trim(*valor));
}

}  // namespace orba
