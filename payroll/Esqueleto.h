#pragma once
// The payroll converters stand on the converter core (conversion/): each gives its source
// descriptor and says how one record becomes rows; the core opens the source before emptying
// the tables, walks the records under the error convention, keeps the error file and the run
// report, and commits the converter's rows as one unit. This file holds only what the payroll
// run adds: its working state.
#include <cstdint>
#include <map>
#include <string>

#include "conversion/Convertidor.h"
#include "conversion/Unidad.h"
#include "startup/Contexto.h"

namespace orba::sueldos {

using conversion::ConvierteRegistro;
using conversion::EjecutaSentencia;
using conversion::EnLineas;
using conversion::EnRanuras;
using conversion::Fuente;
using conversion::RegistroEnCurso;

// The working state of one run, shared by its converters.
struct Corrida {
  Contexto& ctx;
  std::string dirDatos;  // ends in a path separator
  // Company codes (trimmed) of employees skipped because the company was missing, with the
  // number of employees skipped.
  std::map<std::string, uint64_t> legajosSinEmpresa;
};

// Runs a converter over its source in the run's data directory. False when the operator left it.
inline bool CorreConvertidor(Corrida& corrida, const Fuente& fuente,
                             const ConvierteRegistro& convierte) {
  return conversion::Convierte(corrida.ctx, corrida.dirDatos, fuente, convierte);
}

}  // namespace orba::sueldos
