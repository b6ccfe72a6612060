// The progress of a run as the window shows it: count, rate and time left, and the record at
// which an abandoned run stops.
#include <gtest/gtest.h>

#include "app/gui/ProgresoQt.h"

namespace orba::gui {
namespace {

using namespace std::chrono_literals;

TEST(Avance, CuentaRitmoYTiempoRestante) {
  struct Caso {
    uint64_t n, total;
    std::chrono::seconds transcurrido;
    const char* texto;
  } casos[] = {
      {500, 1000, 10s, "500 de 1000 · 50 reg/s · faltan 00:10"},
      {1000, 1000, 10s, "1000 de 1000 · 100 reg/s"},
      {10, 7210, 10s, "10 de 7210 · 1 reg/s · faltan 2:00:00"},
      {300, 0, 10s, "300 · 30 reg/s"},  // total unknown
      {0, 1000, 0s, "0 de 1000"},       // nothing measured yet
  };
  auto ahora = std::chrono::steady_clock::now();
  for (const Caso& c : casos) {
    ProgresoQt::Estado e{"ImportaLegajos", "", c.total, c.n, ahora - c.transcurrido, true};
    EXPECT_EQ(TextoAvance(e, ahora), c.texto);
  }
}

TEST(Avance, AbandonadaCortaEnElRegistroSiguiente) {
  ProgresoQt p;
  p.Comienza("ImportaLegajos", 10);
  p.Avance(1);
  p.Abandona();
  EXPECT_THROW(p.Avance(2), CorridaAbandonada);
  EXPECT_THROW(p.Detalle("x"), CorridaAbandonada);
  EXPECT_NO_THROW(p.Termina());
  EXPECT_EQ(p.Lee().n, 1u);
  p.Reinicia();
  EXPECT_NO_THROW(p.Avance(3));
}

}  // namespace
}  // namespace orba::gui
