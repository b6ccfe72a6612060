#pragma once
// Small pieces every commercial converter shares: run messages, a converter that cannot start,
// prepared statements run to their end, the text of converted values, codes that are NULL when
// blank, and the record under conversion (the converter core's).
#include <optional>
#include <string>
#include <string_view>

#include "conversion/Registro.h"
#include "corrida/Contexto.h"
#include "db/ErrorDB.h"
#include "util/Valor.h"

namespace orba {
class Sentencia;
}

namespace orba::comercial {

// A message box of the run ("FINALIZADO", ...), kept in the report too.
void MensajeCorrida(Contexto& ctx, const std::string& texto);

// A converter that cannot start: its report entry says why and that it was left; nothing is
// written. Returns false.
bool NoComienza(Contexto& ctx, std::string_view rutina, const std::string& motivo);

// Prepared statements of a writer: the error when the statement is not there (the error of
// preparing it, or no connection), and running one to its end (it is then ready again).
std::optional<ErrorDB> NoPreparada(const std::optional<ErrorDB>& alPreparar, const Sentencia* s);
std::optional<ErrorDB> CorreSentencia(Sentencia& s);

// Text of a converted value ("" for none or NULL).
std::string Texto(const std::optional<Valor>& v);

// The 4-wide (or `ancho`-wide) form of a code, or NULL when the code is blank.
Valor CodigoONulo(std::string_view codigo, int ancho = 4);

// A number field by the numeric-value rule, rounded, with leading zeros to `ancho` digits
// ("7" -> "0007").
std::string ConCeros(std::string_view campo, int ancho);

// Whether a table of the target holds no rows (a table that cannot be read is not called
// empty).
bool TablaVacia(DB_Dll& db, const std::string& tabla);

// A message box with an OK button ("FINALIZADO", "Proceso Finalizado", ...), also kept in the
// run report.
void Mensaje(Contexto& ctx, std::string_view texto);

// What became of one source record, for the run report (the converter core's record).
using Desenlace = conversion::RegistroEnCurso;

}  // namespace orba::comercial
