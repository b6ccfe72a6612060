#pragma once
// Calendar date without time, and the date test of the legacy platform.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace orba {

struct Fecha {
  int anio = 0;
  int mes = 0;
  int dia = 0;

  bool Valida() const;
  std::string Iso() const;  // "YYYY-MM-DD"
  std::string Dma() const;  // "DD/MM/YYYY"
  auto operator<=>(const Fecha&) const = default;
};

// Two-digit years as the legacy desktop platform reads them: 00-29 are 20xx, 30-99 are 19xx
// (legacy birth, hire and payment dates are past dates). Other values are returned unchanged.
int AnioCompleto(int anio);

// The platform's date test on a day/month/year text ("25/12/98", "25/12/1998", "1/2/2003"):
// the date when it is a valid calendar date, nothing otherwise ("00/00/00" is no date).
std::optional<Fecha> FechaDesdeDma(std::string_view texto);

// ISO text "YYYY-MM-DD" back to a date.
std::optional<Fecha> FechaDesdeIso(std::string_view texto);

}  // namespace orba
