#pragma once
// The payroll version change: the wizard's run settings and its run. The run builds the data
// directory, optionally dumps the Btrieve files, then runs the converters of every ticked box in
// ascending order and ends with "FINALIZADO" whatever happened.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "startup/Contexto.h"

namespace orba::sueldos {

inline constexpr const char* kTituloCambioVersion = "Asistente para Actualizar Versios LEG-NOM ";

// The data groups of the wizard (the check boxes, by index).
enum Grupo : int {
  kTablas = 0,          // "TABLAS DE REFERENCIA"
  kConceptos = 1,       // "CONCEPTOS Y FORMULAS"
  kSindicatos = 2,      // "SINDICATOS (Convenios)"
  kLegajos = 3,         // "LEGAJOS"
  kFamiliares = 4,      // "FAMILIARES"
  kEmpresas = 5,        // "EMPRESAS"
  kLiquidaciones = 6,   // "LIQUIDACIONES"
  kConceptosFijos = 7,  // "CONCEPTOS FIJOS (Recibos Modelo)"
};
inline constexpr int kCantidadGrupos = 8;

inline constexpr std::array<const char*, kCantidadGrupos> kNombresGrupos = {
    "TABLAS DE REFERENCIA",
    "CONCEPTOS Y FORMULAS",
    "SINDICATOS (Convenios)",
    "LEGAJOS",
    "FAMILIARES",
    "EMPRESAS",
    "LIQUIDACIONES",
    "CONCEPTOS FIJOS (Recibos Modelo)"};

using Casillas = std::array<bool, kCantidadGrupos>;

// The window's controls with their default values.
struct ControlesCambioVersion {
  std::string directorio = "C:\\DAROROVU";  // "Directorio del Sistema"
  std::string datos;                        // "Directorio del Datos" (inside the system directory)
  bool secuencializar = true;               // dump the Btrieve files to .SEC files first
  bool pausar = false;                      // read by the dump batch only
  bool nt = false;                          // "Sobre NT": read by the dump batch only
  Casillas tablas = {true, true, true, false, false, false, true, true};
  // How the front end writes the command that runs these boxes again over the same data and
  // database, for the notice that says how to complete a run. Empty: the notice names the boxes.
  std::function<std::string(const Casillas&)> ordenCompleta;
};

// The ticked boxes in the order they run: ascending, except that EMPRESAS runs before LEGAJOS
// when both are ticked (employees of a company not yet converted are skipped).
std::vector<int> OrdenDeGrupos(const Casillas& tablas);

// The data directory of a run: the trimmed system directory normalised, its directory part
// normalised again, the data subdirectory appended unchanged, and the whole normalised once more.
std::string DirectorioDatos(const ControlesCambioVersion& controles);

// The wizard's run. Every converter reports into ctx.informe; "FINALIZADO" goes to the operator
// (and the report) at the end whatever happened. Returns the report's exit status
// (ctx.informe.Estado()).
int CorreCambioVersion(Contexto& ctx, const ControlesCambioVersion& controles);

// True once the converters of that box exist.
bool GrupoDisponible(int box);

}  // namespace orba::sueldos
