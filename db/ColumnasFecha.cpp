/*
 * Answers whether a column holds dates, either from a fixed list of names or from the date columns
 * a connection read per table. Both functions upper-case the column name first and then compare
 * whole names, so only exact matches count. FechaEnTablas also upper-cases table names before
 * looking them up, so it only finds entries whose map keys were stored upper-cased as well.
 */
#include "db/ColumnasFecha.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "util/Texto.h"

namespace orba {

namespace {

// Every entry must be written in upper case, because only upper-cased names are compared with it;
// a lower-case entry could never match. The list is not sorted (FECHAAVISO comes before
// FECHAALARMA) and is searched linearly, so a binary search would need the list sorted first.
constexpr std::string_view kFechas[] = {"ACARGODESDE",
                                        "ACTUALIZADO",
                                        "COT_FECHA",
                                        "DIAMEZCLA",
                                        "DIAMOLIENDA",
                                        "EGRESO",
                                        "FECHA",
                                        "FECHAAVISO",
                                        "FECHAALARMA",
                                        "FECHAALTA",
                                        "FECHACARGA",
                                        "FECHACASAMIENTO",
                                        "FECHACOMPROMETIDO",
                                        "FECHAD",
                                        "FECHAEGRESO",
                                        "FECHAEMISION",
                                        "FECHAENCPTE",
                                        "FECHAENTREGA",
                                        "FECHAESTFIN",
                                        "FECHAESTINCIO",
                                        "FECHAFIN",
                                        "FECHAFINALIZACION",
                                        "FECHAH",
                                        "FECHAHORA",
                                        "FECHAHORAENTREVISTA",
                                        "FECHAHORA_GRABACION",
                                        "FECHAHORA_MODIFICACION",
                                        "FECHAINCIO",
                                        "FECHAINGRESO",
                                        "FECHAINGRESOANTERIOR",
                                        "FECHAINVIADO",
                                        "FECHALEIDO",
                                        "FECHAMOV",
                                        "FECHANACIMIENTO",
                                        "FECHAOPERATIVA",
                                        "FECHAORDENCPRA",
                                        "FECHAPAGO",
                                        "FECHAPRESENTACION",
                                        "FECHAPROCESO",
                                        "FECHAREALFIN",
                                        "FECHAREALINICIO",
                                        "FECHARECIBIDO",
                                        "FECHASOLICITUD",
                                        "FECHASUBDIARIO",
                                        "FECHAVTOPRESENTACION",
                                        "FECHA_ALTA",
                                        "FECHA_ANULACION",
                                        "FECHA_A_VENCER",
                                        "FECHA_CIERRE",
                                        "FECHA_COMPRA",
                                        "FECHA_DESDE",
                                        "FECHA_DMR",
                                        "FECHA_FINALIZACION",
                                        "FECHA_GRABACION",
                                        "FECHA_HASTA",
                                        "FECHA_INICIO",
                                        "FECHA_MODIFICACION",
                                        "FECHA_RENDICION",
                                        "FECHA_REVALUACION",
                                        "FHALTA",
                                        "FHCIERRE",
                                        "FHOFERTADESDE",
                                        "FHOFERTAHASTA",
                                        "FHOPERATIVA",
                                        "FINALIZADO",
                                        "INGRESO",
                                        "PDESDE",
                                        "PHASTA",
                                        "SINCRONIZADO",
                                        "VENCEA",
                                        "VENCEB",
                                        "VENCEC",
                                        "VENCECONTRATO",
                                        "VENCEE",
                                        "VENCEM",
                                        "VENCER",
                                        "VENCEX",
                                        "VENCIMIENTO",
                                        "VENCIMIENTO_REGISTRO",
                                        "VENCIMIENTO_SEGURO",
                                        "VTO_C_VERDE",
                                        "VTO_SEGURO",
                                        "VTO_VTV"};

}  // namespace

// The whole name must match. For example, "fecha_alta" becomes "FECHA_ALTA" and is found, while
// "FECHA_ALTA2" or a prefix such as "FECH" is not.
bool EsNombreColumnaFecha(std::string_view columna) {
  std::string c = MayusculasAscii(columna);
  // The string_view entries compare with the std::string by content, one entry at a time.
  return std::find(std::begin(kFechas), std::end(kFechas), c) != std::end(kFechas);
}

bool FechaEnTablas(const FechasPorTabla& fechas, const std::vector<std::string>& tablas,
                   std::string_view columna) {
  std::string col = MayusculasAscii(columna);
  // When no tables are given, every table of the schema is tried.
  if (tablas.empty()) {
    // A column that is a date in any one table counts as a date here, even if another table has a
    // same-named column that is not a date.
    for (const auto& [t, cols] : fechas)
      if (cols.count(col)) return true;
    return false;
  }
  for (const auto& t : tablas) {
    // A table missing from the map is skipped rather than failing the check.
    auto it = fechas.find(MayusculasAscii(t));
    if (it != fechas.end() && it->second.count(col)) return true;
  }
  // The fixed list of EsNombreColumnaFecha is not consulted here.
  return false;
}

}  // namespace orba
