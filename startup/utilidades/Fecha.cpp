/*
 * Dates are read and written by hand-built parsers and formatters. Partes splits the text at the
 * separators, Entero reads each piece as unsigned digits, and SiValida lets through only what
 * Fecha::Valida accepts. FechaSQL turns a valid date into the literal each engine expects.
 */
#include "startup/utilidades/Fecha.h"

#include <fmt/format.h>

#include <vector>

#include "startup/utilidades/Utilidades.h"

namespace orba {

namespace {

// Gregorian rule: 1900 gets 28 days in February and 2000 gets 29. Valida checks that mes is 1 to
// 12 before calling, so the table index stays in range.
int DiasDelMes(int anio, int mes) {
  static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool bisiesto = (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
  return mes == 2 && bisiesto ? 29 : kDias[mes - 1];
}

// A run of 1 to `maximo` digits.
std::optional<int> Entero(std::string_view s, size_t maximo) {
  // Signs are not accepted, so no value is negative, and at most 4 digits keeps the value at or
  // below 9999.
  if (s.empty() || s.size() > maximo) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::vector<std::string_view> Partes(std::string_view s) {
  std::vector<std::string_view> r;
  size_t desde = 0;
  // The loop runs to i == size so the last piece is pushed. "1//2003" gives an empty middle piece,
  // which Entero rejects.
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == '/' || s[i] == '-' || s[i] == '.') {
      r.push_back(s.substr(desde, i - desde));
      desde = i + 1;
    }
  }
  return r;
}

std::optional<Fecha> SiValida(Fecha f) {
  if (!f.Valida()) return std::nullopt;
  return f;
}

}  // namespace

bool Fecha::Valida() const {
  return anio >= 1 && anio <= 9999 && mes >= 1 && mes <= 12 && dia >= 1 &&
         dia <= DiasDelMes(anio, mes);
}

// Digit by digit only when each field fits its width. A negative year or a year such as 12345 goes
// through fmt instead.
std::string Fecha::Iso() const {
  if (anio < 0 || anio > 9999 || mes < 0 || mes > 99 || dia < 0 || dia > 99)
    return fmt::format("{:04}-{:02}-{:02}", anio, mes, dia);
  // The usual case without the formatter: it is written for every date bound to a statement.
  char t[10] = {static_cast<char>('0' + anio / 1000),
                static_cast<char>('0' + anio / 100 % 10),
                static_cast<char>('0' + anio / 10 % 10),
                static_cast<char>('0' + anio % 10),
                '-',
                static_cast<char>('0' + mes / 10),
                static_cast<char>('0' + mes % 10),
                '-',
                static_cast<char>('0' + dia / 10),
                static_cast<char>('0' + dia % 10)};
  return std::string(t, sizeof t);
}

std::string Fecha::Dma() const { return fmt::format("{:02}/{:02}/{:04}", dia, mes, anio); }

// 98 gives 1998, 5 gives 2005, and 1998 is returned as is.
int AnioCompleto(int anio) {
  if (anio >= 0 && anio <= 29) return 2000 + anio;
  if (anio >= 30 && anio <= 99) return 1900 + anio;
  return anio;
}

// Day and month of one or two digits, year of two or four; "/", "-" or "." between them.
std::optional<Fecha> FechaDesdeDma(std::string_view texto) {
  std::string t = Utilidades::Trim(texto);
  std::vector<std::string_view> p = Partes(t);
  // "1/2/003" is refused here. A two-digit year is widened through AnioCompleto.
  if (p.size() != 3 || (p[2].size() != 2 && p[2].size() != 4)) return std::nullopt;
  auto d = Entero(p[0], 2);
  auto m = Entero(p[1], 2);
  auto a = Entero(p[2], 4);
  if (!d || !m || !a) return std::nullopt;
  return SiValida({p[2].size() == 2 ? AnioCompleto(*a) : *a, *m, *d});
}

// "YYYY-MM-DD", optionally followed by a time (" hh:mm:ss" or "Thh:mm:ss").
std::optional<Fecha> FechaDesdeIso(std::string_view texto) {
  std::string t = Utilidades::Trim(texto);
  // Fixed positions: "2003-2-1" fails because t[7] is '1'. A time after the date is not read.
  if (t.size() < 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  if (t.size() > 10 && t[10] != ' ' && t[10] != 'T') return std::nullopt;
  auto a = Entero(std::string_view(t).substr(0, 4), 4);
  auto m = Entero(std::string_view(t).substr(5, 2), 2);
  auto d = Entero(std::string_view(t).substr(8, 2), 2);
  if (!a || !m || !d) return std::nullopt;
  return SiValida({*a, *m, *d});
}

namespace Utilidades {

// An invalid date has no literal: NULL.
std::string FechaSQL(const Fecha& fecha, Motor motor) {
  if (!fecha.Valida()) return "NULL";
  switch (motor) {
    case Motor::SqlServer:
      // 2003-02-01 gives '20030201'. SQLite falls through to the quoted ISO form.
      return fmt::format("'{:04}{:02}{:02}'", fecha.anio, fecha.mes, fecha.dia);
    case Motor::Oracle:
      return fmt::format("TO_DATE('{}','YYYY-MM-DD')", fecha.Iso());
    case Motor::SQLite:
      break;
  }
  return "'" + fecha.Iso() + "'";
}

}  // namespace Utilidades
}  // namespace orba
