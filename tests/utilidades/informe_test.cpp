/*
 * Tests the conversion report. Comienza opens a summary per converter, and Leido, Escrito, Omitido
 * and Rechazado count its rows with reasons. Termina closes the summary, and Estado condenses the
 * run into 0, 1 or 3. Cuadra checks the balance every summary must keep: rows read equal rows
 * written plus skipped plus rejected.
 */
#include "startup/utilidades/Informe.h"

#include <gtest/gtest.h>

namespace orba {
namespace {

void Cuadra(const ResumenConvertidor& r) {
  EXPECT_EQ(r.leidos, r.escritos + r.omitidos + r.rechazados) << r.nombre;
}

TEST(Informe, CuentaPorConvertidorYTotales) {
  Informe inf;
  inf.Comienza("ImportaEmpresas", "/d/SUEAEMP.SEC");
  inf.ArchivoErrores("/d/SUEAEMP.ERR");
  // Five read, three written, one skipped and one rejected, so 5 = 3 + 1 + 1. Adding the second
  // converter's 2 read and 2 written gives totals of 7 and 5.
  for (int i = 0; i < 5; ++i) inf.Leido();
  inf.Escrito(3);
  inf.Omitido("clave en blanco");
  inf.Rechazado("violación de restricción");
  inf.Termina();
  inf.Comienza("ImportaLegajos", "/d/SUEALEG.SEC");
  inf.Leido(2);
  inf.Escrito(2);
  inf.Termina();

  ASSERT_EQ(inf.Convertidores().size(), 2u);
  const ResumenConvertidor& emp = inf.Convertidores()[0];
  EXPECT_EQ(emp.archivoErrores, "/d/SUEAEMP.ERR");
  EXPECT_EQ(emp.motivosOmision.at("clave en blanco"), 1u);
  EXPECT_EQ(emp.motivosRechazo.at("violación de restricción"), 1u);
  EXPECT_GE(emp.segundos, 0.0);
  ResumenConvertidor t = inf.Totales();
  EXPECT_EQ(t.leidos, 7u);
  EXPECT_EQ(t.escritos, 5u);
  for (const auto& r : inf.Convertidores()) Cuadra(r);
  Cuadra(t);
  // A single rejection is enough for state 1.
  EXPECT_EQ(inf.Estado(), 1);
}

TEST(Informe, EstadoDeLaCorrida) {
  struct Caso {
    const char* nombre;
    void (*arma)(Informe&);
    int estado;
  };
  // Skips by rule keep state 0, while a rejection gives 1. A missing file gives 1 unless it is
  // optional, and abandoning gives 3 even after rejections.
  const Caso casos[] = {
      {"todo escrito",
       [](Informe& i) {
         i.Leido();
         i.Escrito();
       },
       0},
      {"omitidos por regla",
       [](Informe& i) {
         i.Leido();
         i.Omitido("tipo");
       },
       0},
      {"rechazado",
       [](Informe& i) {
         i.Leido();
         i.Rechazado("error");
       },
       1},
      {"falta el archivo", [](Informe& i) { i.FaltaArchivo(); }, 1},
      {"falta un archivo opcional", [](Informe& i) { i.FaltaArchivo(true); }, 0},
      {"abandonado", [](Informe& i) { i.Abandonado(); }, 3},
      {"abandonado con rechazos",
       [](Informe& i) {
         i.Rechazado("e");
         i.Abandonado();
       },
       3},
  };
  for (const auto& c : casos) {
    Informe inf;
    inf.Comienza("Conv", "ARCH.SEC");
    c.arma(inf);
    inf.Termina();
    EXPECT_EQ(inf.Estado(), c.estado) << c.nombre;
  }
}

TEST(Informe, ArchivoFaltanteNoLeeNada) {
  Informe inf;
  inf.Comienza("ImportaArticulos", "/d/AR_ART01.SEC");
  inf.FaltaArchivo(true);
  inf.Termina();
  const ResumenConvertidor& r = inf.Convertidores()[0];
  EXPECT_TRUE(r.faltaArchivo);
  EXPECT_EQ(r.leidos, 0u);
  ASSERT_EQ(r.avisos.size(), 1u);
  EXPECT_NE(r.avisos[0].find("AR_ART01.SEC"), std::string::npos);
}

// Counting calls made before any Comienza go into a summary created for them instead of being
// dropped.
TEST(Informe, LlamadasSinComienzoNoSePierden) {
  Informe inf;
  inf.Leido();
  inf.Escrito();
  ASSERT_EQ(inf.Convertidores().size(), 1u);
  EXPECT_EQ(inf.Totales().escritos, 1u);
}

TEST(Informe, RevocaLoEscritoDesdeUnaEntrada) {
  Informe inf;
  inf.Comienza("A", "A.SEC");
  inf.Leido(2);
  inf.Escrito(2);
  inf.Comienza("B", "B.SEC");
  inf.Leido(3);
  inf.Escrito(2);
  inf.Rechazado("clave duplicada");
  inf.Comienza("C", "C.SEC");
  // Revoca(1, ...) turns the two rows written by B, the converter at index 1, into rejections
  // under 'disco lleno'. B then has 0 written and 3 rejected (its own 1 plus 2), which still
  // balances its 3 read.
  inf.Revoca(1, "disco lleno");
  inf.Falla("no se guardaron las filas de B: disco lleno");
  EXPECT_EQ(inf.Convertidores()[0].escritos, 2u);
  const ResumenConvertidor& b = inf.Convertidores()[1];
  EXPECT_EQ(b.escritos, 0u);
  EXPECT_EQ(b.rechazados, 3u);
  EXPECT_EQ(b.motivosRechazo.at("disco lleno"), 2u);
  for (const auto& r : inf.Convertidores()) Cuadra(r);
  EXPECT_EQ(inf.Estado(), 1);
}

TEST(Informe, UnaFallaSinRechazosDaEstadoUno) {
  Informe inf;
  inf.Comienza("A", "A.SEC");
  inf.Falla("No se pudo escribir NEWCOD.TXT");
  EXPECT_EQ(inf.Estado(), 1);
}

TEST(Informe, MensajesEnOrden) {
  Informe inf;
  inf.Mensaje("Caja cancelado");
  inf.Mensaje("FINALIZADO");
  EXPECT_EQ(inf.Mensajes(), (std::vector<std::string>{"Caja cancelado", "FINALIZADO"}));
}

}  // namespace
}  // namespace orba
