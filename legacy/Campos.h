#pragma once
// Record layouts as tables: {position, length, column, conversion}, read like the record layout
// they implement. Fields are cut on raw bytes at 1-based positions of the body (a field past the
// end is short or empty), then text is decoded from the legacy code page.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/Valor.h"

namespace orba::legacy {

enum class Conv {
  Crudo,     // decoded, untrimmed
  Texto,     // decoded, trimmed
  TextoDOS,  // decoded, cleaned with ConvierteTextoDOS, trimmed
  Codigo,    // trimmed, FormatoCodigo(ancho)
  Numero,    // leading-number value (double)
  Importe,   // ValorNumerico (Moneda)
  FechaA,    // stored year, month, day (YYMMDD): date or missing
  FechaB,    // stored day, month, year (DDMMYY): date or missing
  FlagSI,    // true when the trimmed text equals "SI", letter case ignored
};

struct Campo {
  int pos;  // 1-based
  int largo;
  const char* columna;  // target column (or a name for the converter's own use)
  Conv conv = Conv::Texto;
  int ancho = 4;  // width for Codigo
};

// Legacy bytes as UTF-8 text; `limpia` turns the DOS fill characters into blanks (as
// ConvierteTextoDOS does) and `recorta` trims blanks at both ends. The same text as decoding,
// cleaning and trimming one after the other, without the intermediate copies.
std::string DecodificaTexto(std::string_view crudo, bool limpia, bool recorta);

// Raw bytes of the body at (pos, largo), short or empty past the end.
std::string_view Corta(std::string_view cuerpo, int pos, int largo);
// Decoded, converted value; a missing date gives an empty optional (column not set).
std::optional<Valor> Convierte(std::string_view cuerpo, const Campo& campo);
// The text of a text field (Crudo, Texto, TextoDOS, Codigo) as Convierte gives it, without the
// Valor around it; the other conversions give their value's text.
std::string ConvierteTexto(std::string_view cuerpo, const Campo& campo);
// Every field of a layout, in table order.
std::vector<std::optional<Valor>> ConvierteTodos(std::string_view cuerpo,
                                                 std::span<const Campo> layout);
// A field pointed out for messages and error reasons: its column, position, length and raw text,
// then the body and a caret line under the field (control characters shown as blanks):
//   Fecha (posición 14, largo 6): "981332"
//     ABC  981332 X
//          ^^^^^^
// A body longer than `ventana` characters is shown only around the field, "…" at a cut end.
std::string SenalaCampo(std::string_view cuerpo, const Campo& campo,
                        size_t ventana = std::string_view::npos);
// The last two lines of SenalaCampo for a record already decoded (one character per legacy byte,
// so `pos` and `largo` count characters): the record and a caret line under the field.
std::string MarcaCampo(std::string_view texto, int pos, int largo,
                       size_t ventana = std::string_view::npos);

// Amount fields are stored as 0 when their text cannot be read as a number; a converter notes
// such records with this notice.
inline constexpr const char* kImporteIlegible = "importe no numérico tomado como 0";
// The amount fields (Importe) of a layout whose non-blank text ValorNumerico cannot read, each
// as its column and raw text (`SueldoBasico="1.234,56"`), joined by "; "; empty when none.
std::string ImportesIlegibles(std::string_view cuerpo, std::span<const Campo> layout);
// ConvierteTodos and ImportesIlegibles of the same layout together, each amount read once.
std::vector<std::optional<Valor>> ConvierteTodos(std::string_view cuerpo,
                                                 std::span<const Campo> layout,
                                                 std::string& ilegibles);

// Column names of a layout, in table order.
std::vector<std::string> Columnas(std::span<const Campo> layout);

}  // namespace orba::legacy
