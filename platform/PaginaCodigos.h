#pragma once
// Legacy code page <-> UTF-8 (through iconv; on Windows the system's code-page conversion).
// The code page is a setting: the environment variable ORBAMIG_CODEPAGE, CP850 by default.
// Pure ASCII passes without conversion.
#include <array>
#include <string>
#include <string_view>

namespace orba::plataforma {

std::string DesdeLegado(std::string_view bytes);  // legacy bytes -> UTF-8
std::string HaciaLegado(std::string_view utf8);   // UTF-8 -> legacy bytes ('?' when unmappable)
const std::string& PaginaLegado();                // "CP850" unless set otherwise
// False when the system cannot convert from the configured page (a misspelt ORBAMIG_CODEPAGE):
// legacy text would then pass undecoded, so a front end should refuse to convert.
bool PaginaLegadoDisponible();
// UTF-8 of each byte when the legacy page is a single-byte one (the DOS pages are): a byte the
// page leaves undefined gives U+FFFD. Null for a multi-byte page, whose text must be decoded
// whole with DesdeLegado. Built once; for the field decoders' fast path.
const std::array<std::string, 256>* TablaUnByte();

}  // namespace orba::plataforma
