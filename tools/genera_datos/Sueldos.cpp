// The payroll data set: every file, in the order the payroll wizard reads them.
#include "tools/genera_datos/Sueldos.h"

#include <filesystem>

#include "tools/genera_datos/SueldosArchivos.h"

namespace orba::genera {

std::vector<Escrito> GeneraSueldos(const Parametros& p) {
  std::filesystem::create_directories(DirectorioSueldos(p));
  using namespace sueldos;
  return {EscribeTablas(p),           EscribeConceptos(p), EscribeFormulas(p),
          EscribeConvenios(p),        EscribeLegajos(p),   EscribeFamiliares(p),
          EscribeEmpresas(p),         EscribeControl(p),   EscribeLiquidaciones(p),
          EscribeConceptosEmpresa(p), EscribeSubsidios(p)};
}

}  // namespace orba::genera
