#pragma once
// Small pieces every commercial converter shares: the text of converted values, codes that are
// NULL when blank, and the record under conversion (the converter core's).
#include <optional>
#include <string>
#include <string_view>

#include "conversion/Registro.h"
#include "db/Valor.h"

namespace orba::comercial {

// Text of a converted value ("" for none or NULL).
std::string Texto(const std::optional<Valor>& v);

// The 4-wide (or `ancho`-wide) form of a code, or NULL when the code is blank.
Valor CodigoONulo(std::string_view codigo, int ancho = 4);

// Whether a table of the target holds no rows (a table that cannot be read is not called
// empty).
bool TablaVacia(DB_Dll& db, const std::string& tabla);

// What became of one source record, for the run report (the converter core's record).
using Desenlace = conversion::RegistroEnCurso;

}  // namespace orba::comercial
