#pragma once
// What the operations of the accounting-entry rules share: literals that keep values values,
// conversions with the platform's rules, reading fields, and the error convention around a
// whole operation.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "accounting/TiposAsiento.h"
#include "db/DB_Dll.h"

namespace orba {

// A value for inside quotes: each quote doubled.
std::string Esc(std::string_view v);
// A number written into a statement: the text trimmed when it is a plain number (sign, digits,
// one decimal point); anything else throws ErrorContable as a type mismatch.
std::string NumeroSQL(std::string_view texto);
// The leading number of a text (0 when none), as the platform's Val.
double Val(std::string_view texto);
// A number back to text without blanks: 123, -4, 12.5.
std::string NumeroTexto(double v);
// A 32-bit integer from a text, rounded; throws ErrorContable when it is no number or too big.
int32_t EnteroLargo(std::string_view texto);
// Throws the type-mismatch error for `valor`.
[[noreturn]] void FallaConversion(std::string_view valor);

// A date from a field (date, ISO text or day/month/year text); nothing when it is none.
std::optional<Fecha> FechaDe(const Valor& v);
// A day/month/year (or ISO) text; throws ErrorContable when it is no date.
Fecha FechaTexto(std::string_view texto);
// The date literal of the connection's engine.
std::string FechaLiteral(const DB_Dll& db, const Fecha& f);

// A field by name: unknown names throw ErrorContable instead of std::out_of_range.
Valor Campo(const Recordset& rs, std::string_view nombre);
std::string Texto(const Recordset& rs, std::string_view nombre);  // null-safe text
bool Verdadero(const Recordset& rs, std::string_view nombre);     // flag: non-zero number

// Opens `rs` through AbrirRecordset; when it stays closed (the recordset's own dialog was
// answered) throws ErrorContable marked as already shown.
void Abre(DB_Dll& db, std::string sql, Recordset& rs, int cursor = kForwardOnly,
          int bloqueo = kReadOnly);

// The program's error convention around a whole read-only operation: an error is shown with
// the routine's name (unless already shown); Retry runs the operation again, any other answer
// leaves it with `siFalla`.
template <class T>
T ConConvencion(Operador& operador, std::string_view rutina, T siFalla,
                const std::function<T()>& cuerpo) {
  for (;;) {
    try {
      return cuerpo();
    } catch (const ErrorContable& e) {
      if (e.mostrado || operador.MuestraError(e.error, rutina) != kReintentar) return siFalla;
    }
  }
}

}  // namespace orba
