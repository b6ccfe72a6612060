#pragma once
// The payroll converters. Each reads its source file from the run's data directory, writes its
// tables and reports into the run report; an operator who leaves one ends only that converter.
#include <set>
#include <string>
#include <string_view>

#include "payroll/Esqueleto.h"

namespace orba::sueldos {

void ImportaTablas(Corrida& corrida);
void ImportaEmpresas(Corrida& corrida);
void ImportaLegajos(Corrida& corrida);
void ImportaFamiliares(Corrida& corrida);
void ImportaConceptos(Corrida& corrida);
void ImportaFormulas(Corrida& corrida);
void ImportaConvenios(Corrida& corrida);
void ImportaControl(Corrida& corrida);
void ImportaLiquidaciones(Corrida& corrida);
void ImportaConceptosEmpresa(Corrida& corrida);
void ImportaConceptosLegajos(Corrida& corrida);
void ImportaConceptosSubsidios(Corrida& corrida);

// The company codes (trimmed, upper case) of the run's company file; empty when it is missing.
std::set<std::string> EmpresasDelArchivo(const Corrida& corrida);

// Reference tables: the target table and key column of a table code (nothing for codes that
// are not converted).
struct TablaReferencia {
  const char* tabla;
  const char* clave;
};
const TablaReferencia* TablaDeCodigo(std::string_view codigo);

}  // namespace orba::sueldos
