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
  EXPECT_EQ(inf.Estado(), 1);
}

TEST(Informe, EstadoDeLaCorrida) {
  struct Caso {
    const char* nombre;
    void (*arma)(Informe&);
    int estado;
  };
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

TEST(Informe, LlamadasSinComienzoNoSePierden) {
  Informe inf;
  inf.Leido();
  inf.Escrito();
  ASSERT_EQ(inf.Convertidores().size(), 1u);
  EXPECT_EQ(inf.Totales().escritos, 1u);
}

TEST(CuentaRegistro, UnRegistroDeVariasFilasCuentaUnaVez) {
  Informe inf;
  inf.Comienza("ImportaVentas", "AR_FCMOV.SEC");
  { CuentaRegistro r(inf); }  // every write fine
  {
    CuentaRegistro r(inf);
    r.Falla("primera");
    r.Falla("segunda");
  }
  {
    CuentaRegistro r(inf);
    r.Omite("tipo de registro");
    r.Falla("falla después");  // a failed write outranks the skip
  }
  {
    CuentaRegistro r(inf);
    r.Omite("tipo de registro");
    r.Cierra();
    r.Cierra();
  }
  inf.Termina();
  const ResumenConvertidor& c = inf.Convertidores()[0];
  EXPECT_EQ(c.leidos, 4u);
  EXPECT_EQ(c.escritos, 1u);
  EXPECT_EQ(c.rechazados, 2u);
  EXPECT_EQ(c.omitidos, 1u);
  EXPECT_EQ(c.motivosRechazo.at("primera"), 1u);
  EXPECT_EQ(c.motivosRechazo.count("segunda"), 0u);
  Cuadra(c);
}

TEST(Informe, MensajesEnOrden) {
  Informe inf;
  inf.Mensaje("Caja cancelado");
  inf.Mensaje("FINALIZADO");
  EXPECT_EQ(inf.Mensajes(), (std::vector<std::string>{"Caja cancelado", "FINALIZADO"}));
}

}  // namespace
}  // namespace orba
