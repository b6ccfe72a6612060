#pragma once
// The INI file lookup under LectorIni, one implementation per system: the INI parser library on
// POSIX systems, the system's own profile functions on Windows.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orba {

// The first value of `clave` in `seccion` (both upper case; the file's are matched without
// regard to letter case), in UTF-8; nothing when the file, the section or the key is missing.
std::optional<std::string> BuscaValorIni(const std::filesystem::path& archivo,
                                         std::string_view seccion, std::string_view clave);

}  // namespace orba
