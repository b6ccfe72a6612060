// Entry numbers and their formats, the check digit of an account code, the last day of a month
// and the voucher text: pure functions, tables of cases.
#include <gtest/gtest.h>

#include "accounting/FormatosAsiento.h"
#include "accounting/Lbc_Asiento.h"
#include "util/Valor.h"

namespace orba {
namespace {

TEST(FormatosAsiento, NumeroConMesYVuelta) {
  EXPECT_EQ(Lbc_Asiento::FormatDisplayNroAsiento(Valor(5), Fecha{2006, 3, 14}), "03-0000005");
  EXPECT_EQ(Lbc_Asiento::FormatDisplayNroAsiento(Valor("123"), Fecha{2006, 12, 1}), "12-0000123");
  EXPECT_THROW(Lbc_Asiento::FormatDisplayNroAsiento(Valor("12a"), Fecha{2006, 3, 1}),
               ErrorContable);
  const std::pair<const char*, const char*> casos[] = {{"03-0000005", "5"}, {"03-0000123", "123"},
                                                       {"0000042", "42"},   {"03-", "0"},
                                                       {"", "0"},           {"03-12.5", "12.5"}};
  for (auto [entrada, esperado] : casos)
    EXPECT_EQ(Lbc_Asiento::FormatNroAsiento(entrada), esperado) << entrada;
}

TEST(FormatosAsiento, NumeroTipeadoNormalizado) {
  const std::pair<const char*, const char*> casos[] = {
      {"03-123", "03-0000123"}, {"0312", "03-0000012"},     {"12", "12"},
      {"1-2", "1-2"},           {" 03 - 7 ", "03-0000007"}, {"", ""}};
  for (auto [entrada, esperado] : casos)
    EXPECT_EQ(Lbc_Asiento::FMTNroAsiento(entrada), esperado) << "'" << entrada << "'";
}

TEST(FormatosAsiento, NumeroSinSeparador) {
  struct Caso {
    const char* entrada;
    std::optional<int> tipo;
    const char* separador;
    Valor esperado;
  };
  const Caso casos[] = {
      {"03-0000123", std::nullopt, "-", Valor("3123")},
      {"12-0000007", 3, "-", Valor(int64_t{127})},
      {"12-0000007", 2, "-", Valor(int64_t{127})},
      {"12-0000007", 8, "-", Valor("127")},
      {"12/0000007", std::nullopt, "/", Valor("127")},
      {"120000007", 3, "-", Valor(int64_t{120000007})},  // no separator: the number as given
      {"", 8, "-", Valor("")},
      {"", 3, "-", Valor(int64_t{0})},  // an empty number as an integer is 0
      {"", 2, "-", Valor(int64_t{0})},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(Lbc_Asiento::EliminaCarNroAsiento(c.entrada, c.tipo, c.separador), c.esperado)
        << c.entrada << " tipo " << c.tipo.value_or(-1);
  }
  EXPECT_THROW(Lbc_Asiento::EliminaCarNroAsiento("ABC", 3), ErrorContable);
  EXPECT_THROW(Lbc_Asiento::EliminaCarNroAsiento("99999999999", 3), ErrorContable);
}

TEST(FormatosAsiento, DigitoVerificador) {
  const std::pair<const char*, int> casos[] = {
      {"11201", 27},       // 9 + 7 + 10 + 0 + 1
      {"", 0},             // no digits
      {"1.1-2", 16},       // non-digits weigh 0: 9 + 0 + 5 + 0 + 2
      {"999999", 30},      // 306: divided by 10 while above 99
      {"99999", 22},       // 225 -> 22
      {"1111111111", 50},  // the weights start again after five characters
  };
  for (auto [cuenta, esperado] : casos)
    EXPECT_EQ(Lbc_Asiento::CalculoDV(cuenta), esperado) << cuenta;
}

TEST(FormatosAsiento, UltimoDiaDelMes) {
  struct Caso {
    const char* mes;
    const char* anio;
    int dia;
  };
  const Caso casos[] = {
      {"02", "2004", 29},
      {"02", "2003", 28},
      {"04", "2004", 30},
      {"12", "2004", 31},
      {"2", "1900", 28},
      {"02", "2000", 29},
      // outside the defined input the search stops with 0
      {"13", "2004", 0},
      {"0", "2004", 0},
      {"02", "año", 0},
      {"", "2004", 0},
      {"02", "", 0},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(Lbc_Asiento::UltimoDiaMes(c.mes, c.anio), c.dia) << c.mes << "/" << c.anio;
}

TEST(FormatosAsiento, TextoDelComprobante) {
  EXPECT_EQ(FormatoComprobante("1", "123", "A"), "0001-00000123A");
  EXPECT_EQ(FormatoComprobante("0", "0", "B"), "-B");  // zero counts as empty
  EXPECT_EQ(FormatoComprobante("2", "45", ""), "0002-00000045 ");
}

}  // namespace
}  // namespace orba
