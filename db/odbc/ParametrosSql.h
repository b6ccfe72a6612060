#pragma once
// Which column each parameter marker of a prepared statement stands for, read from the
// statement's own text, so that each value can be declared with its column's type:
//   INSERT INTO t (a, b) VALUES (?, ?)
//   UPDATE [TOP (n)] t SET a = ?, b = ? WHERE k = ? AND ...
//   SELECT ... FROM t WHERE k = ? ...   and   DELETE [FROM] t WHERE k = ?
// A marker whose column the text does not tell gets an empty name.
#include <string>
#include <string_view>
#include <vector>

namespace orba::odbc {

struct ParametrosDeTabla {
  std::string tabla;                  // empty when the statement names no single table
  std::vector<std::string> columnas;  // one per marker, in order
};

ParametrosDeTabla ColumnasDeParametros(std::string_view sql);

}  // namespace orba::odbc
