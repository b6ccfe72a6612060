#pragma once
// The target schema, kept as the SQL files of db/esquema and embedded into the library when it
// is built (the build generates the table below from those files, in name order).
#include <span>
#include <string_view>

namespace orba {

struct ArchivoEsquema {
  std::string_view nombre;  // "00_comun.sql"
  std::string_view sql;
};

std::span<const ArchivoEsquema> EsquemaEmbebido();

}  // namespace orba
