#pragma once
// The sample legacy data generator: a consistent synthetic data set of the legacy commercial and
// payroll products, at a chosen scale and seed. Records are produced and written one at a time;
// files that refer to an entity of another file rebuild it from the seed (see Azar.h).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/genera_datos/Registro.h"

namespace orba::genera {

struct Parametros {
  std::filesystem::path dir;  // output root
  int escala = 1;             // record counts are multiplied by it
  uint64_t semilla = 1;
};

// Data directories, as the wizards build them with their default settings.
std::filesystem::path DirectorioComercial(const Parametros& p);  // dir/ORBA/DATOS
std::filesystem::path DirectorioSueldos(const Parametros& p);    // dir/DAROROVU

// Writes every payroll file; returns what was written, file by file.
std::vector<Escrito> GeneraSueldos(const Parametros& p);
// Writes every commercial file; returns what was written, file by file.
std::vector<Escrito> GeneraComercial(const Parametros& p);

// The special records every data set holds (text of the help).
const char* CasosEspeciales();

struct Dia {
  int anio = 0, mes = 0, dia = 0;
};
// The calendar day `dias` days after (or before, when negative) the given one.
Dia SumaDias(const Dia& d, int dias);

// Small formatting helpers shared by the layouts.
std::string Numero(int64_t n);                     // decimal text
std::string Importe(int64_t centavos);             // "1234.50", "-12.05"
std::string FechaAmd(int anio, int mes, int dia);  // "YYYYMMDD"
std::string FechaAmd(const Dia& d);
std::string FechaAmdCorta(int anio, int mes, int dia);  // "YYMMDD"
std::string FechaDmaCorta(int anio, int mes, int dia);  // "DDMMYY"

}  // namespace orba::genera
