#pragma once
// Text for the driver manager's wide-character interface: UTF-8 <-> SQLWCHAR (UTF-16).
#include <string>
#include <string_view>

#include "db/odbc/CabecerasOdbc.h"

namespace orba::odbc {

using TextoAncho = std::basic_string<SQLWCHAR>;

TextoAncho Ancho(std::string_view utf8);
std::string Utf8(const SQLWCHAR* texto, size_t largo);
inline std::string Utf8(const TextoAncho& t) { return Utf8(t.data(), t.size()); }

}  // namespace orba::odbc
