/*
 * Small text formatters shared by the record layouts: decimal numbers, signed amounts from cents,
 * zero-padded dates in several orders, and calendar arithmetic that turns a date into a day count,
 * shifts it and turns it back.
 */
#include <fmt/format.h>

#include <cstdlib>

#include "tools/genera_datos/Generador.h"

namespace orba::genera {

std::filesystem::path DirectorioComercial(const Parametros& p) { return p.dir / "ORBA" / "DATOS"; }

std::filesystem::path DirectorioSueldos(const Parametros& p) { return p.dir / "DAROROVU"; }

std::string Numero(int64_t n) { return fmt::format("{}", n); }

// The sign is formatted apart from the magnitude so the cents keep two digits whatever the sign:
// -1205 gives "-12.05" and 5 gives "0.05".
std::string Importe(int64_t centavos) {
  const char* signo = centavos < 0 ? "-" : "";
  const int64_t a = std::llabs(centavos);
  return fmt::format("{}{}.{:02}", signo, a / 100, a % 100);
}

std::string FechaAmd(int anio, int mes, int dia) {
  return fmt::format("{:04}{:02}{:02}", anio, mes, dia);
}

std::string FechaAmd(const Dia& d) { return FechaAmd(d.anio, d.mes, d.dia); }

namespace {

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
int64_t DiasDesdeCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March so that February, with its leap day, ends the year; January and
  // February belong to the year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the year counted from March 1: March 1 gives 0, and April 1 gives (153 + 2) / 5 = 31.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

Dia CivilDesdeDias(int64_t z) {
  z += 719468;
  // Rounds down for negative day counts, so dates before the era start still land in the right
  // 400-year cycle.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

}  // namespace

// The shift goes through the day count, so month and year rollovers come out right: {2006, 2, 28}
// plus 1 gives {2006, 3, 1}.
Dia SumaDias(const Dia& d, int dias) {
  return CivilDesdeDias(DiasDesdeCivil(d.anio, d.mes, d.dia) + dias);
}

std::string FechaAmdCorta(int anio, int mes, int dia) {
  // Only the last two digits of the year are kept: 2006 gives "06".
  return fmt::format("{:02}{:02}{:02}", anio % 100, mes, dia);
}

std::string FechaDmaCorta(int anio, int mes, int dia) {
  return fmt::format("{:02}{:02}{:02}", dia, mes, anio % 100);
}

}  // namespace orba::genera
