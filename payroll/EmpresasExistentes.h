#pragma once
// Whether a company exists in P_MA_EMPRESAS. The companies table does not change while the
// converters that ask run, so its codes are read once: the same answer as asking the table for
// the trimmed code (blanks trimmed, letter case ignored), without a scan of the table per
// company.
#include <string>
#include <string_view>
#include <unordered_set>

#include "db/DB_Dll.h"

namespace orba::sueldos {

class EmpresasExistentes {
 public:
  explicit EmpresasExistentes(DB_Dll& db);
  bool Existe(std::string_view codigo) const { return codigos_.contains(Clave(codigo)); }

 private:
  static std::string Clave(std::string_view codigo);
  std::unordered_set<std::string> codigos_;
};

}  // namespace orba::sueldos
