#pragma once
// Legacy records built from fields at positions, for the converter tests.
#include <string>
#include <utility>
#include <vector>

namespace orba::prueba {

using Campos = std::vector<std::pair<int, std::string>>;

// A record body of `largo` blanks with each text placed at its 1-based position (longer when a
// text reaches past it).
std::string Cuerpo(const Campos& campos, size_t largo = 0);
// A sequential file line: the length, a comma, the body and CR LF.
std::string Linea(const std::string& cuerpo);

}  // namespace orba::prueba
