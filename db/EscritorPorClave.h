#pragma once
// "Select by key; overwrite the first row found or add one; set these columns" with cached
// prepared statements and bound values: the same effect as the updatable recordset (columns
// not set keep their stored values; a new row gets only the columns set).
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "db/DB_Dll.h"
#include "db/ErrorDB.h"
#include "util/Valor.h"

namespace orba {

class EscritorPorClave {
 public:
  // Key columns are compared for equality (text comparison ignores letter case, as the
  // product's server does). `columnas` are the columns a record may set, in the order the
  // converter sets them.
  EscritorPorClave(DB_Dll& db, std::string tabla, std::vector<std::string> columnasClave,
                   std::vector<std::string> columnas);
  ~EscritorPorClave();

  // `valores` runs parallel to `columnas`; an empty optional leaves that column untouched.
  // Returns the error when the write failed (nothing of the record is then stored).
  std::optional<ErrorDB> Escribe(std::span<const Valor> clave,
                                 std::span<const std::optional<Valor>> valores);
  // The same with the values where a converted row holds them: column i takes
  // `fila[posiciones[i]]` (a negative position leaves it untouched), with no copy into column
  // order. `posiciones` runs parallel to `columnas`.
  std::optional<ErrorDB> Escribe(std::span<const Valor> clave,
                                 std::span<const std::optional<Valor>> fila,
                                 std::span<const int> posiciones);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace orba
