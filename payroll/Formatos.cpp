#include "payroll/Formatos.h"

namespace orba::sueldos {

std::vector<FormatoRegistrado> FormatosRegistrados() {
  return {
      {"ImportaEmpresas", "p_ma_empresas", FormatoEmpresa(), 0},
      {"ImportaLegajos", "p_ma_legajos", FormatoLegajo(), 1050},
      {"ImportaFamiliares", "p_ma_familiar", FormatoFamiliar(), 220},
      {"ImportaConceptos", "p_ma_CONCEPTOS", FormatoConcepto(), 900},
      {"ImportaConvenios", "P_TA_SINDICATOS", FormatoConvenio(), 0},
      {"ImportaControl", "p_mv_ctrolliq", FormatoControl(), 850},
      {"ImportaLiquidaciones", "p_mv_liquidaciones", FormatoLiquidacion(), 69},
  };
}

}  // namespace orba::sueldos
