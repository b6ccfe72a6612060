#pragma once
// The column names the product treats as dates wherever it meets them in a statement.
#include <string_view>

namespace orba {

// Letter case ignored.
bool EsNombreColumnaFecha(std::string_view columna);

}  // namespace orba
