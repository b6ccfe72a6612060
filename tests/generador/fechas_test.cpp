// Dates of the generated files: every non-blank date field holds a valid date in the form its
// reader expects (year-month-day, day-month-year, four-digit year), except the documented
// invalid ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "generador/Generado.h"

namespace orba::prueba {
namespace {

// Two-digit year, month, day; day, month, two-digit year; four-digit year, month, day.
enum class Forma { AAMMDD, DDMMAA, AAAAMMDD };

struct CampoFecha {
  const char* dir;
  const char* archivo;
  int pos;
  Forma forma;
  // An empty string means no invalid value is expected; the test checks it through its first
  // character.
  const char* invalidaDocumentada;  // the one invalid value the data set holds on purpose
};

constexpr CampoFecha kFechas[] = {
    {"DAROROVU", "SUEALEG.SEC", 156, Forma::AAMMDD, ""},       // birth
    {"DAROROVU", "SUEALEG.SEC", 206, Forma::DDMMAA, ""},       // admission
    {"DAROROVU", "SUEALEG.SEC", 212, Forma::DDMMAA, ""},       // exit
    {"DAROROVU", "SUEALEG.SEC", 222, Forma::DDMMAA, ""},       // marriage
    {"DAROROVU", "SUEALEG.SEC", 310, Forma::AAMMDD, ""},       // earlier admission
    {"DAROROVU", "SUEAFAM.SEC", 56, Forma::AAMMDD, ""},        // dependant since
    {"DAROROVU", "SUEAFAM.SEC", 97, Forma::AAMMDD, ""},        // birth
    {"DAROROVU", "SUEACTRL.SEC", 12, Forma::AAMMDD, ""},       // payment
    {"DAROROVU", "SUEACTRL.SEC", 18, Forma::AAMMDD, ""},       // deposit
    {"DAROROVU", "SUEASUB.SEC", 63, Forma::AAMMDD, ""},        // item 1 from
    {"DAROROVU", "SUEASUB.SEC", 69, Forma::AAMMDD, ""},        // item 1 to
    {"DAROROVU", "SUEASUB.SEC", 87, Forma::AAMMDD, "061340"},  // item 3 from
    {"DAROROVU", "SUEASUB.SEC", 93, Forma::AAMMDD, ""},        // item 3 to
    {"ORBA/DATOS", "AR_FCMOV.SEC", 42, Forma::AAAAMMDD, ""},   // voucher
    {"ORBA/DATOS", "AR_FCMOV.SEC", 50, Forma::AAAAMMDD, ""},   // due
    {"ORBA/DATOS", "AR_PRMOV.SEC", 42, Forma::AAAAMMDD, ""},
    {"ORBA/DATOS", "AR_STOCK.SEC", 29, Forma::AAAAMMDD, "00000000"},
};

bool Valida(int anio, int mes, int dia) {
  // Days per month in a common year. February gains one day in leap years: years divisible by 4
  // but not by 100, or divisible by 400. So 20080229 is valid and 20070229 is not.
  constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mes < 1 || mes > 12 || dia < 1) {
    return false;
  }
  const bool bisiesto = (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
  return dia <= kDias[mes - 1] + (mes == 2 && bisiesto);
}

bool Valida(const std::string& t, Forma f) {
  auto n = [&](size_t pos, size_t largo) { return std::atoi(t.substr(pos, largo).c_str()); };
  // Any non-digit, an inner blank included, rejects the text before it is sliced, so atoi only
  // ever sees digit runs.
  if (t.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  switch (f) {
    case Forma::AAMMDD:
      // Two-digit years are read as 2000 to 2099. "981225" is 2098-12-25 and valid; read this way,
      // "251298" gives month 12 and day 98, which is invalid.
      return t.size() == 6 && Valida(2000 + n(0, 2), n(2, 2), n(4, 2));
    case Forma::DDMMAA:
      return t.size() == 6 && Valida(2000 + n(4, 2), n(2, 2), n(0, 2));
    case Forma::AAAAMMDD:
      return t.size() == 8 && Valida(n(0, 4), n(4, 2), n(6, 2));
  }
  return false;
}

using Fechas = JuegoDeDatos;

TEST_F(Fechas, DateFieldsHoldValidDatesInTheirForm) {
  for (const auto& c : kFechas) {
    SCOPED_TRACE(std::string(c.archivo) + " at " + std::to_string(c.pos));
    // The field width follows the form: 8 for a four-digit year, 6 otherwise.
    const int largo = c.forma == Forma::AAAAMMDD ? 8 : 6;
    int fechas = 0, invalidas = 0;
    for (const auto& cuerpo : Cuerpos(Raiz() / c.dir / c.archivo)) {
      const std::string t = Campo(cuerpo, c.pos, largo);
      // A blank field trims to empty; it is not a date and is not counted.
      if (t.empty()) {
        continue;
      }
      ++fechas;
      // The documented invalid value is counted instead of validated; exactly one occurrence is
      // required when a value is documented, and none otherwise.
      if (t == c.invalidaDocumentada) {
        ++invalidas;
        continue;
      }
      EXPECT_TRUE(Valida(t, c.forma)) << t;
    }
    // Every listed field must hold at least one date, so a position that is blank in every record
    // does not pass unnoticed.
    EXPECT_GT(fechas, 0);
    EXPECT_EQ(invalidas, *c.invalidaDocumentada ? 1 : 0);
  }
}

TEST(FormaDeFecha, TellsTheThreeFormsApart) {
  EXPECT_TRUE(Valida("981225", Forma::AAMMDD));
  EXPECT_FALSE(Valida("251298", Forma::AAMMDD));
  EXPECT_TRUE(Valida("251298", Forma::DDMMAA));
  // "000000" is rejected because its month is 0.
  EXPECT_FALSE(Valida("000000", Forma::DDMMAA));
  EXPECT_TRUE(Valida("20080229", Forma::AAAAMMDD));
  EXPECT_FALSE(Valida("20070229", Forma::AAAAMMDD));
}

}  // namespace
}  // namespace orba::prueba
