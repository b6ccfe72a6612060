/*
 * Builds the payroll source descriptors once, each tagged with its main target table, and hands
 * them out by position. FormatosRegistrados pairs each descriptor with its record layout, so every
 * layout can be listed with its routine, table and slot length.
 */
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

// The enumerators must keep the same order as the vector in Fuentes, because the accessors index
// it by them.
enum Indice { kEmpresas, kLegajos, kFamiliares, kConceptos, kConvenios, kControl, kLiquidaciones };

// One descriptor per payroll file, by Indice. The company dump's slot is its own line length
// (0), so every column of its layout is read.
const std::vector<Fuente>& Fuentes() {
  using conversion::EnLineas;
  using conversion::EnRanuras;
  // This function-local static is built on the first call and lives until program exit. That keeps
  // the returned references, and the c_str pointers that FormatosRegistrados takes from them,
  // valid. The liquidations source empties two tables, but only the first one is recorded as its
  // table.
  static const std::vector<Fuente> fuentes = {
      ConTabla(EnRanuras("ImportaEmpresas", "SUEAEMP.SEC", 0, {"truncate table p_ma_empresas"}),
               "p_ma_empresas"),
      ConTabla(EnRanuras("ImportaLegajos", "SUEALEG.SEC", 1050, {"truncate table p_ma_legajos"}),
               "p_ma_legajos"),
      ConTabla(EnRanuras("ImportaFamiliares", "SUEAFAM.SEC", 220, {"truncate table p_ma_familiar"}),
               "p_ma_familiar"),
      ConTabla(EnRanuras("ImportaConceptos", "SUEACON.SEC", 900, {"truncate table p_ma_CONCEPTOS"}),
               "p_ma_CONCEPTOS"),
      ConTabla(EnLineas("ImportaConvenios", "SUEACONV.SEC", {"truncate table P_TA_SINDICATOS"}),
               "P_TA_SINDICATOS"),
      ConTabla(EnRanuras("ImportaControl", "SUEACTRL.SEC", 850, {"truncate table p_mv_ctrolliq"}),
               "p_mv_ctrolliq"),
      ConTabla(
          EnRanuras("ImportaLiquidaciones", "SUEALIQ.SEC", 69,
                    {"truncate table p_mv_liquidaciones", "truncate table P_MV_LIQUIDACIONESCAB "}),
          "p_mv_liquidaciones"),
  };
  return fuentes;
}

}  // namespace

const Fuente& FuenteEmpresas() { return Fuentes()[kEmpresas]; }
const Fuente& FuenteLegajos() { return Fuentes()[kLegajos]; }
const Fuente& FuenteFamiliares() { return Fuentes()[kFamiliares]; }
const Fuente& FuenteConceptos() { return Fuentes()[kConceptos]; }
const Fuente& FuenteConvenios() { return Fuentes()[kConvenios]; }
const Fuente& FuenteControl() { return Fuentes()[kControl]; }
const Fuente& FuenteLiquidaciones() { return Fuentes()[kLiquidaciones]; }

std::vector<FormatoRegistrado> FormatosRegistrados() {
  const std::pair<const Fuente*, std::span<const legacy::Campo>> formatos[] = {
      {&FuenteEmpresas(), FormatoEmpresa()},          {&FuenteLegajos(), FormatoLegajo()},
      {&FuenteFamiliares(), FormatoFamiliar()},       {&FuenteConceptos(), FormatoConcepto()},
      {&FuenteConvenios(), FormatoConvenio()},        {&FuenteControl(), FormatoControl()},
      {&FuenteLiquidaciones(), FormatoLiquidacion()},
  };
  std::vector<FormatoRegistrado> r;
  for (const auto& [f, campos] : formatos) {
    // Only sources read in slots report their slot length; line-mode sources report 0.
    uint64_t ranura = f->lectura == conversion::Lectura::Ranuras ? f->largo : 0;
    r.push_back({f->rutina.c_str(), f->tabla.c_str(), campos, ranura});
  }
  return r;
}

}  // namespace orba::sueldos
