#include "payroll/Formatos.h"

#include <utility>

namespace orba::sueldos {

namespace {

using conversion::Fuente;

// A descriptor with its main target table.
Fuente ConTabla(Fuente f, std::string tabla) {
  f.tabla = std::move(tabla);
  return f;
}

}  // namespace

// The company dump's slot is its own line length, so every column of the layout is read.
const Fuente& FuenteEmpresas() {
  static const Fuente f = ConTabla(
      conversion::EnRanuras("ImportaEmpresas", "SUEAEMP.SEC", 0, {"truncate table p_ma_empresas"}),
      "p_ma_empresas");
  return f;
}

const Fuente& FuenteLegajos() {
  static const Fuente f = ConTabla(
      conversion::EnRanuras("ImportaLegajos", "SUEALEG.SEC", 1050, {"truncate table p_ma_legajos"}),
      "p_ma_legajos");
  return f;
}

const Fuente& FuenteFamiliares() {
  static const Fuente f = ConTabla(conversion::EnRanuras("ImportaFamiliares", "SUEAFAM.SEC", 220,
                                                         {"truncate table p_ma_familiar"}),
                                   "p_ma_familiar");
  return f;
}

const Fuente& FuenteConceptos() {
  static const Fuente f = ConTabla(conversion::EnRanuras("ImportaConceptos", "SUEACON.SEC", 900,
                                                         {"truncate table p_ma_CONCEPTOS"}),
                                   "p_ma_CONCEPTOS");
  return f;
}

const Fuente& FuenteConvenios() {
  static const Fuente f = ConTabla(
      conversion::EnLineas("ImportaConvenios", "SUEACONV.SEC", {"truncate table P_TA_SINDICATOS"}),
      "P_TA_SINDICATOS");
  return f;
}

const Fuente& FuenteControl() {
  static const Fuente f = ConTabla(conversion::EnRanuras("ImportaControl", "SUEACTRL.SEC", 850,
                                                         {"truncate table p_mv_ctrolliq"}),
                                   "p_mv_ctrolliq");
  return f;
}

const Fuente& FuenteLiquidaciones() {
  static const Fuente f = ConTabla(conversion::EnRanuras("ImportaLiquidaciones", "SUEALIQ.SEC", 69,
                                                         {"truncate table p_mv_liquidaciones",
                                                          "truncate table P_MV_LIQUIDACIONESCAB "}),
                                   "p_mv_liquidaciones");
  return f;
}

std::vector<FormatoRegistrado> FormatosRegistrados() {
  const std::pair<const Fuente*, std::span<const legacy::Campo>> formatos[] = {
      {&FuenteEmpresas(), FormatoEmpresa()},          {&FuenteLegajos(), FormatoLegajo()},
      {&FuenteFamiliares(), FormatoFamiliar()},       {&FuenteConceptos(), FormatoConcepto()},
      {&FuenteConvenios(), FormatoConvenio()},        {&FuenteControl(), FormatoControl()},
      {&FuenteLiquidaciones(), FormatoLiquidacion()},
  };
  std::vector<FormatoRegistrado> r;
  for (const auto& [f, campos] : formatos) {
    uint64_t ranura = f->lectura == conversion::Lectura::Ranuras ? f->largo : 0;
    r.push_back({f->rutina.c_str(), f->tabla.c_str(), campos, ranura});
  }
  return r;
}

}  // namespace orba::sueldos
