#pragma once
// UTF-8 <-> UTF-16, the text of the system's wide-character calls (Windows only).
#include <string>
#include <string_view>

namespace orba::plataforma {

std::wstring Ancho(std::string_view utf8);
std::string Utf8(std::wstring_view ancho);

}  // namespace orba::plataforma
