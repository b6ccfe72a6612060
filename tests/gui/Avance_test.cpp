// The progress of a run as the window shows it: count, rate and time left, and the record at
// which an abandoned run stops.
#include <gtest/gtest.h>

#include <thread>

#include "Dialogos.h"
#include "app/gui/ProgresoQt.h"
#include "app/gui/VentanaProgreso.h"

namespace orba::gui {
namespace {

using namespace std::chrono_literals;

// Each case fixes the count, the total and the elapsed time, and gives the exact expected text.
// For example, 500 records in 10 s is 50 reg/s, and the 500 remaining at that rate take 10 s
// ("00:10"). Also, 10 records in 10 s is 1 reg/s, so 7200 remaining take 2:00:00.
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
  // A single fixed "now" makes every elapsed time exact.
  auto ahora = std::chrono::steady_clock::now();
  for (const Caso& c : casos) {
    ProgresoQt::Estado e{"ImportaLegajos", "", c.total, c.n, ahora - c.transcurrido, true};
    EXPECT_EQ(TextoAvance(e, ahora), c.texto);
  }
}

// After Abandona, the next Avance or Detalle throws, Termina does not, the count stays at the last
// accepted record (1), and Reinicia clears the abandonment.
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

TEST(Avance, VentanaDeProgresoDesdeElHiloDeTrabajo) {
  VentanaProgreso v;
  // The progress calls come from another thread, so the window is only updated once its own thread
  // processes events, hence the wait below.
  std::thread trabajo([&] {
    v.Comienza("Generando Subdiarios", 200);
    v.Caption("Generando el Listaje ");
    v.Detalle("Asiento 08-0000123");
    v.Avance(50);
  });
  trabajo.join();
  // Waits until the updates posted from the worker have reached the bar.
  ASSERT_TRUE(prueba::Espera([&] { return v.Barra->value() == 250; }));
  EXPECT_TRUE(v.isVisible());
  EXPECT_EQ(v.windowTitle().toStdString(), "Generando Subdiarios");
  EXPECT_EQ(v.LblCaption->text().toStdString(), "Generando el Listaje ");
  EXPECT_EQ(v.LblDetalle->text().toStdString(), "Asiento 08-0000123");
  EXPECT_FALSE(v.CancelacionPedida());
  v.CmdCancelar->click();
  EXPECT_TRUE(v.CancelacionPedida());
  // Reading the cancellation request consumes it, so a second read returns false.
  EXPECT_FALSE(v.CancelacionPedida());  // consumed
  // Termina is also called from a thread that is not the window's, and the window is hidden
  // asynchronously.
  std::thread([&] { v.Termina(); }).join();
  EXPECT_TRUE(prueba::Espera([&] { return !v.isVisible(); }));
}

}  // namespace
}  // namespace orba::gui
