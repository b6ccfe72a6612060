#pragma once
// The system's statements are T-SQL; an Oracle server gets them rewritten by these pure text
// functions. Positions the rewrite chooses:
//  - a TOP n row limit becomes " WHERE ROWNUM <= n" (" AND ROWNUM <= n" when the statement has
//    " WHERE "), inserted before " GROUP BY " when present, else before " ORDER BY ", else at
//    the end; "TOP n" and "TOP (n)" after SELECT are removed with the blank that follows;
//  - CONVERT(type, value, 103) becomes TO_CHAR(value,'DD/MM/YYYY'), the whole call replaced;
//  - a date column is a whole word (not the tail of a longer name); a date literal is a quoted
//    dd/mm/yyyy, dd/mm/yy, yyyymmdd or yyyy-mm-dd text that is a valid date;
//  - function names are matched letter case ignored; texts between single quotes are never
//    rewritten, and never cut a script into statements.
#include <string>
#include <string_view>
#include <vector>

namespace orba::oracle {

// A statement (or, for a text of fewer than two words, a function name) for Oracle.
std::string TraduceOracle(std::string_view valor);

// The pieces of a script as run on Oracle: transaction control and plain statements.
enum class TipoPieza { Comienza, Confirma, Deshace, Sentencia };
struct Pieza {
  TipoPieza tipo;
  std::string texto;
  bool operator==(const Pieza&) const = default;
};

// Removes SET NOCOUNT, turns GO separators and line breaks into blanks, renames the transaction
// words and cuts the script at each statement keyword.
std::vector<Pieza> DivideGuionOracle(std::string_view guion);

// Empties a statement Oracle cannot run as such (SET NOCOUNT, IF NOT EXIST...).
std::string FiltraSentenciaOracle(std::string_view sentencia);

// The native error Oracle reports for a statement that only warns; cleared when alone.
inline constexpr long kNativoAvisoOracle = 265929;

}  // namespace orba::oracle
