#pragma once
// The run headers of P_MV_LIQUIDACIONESCAB: one per company, run and employee of the lines
// stored, with the employee's current data. The grouped insert over all lines (a join with the
// employees and a sort on ten columns) costs about as much as storing the lines; the same rows
// come from the distinct company/run/employee triples gathered while the lines are written,
// each completed from the employee's row (one keyed lookup per employee). Memory: one entry per
// header until the headers are written.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "corrida/Contexto.h"
#include "util/Valor.h"

namespace orba::sueldos {

class CabecerasLiquidacion {
 public:
  // A line stored with these key values (as bound: company and employee formatted, run number).
  void Anota(const Valor& empresa, const Valor& nroLiq, const Valor& legajo);
  // The distinct triples gathered so far, by company, employee and run (text compared as the
  // tables compare it, letter case ignored; the first line of a triple gives its texts).
  size_t Distintas();
  // Writes one header per triple whose employee exists, inside one transaction: all or none.
  // The rows written, or the database's error (nothing of the headers is then stored).
  int64_t Escribe(Contexto& ctx, std::optional<ErrorEjecucion>& error);

 private:
  struct Terna {
    Valor empresa, nroLiq, legajo;
  };
  void Ordena();
  int64_t Inserta(Contexto& ctx, std::optional<ErrorEjecucion>& error);

  std::vector<Terna> ternas_;
  size_t ordenadas_ = 0;  // ternas_[0, ordenadas_) is sorted and distinct
};

// The values of a header that come from the employee's row, in the grouped insert's order
// (company and employee bound, compared as the join compares them); no row when missing.
std::string SentenciaDatosLegajo();
// A header row: company, run, employee and the employee's values.
std::string SentenciaCabecera();

}  // namespace orba::sueldos
