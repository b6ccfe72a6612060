#pragma once
// INI files read the way the legacy platform reads them: sections and keys found without regard
// to letter case, the first occurrence wins, a missing file, section or key gives the default.
#include <filesystem>
#include <string>
#include <string_view>

namespace orba {

class LectorIni {
 public:
  // The value of `clave` in `seccion` of `archivo`, or `defecto`. A bare file name (no
  // directory) is looked for in the per-user data directory first, then in the program
  // directory (see Aplicacion). Values are trimmed; surrounding double quotes are removed.
  static std::string LeeIni(const std::filesystem::path& archivo, std::string_view seccion,
                            std::string_view clave, std::string_view defecto);
  // Where a bare INI file name is found (the program directory's path when it is nowhere).
  static std::filesystem::path Ubica(const std::filesystem::path& archivo);
};

}  // namespace orba
