#pragma once
// The end of a run: the summary table, its skip and rejection reasons, where the error files are,
// and the JSON report.
#include <filesystem>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "corrida/Informe.h"

namespace orba::cli {

// A run stopped by the operator (Ctrl-C): where, and the command that completes it.
struct Interrupcion {
  std::string convertidor;  // routine name of the stage interrupted (empty: between stages)
  std::string completar;    // command line that runs what is left
};

// What the report says besides the converters' counts.
struct FinCorrida {
  int estado = 0;                   // exit status
  std::vector<std::string> avisos;  // the run's own notices (a request that converts nothing)
  std::optional<Interrupcion> interrupcion;
};

// Summary table (what each converter converts, its file, read, written, skipped, rejected,
// seconds) and a total line, fitted to `ancho` columns (0: no limit): file paths are shortened
// from the left, and the file column is left out when too narrow. Then the main skip and
// rejection reasons and the error files that hold records (read from the files themselves).
void ImprimeResumen(std::ostream& salida, const Informe& informe, int ancho = 0);
// A source file the converter may do without, absent: noted, not a row of the table.
bool OpcionalAusente(const ResumenConvertidor& r);
// Missing source files and notices, one line each, for standard error.
void ImprimeAvisos(std::ostream& errores, const Informe& informe);

// {"estado", "interrumpido"?, "avisos", "convertidores": [...], "totales": {...}, "mensajes"}.
nlohmann::ordered_json InformeJson(const Informe& informe, const FinCorrida& fin);
// Writes the report (whole or not at all); the system's reason when it cannot, else empty.
std::string GuardaInforme(const std::filesystem::path& ruta, const Informe& informe,
                          const FinCorrida& fin);

}  // namespace orba::cli
