#pragma once
// The program's own places: its directory (given at start-up), the per-user data directory and
// the directory where the program's own files (error log, lookup definitions) are written.
#include <filesystem>

namespace orba {

class Aplicacion {
 public:
  // Start-up gives the program directory; until then it is the executable's directory.
  static void AsignaDirectorio(const std::filesystem::path& dir);
  static std::filesystem::path Directorio();

  // Per-user data directory: the environment variable ORBAMIG_DATOS_USUARIO when set, else the
  // system's usual place ($XDG_DATA_HOME/orbamig or ~/.local/share/orbamig on Linux,
  // %LOCALAPPDATA%\orbamig on Windows). Created, owner-only, on first use.
  static std::filesystem::path DirectorioUsuario();

  // Where the program's own files go: the program directory when it is writable (as the legacy
  // system expects), else the per-user data directory (an installed executable).
  static std::filesystem::path DirectorioArchivos();
};

}  // namespace orba
