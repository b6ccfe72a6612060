// Locating the program's INI file.
#include "startup/ArchivoIni.h"

#include <cstdlib>
#include <system_error>

#include "util/LectorIni.h"
#include "util/Utilidades.h"

#ifndef ORBAMIG_INI_USUARIO
// Both build defaults are empty unless the build defines them.
#define ORBAMIG_INI_USUARIO ""
#endif
#ifndef ORBAMIG_INI_PASSWORD
#define ORBAMIG_INI_PASSWORD ""
#endif

namespace orba {
namespace fs = std::filesystem;
namespace {

fs::path DirectorioSistema() {
#ifdef _WIN32
  const char* windir = std::getenv("WINDIR");
  // Without WINDIR, the directory C:\Windows is assumed.
  return windir ? fs::path(windir) : fs::path("C:\\Windows");
#else
  return fs::path("/etc/orbamig");
#endif
}

// The file of that name in the directory, letter case ignored.
std::optional<fs::path> EnDirectorio(const fs::path& dir, std::string_view nombre) {
  std::error_code ec;
  if (dir.empty() || !fs::is_directory(dir, ec)) return std::nullopt;
  // The exact name is tried first; only then is the directory scanned for an upper-cased match,
  // and the first match in directory order wins.
  if (fs::is_regular_file(dir / nombre, ec)) return dir / nombre;
  const std::string buscado = Utilidades::Mayusculas(nombre);
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    if (e.is_regular_file(ec) && Utilidades::Mayusculas(e.path().filename().string()) == buscado) {
      return e.path();
    }
  }
  return std::nullopt;
}

std::string Ajuste(const char* variable, const char* defecto) {
  const char* v = std::getenv(variable);
  // A variable that is set overrides the default even when its value is empty.
  return v ? v : defecto;
}

}  // namespace

std::optional<fs::path> BuscaIni(std::string_view nombre, const fs::path& directorioPrograma) {
  std::error_code ec;
  // An ORBAMIG_INI that is not a regular file is skipped, and the directory search follows.
  if (const char* ruta = std::getenv("ORBAMIG_INI"); ruta && *ruta) {
    if (fs::is_regular_file(ruta, ec)) return fs::path(ruta);
  }
  if (auto f = EnDirectorio(directorioPrograma, nombre)) return f;
  return EnDirectorio(DirectorioSistema(), nombre);
}

std::string LeeIniSistema(const fs::path& directorioPrograma, std::string_view seccion,
                          std::string_view clave, std::string_view defecto) {
  // The file is searched for again on every call; nothing is cached.
  auto archivo = BuscaIni(kArchivoIni, directorioPrograma);
  if (!archivo) return std::string(defecto);
  return LectorIni::LeeIni(*archivo, seccion, clave, defecto);
}

AccesoPorDefecto AccesoIniPorDefecto() {
  return {Ajuste("ORBAMIG_INI_USUARIO", ORBAMIG_INI_USUARIO),
          Ajuste("ORBAMIG_INI_PASSWORD", ORBAMIG_INI_PASSWORD)};
}

}  // namespace orba
