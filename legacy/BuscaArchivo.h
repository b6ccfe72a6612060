#pragma once
// The legacy system's file names are not case-sensitive: "AR_TABLA.sec" is found as
// AR_TABLA.SEC or ar_tabla.sec too. Every legacy file is looked up through here.
#include <filesystem>
#include <optional>
#include <string_view>

namespace orba::legacy {

// The existing file of that name in the directory, letter case ignored; nothing when absent.
std::optional<std::filesystem::path> BuscaArchivo(const std::filesystem::path& directorio,
                                                  std::string_view nombre);
// The existing directory, each part of the path found ignoring letter case; nothing when absent.
std::optional<std::filesystem::path> BuscaDirectorio(const std::filesystem::path& directorio);
// The existing file, or the path under the name as given (for a file to be created).
std::filesystem::path RutaArchivo(const std::filesystem::path& directorio, std::string_view nombre);

}  // namespace orba::legacy
