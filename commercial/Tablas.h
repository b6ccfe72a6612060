#pragma once
// The commercial reference tables of AR_TABLA.sec: provinces, purchase/sale conditions, banks,
// article groups, units, warehouses, sale and purchase motives, document types, article types.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "startup/Contexto.h"

namespace orba::comercial {

// Target tables of a table code, in writing order (code 12 gives both motive tables; unknown
// codes give none). The IVA conditions (code 2) go to TA_CONDIVA only to fill it when it is
// empty (`llenaCondIva`); a target that already has its conditions keeps them.
std::vector<std::string> TablasDeCodigo(int codigo, bool llenaCondIva = false);
inline constexpr const char* kTablaCondIva = "TA_CONDIVA";

// The days of a purchase/sale condition as a number, or nothing when the text is not one
// ("30 dias"): the column is numeric.
std::optional<double> CantidadDias(std::string_view extra);

// Key column of a reference table, chosen from its name (letter case ignored).
std::string ColumnaClave(std::string_view tabla);

// One record's fields, as the importer cuts them.
struct RegistroTabla {
  std::string tabla;        // target table
  std::string codigo;       // entry code (untrimmed)
  std::string descripcion;  // trimmed
  std::string extra;        // trimmed extra value (days of a purchase/sale condition)
};

// Reads AR_TABLA.sec of the data directory and writes each record to its table(s);
// TABLAS.ERR keeps only its header line.
void ImportaTablasComerciales(Contexto& ctx, const std::filesystem::path& dirDatos);

}  // namespace orba::comercial
