#pragma once
// The commercial reference tables of AR_TABLA.sec: provinces, purchase/sale conditions, banks,
// article groups, units, warehouses, sale and purchase motives, document types, article types.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/Convertidor.h"
#include "corrida/Contexto.h"
#include "legacy/Campos.h"

namespace orba::comercial {

// Target tables of a table code, in writing order (code 12 gives both motive tables; unknown
// codes and the IVA conditions, code 2, give none). The IVA conditions go to TA_CONDIVA only to
// fill it when it is empty; a target that already has its conditions keeps them.
std::vector<std::string> TablasDeCodigo(int codigo);
inline constexpr const char* kTablaCondIva = "TA_CONDIVA";

// The days of a purchase/sale condition as a number, or nothing when the text is not one
// ("30 dias"): the column is numeric.
std::optional<double> CantidadDias(std::string_view extra);

// The same for the per-file window, which writes code 12 to the purchase, sale and stock
// motive tables, in this order.
std::vector<std::string> TablasDeCodigoArchivo(int codigo);

// Key column of a reference table, chosen from its name (letter case ignored).
std::string ColumnaClave(std::string_view tabla);

// One record's fields, as the importer cuts them.
struct RegistroTabla {
  std::string tabla;        // target table
  std::string codigo;       // entry code (untrimmed)
  std::string descripcion;  // trimmed
  std::string extra;        // trimmed extra value (days of a purchase/sale condition)
};

// How a table file is read: its layout (table code, entry code, description, extra value, in
// this order) and the target tables of each table code.
struct LecturaTablas {
  std::span<const legacy::Campo> layout;
  std::vector<std::string> (*tablas)(int codigo);
};

// Writes each record to its table(s) by key, each write under the error convention; the
// writers live as long as the returned converter.
conversion::ConvierteRegistro ConvertidorTablas(DB_Dll& db, LecturaTablas lectura);

// Reads AR_TABLA.sec of the data directory and writes each record to its table(s);
// TABLAS.ERR keeps only its header line.
void ImportaTablasComerciales(Contexto& ctx, const std::filesystem::path& dirDatos);

}  // namespace orba::comercial
