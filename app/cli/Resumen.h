#pragma once
// The end of a run: the summary table, where the error files are, and the JSON report.
#include <filesystem>
#include <iosfwd>
#include <nlohmann/json.hpp>

#include "corrida/Informe.h"

namespace orba::cli {

// Summary table (converter, file, read, written, skipped, rejected, seconds), a total line and
// the error files that hold rejected records.
void ImprimeResumen(std::ostream& salida, const Informe& informe);
// Missing source files and notices, one line each, for standard error.
void ImprimeAvisos(std::ostream& errores, const Informe& informe);

// {"estado", "convertidores": [...], "totales": {...}, "mensajes": [...]}.
nlohmann::ordered_json InformeJson(const Informe& informe, int estado);
// Writes the report; false when the file cannot be written.
bool GuardaInforme(const std::filesystem::path& ruta, const Informe& informe, int estado);

}  // namespace orba::cli
