#pragma once
// Where the program's INI file "CN000pr.INI" lives, and the defaults of its database section.
//
// Search order:
//   1. the environment variable ORBAMIG_INI, when set (the full path of the file);
//   2. the program directory;
//   3. the system directory (Windows: the Windows directory; elsewhere /etc/orbamig).
// Within a directory the name is matched letter case ignored ("cn000pr.ini" is found too).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orba {

inline constexpr const char* kArchivoIni = "CN000pr.INI";

// The INI file to read; nothing when it exists in none of the places.
std::optional<std::filesystem::path> BuscaIni(std::string_view nombre,
                                              const std::filesystem::path& directorioPrograma);

// The value of the key of the program's INI file, or the default when the file, the section or
// the key is missing.
std::string LeeIniSistema(const std::filesystem::path& directorioPrograma, std::string_view seccion,
                          std::string_view clave, std::string_view defecto);

// Default user and password of the database section, in plain text. A setting: the build
// options ORBAMIG_INI_USUARIO / ORBAMIG_INI_PASSWORD, replaced at run time by the environment
// variables of the same names.
struct AccesoPorDefecto {
  std::string usuario;
  std::string password;
};
AccesoPorDefecto AccesoIniPorDefecto();

}  // namespace orba
