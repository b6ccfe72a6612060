#pragma once
// Operating-system facts the utility library needs: the workstation, its user, where the program
// lives and where a user's own data may be kept. One implementation file per system.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace orba::plataforma {

// Host name of the workstation; empty when the system does not tell.
std::string NombreEstacion();
// Operating-system name of the user running the program; empty when unknown.
std::string NombreUsuario();
// Directory of the running executable (empty when unknown).
std::filesystem::path DirectorioEjecutable();
// The system's usual place for one user's application data, with "orbamig" appended
// ($XDG_DATA_HOME/orbamig or ~/.local/share/orbamig; %LOCALAPPDATA%\orbamig). Not created.
std::filesystem::path DirectorioDatosUsuarioNativo();
// Creates the directory (and its parents); a new last directory is readable by its owner only.
bool CreaDirectorioPrivado(const std::filesystem::path& dir);
// Creates a new file that only its owner may read or write and writes `contenido` into it.
// False when the file already exists or cannot be written.
bool CreaArchivoPrivado(const std::filesystem::path& ruta, std::string_view contenido);
// True when a file can be created in the directory.
bool DirectorioEscribible(const std::filesystem::path& dir);
// std::fopen of a path, its name passed to the system as it is (on Windows in UTF-16, whatever
// the letters).
std::FILE* AbreArchivo(const std::filesystem::path& ruta, const char* modo);
// The current local date and time written with strftime's `formato`.
std::string HoraLocal(const char* formato);

}  // namespace orba::plataforma
