#pragma once
// Legacy code page <-> UTF-8 (through iconv; on Windows the system's code-page conversion).
// The code page is a setting: the environment variable ORBAMIG_CODEPAGE, CP850 by default.
// Pure ASCII passes without conversion.
#include <string>
#include <string_view>

namespace orba::plataforma {

std::string DesdeLegado(std::string_view bytes);  // legacy bytes -> UTF-8
std::string HaciaLegado(std::string_view utf8);   // UTF-8 -> legacy bytes ('?' when unmappable)
const std::string& PaginaLegado();                // "CP850" unless set otherwise
// False when the system cannot convert from the configured page (a misspelt ORBAMIG_CODEPAGE):
// legacy text would then pass undecoded, so a front end should refuse to convert.
bool PaginaLegadoDisponible();

}  // namespace orba::plataforma
