#pragma once
// Text helpers of the database layer: comparisons and searches that ignore letter case (ASCII,
// as the system's statement tests do).
#include <string>
#include <string_view>

namespace orba {

char MayusculaAscii(char c);
std::string MayusculasAscii(std::string_view s);
bool IgualesSinCaso(std::string_view a, std::string_view b);
// Position of `busca` in `texto` from `desde`, letter case ignored; npos when absent.
size_t BuscaSinCaso(std::string_view texto, std::string_view busca, size_t desde = 0);
bool ContieneSinCaso(std::string_view texto, std::string_view busca);
// Replaces every occurrence, letter case ignored.
std::string ReemplazaSinCaso(std::string_view texto, std::string_view busca, std::string_view pone);

}  // namespace orba
