#pragma once
// The commercial reference tables of AR_TABLA.sec: provinces, purchase/sale conditions, banks,
// article groups, units, warehouses, sale and purchase motives, document types, article types.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "startup/Contexto.h"

namespace orba::comercial {

// Target tables of a table code, in writing order (code 12 gives both motive tables; code 2
// and unknown codes give none).
std::vector<std::string> TablasDeCodigo(int codigo);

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
