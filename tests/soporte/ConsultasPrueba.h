#pragma once
// Reading and writing a test database in a few words: every row of a query as texts, one value,
// a statement that must not fail.
#include <string>
#include <vector>

namespace orba {
class DB_Dll;
}

namespace orba::prueba {

// Every row of the query, each value as text ("<NULL>" for Null).
std::vector<std::vector<std::string>> FilasDe(DB_Dll& db, std::string sql);
// The first value of the first row, or "<sin filas>".
std::string UnoDe(DB_Dll& db, std::string sql);
// Runs the statement; the test fails when the connection reports an error.
void EjecutaSinErrores(DB_Dll& db, std::string sql);

}  // namespace orba::prueba
