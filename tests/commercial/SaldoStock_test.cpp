// A stock balance record: its fields and the numbering of entry and exit movements.
#include "commercial/SaldoStock.h"

#include <gtest/gtest.h>

#include "soporte/Registros.h"
#include "util/Utilidades.h"

namespace orba::comercial {
namespace {

using prueba::Cuerpo;

// kHoy is the fixed "today" passed to LeeSaldo; the cases whose date field is not a real day
// expect exactly this value, so the results never depend on the clock.
constexpr Fecha kHoy{2026, 12, 13};

TEST(SaldoStock, CamposDelRegistro) {
  struct Caso {
    const char* deposito;
    const char* fecha;
    const char* cantidad;
    const char* depositoEsperado;
    Fecha fechaEsperada;
    const char* cantidadEsperada;
  };
  // Worked cases: warehouse "  2" comes back right-aligned in four columns as "   2"; a blank
  // warehouse takes the default "  99" given to LeeSaldo; "3.00-" with a trailing minus reads as
  // -3; "00000000" and "20060230" (30 February) both fall back to kHoy.
  const Caso casos[] = {
      {"  2", "20061231", "       12.50", "   2", {2006, 12, 31}, "12.5"},  // YYYYMMDD
      {"   ", "20060731", "       3.00-", "  99", {2006, 7, 31}, "-3"},     // default warehouse
      {"1", "00000000", "       -5.00", "   1", kHoy, "-5"},                // not a date: today
      {"1", "20060230", "        0.00", "   1", kHoy, "0"},                 // no such day
  };
  for (const Caso& c : casos) {
    // The fields go at columns 1, 25, 29 and 37, the places LeeSaldo reads article, warehouse,
    // date and quantity from.
    std::string cuerpo = Cuerpo({{1, "ART1"}, {25, c.deposito}, {29, c.fecha}, {37, c.cantidad}});
    SaldoStock s = LeeSaldo(cuerpo, "  99", kHoy);
    // The article comes back as a 25-character field: 21 spaces, then the 4-character code.
    EXPECT_EQ(s.articulo, std::string(21, ' ') + "ART1") << c.fecha;
    EXPECT_EQ(s.deposito, c.depositoEsperado) << c.fecha;
    EXPECT_EQ(s.fecha, c.fechaEsperada) << c.fecha;
    EXPECT_EQ(s.cantidad.Texto(), c.cantidadEsperada) << c.fecha;
  }
}

TEST(SaldoStock, EntradasYSalidasSeNumeranPorSeparado) {
  NumeracionStock n;
  const char* cantidades[] = {"0", "-1", "5", "7", "-2"};
  // Worked sequence: "0" counts as an entry (IR 1), "-1" is an exit (VS 1), then "5" and "7"
  // continue the entries at 2 and 3 while "-2" continues the exits at 2, so each sign keeps its
  // own counter.
  const std::pair<std::string, int> esperados[] = {
      {"IR", 1}, {"VS", 1}, {"IR", 2}, {"IR", 3}, {"VS", 2}};
  for (int i = 0; i < 5; ++i) {
    Moneda q = Utilidades::ValorNumerico(cantidades[i]);
    auto [tc, numero] = n.Proximo(q);
    EXPECT_EQ(std::make_pair(std::string(tc), numero), esperados[i]) << cantidades[i];
    // Proximo only looks at the next number; only Usado advances the counter for the sign of q, so
    // calling Proximo twice must return the same number.
    EXPECT_EQ(n.Proximo(q).second, numero);  // asking again takes no number
    n.Usado(q);
  }
}

}  // namespace
}  // namespace orba::comercial
