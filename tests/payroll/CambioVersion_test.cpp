// The wizard's run in process: box order, the closing message and the notice for employees
// skipped before their companies were converted.
#include "payroll/CambioVersion.h"

#include "BaseSueldos.h"

namespace orba::sueldos {
namespace {

using prueba::Cuerpo;
using prueba::Ranuras;

class Corrida_ : public prueba::BaseSueldos {
 protected:
  ControlesCambioVersion Controles(std::initializer_list<int> boxes) {
    ControlesCambioVersion c;
    c.directorio = Datos().string();
    c.secuencializar = false;
    c.tablas.fill(false);
    for (int b : boxes) c.tablas[b] = true;
    return c;
  }
};

TEST_F(Corrida_, SinGruposSoloFinalizado) {
  EXPECT_EQ(CorreCambioVersion(ctx, Controles({})), 0);
  EXPECT_EQ(operador.Mensajes(), std::vector<std::string>{"FINALIZADO"});
  EXPECT_TRUE(informe.Convertidores().empty());
}

TEST(OrdenDeGrupos, EmpresasAntesQueLegajosSoloSiAmbas) {
  const struct {
    std::vector<int> marcadas;
    std::vector<int> orden;
  } casos[] = {
      {{kLegajos, kEmpresas}, {kEmpresas, kLegajos}},
      {{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, kEmpresas, kLegajos, kFamiliares, 6, 7}},
      {{kFamiliares, kEmpresas, kLiquidaciones}, {kFamiliares, kEmpresas, kLiquidaciones}},
      {{kLegajos, kLiquidaciones}, {kLegajos, kLiquidaciones}},
      {{}, {}},
  };
  for (const auto& c : casos) {
    Casillas t{};
    for (int b : c.marcadas) t[b] = true;
    EXPECT_EQ(OrdenDeGrupos(t), c.orden) << ::testing::PrintToString(c.marcadas);
  }
}

class Empleados : public Corrida_ {
 protected:
  void SetUp() override {
    Corrida_::SetUp();
    // company 1 is in the company file; company 9 is nowhere (an orphan employee)
    Archivo("SUEAEMP.SEC", Ranuras({Cuerpo({{1, "1"}, {5, "EMPRESA UNO"}}, 433)}, 450));
    Archivo("SUEALEG.SEC", Ranuras({Cuerpo({{1, "1"}, {5, "10"}}), Cuerpo({{1, "1"}, {5, "11"}}),
                                    Cuerpo({{1, "9"}, {5, "90"}})},
                                   1050));
  }
};

// On a new base, ticking both converts the companies first: their employees are taken, only
// the orphan is skipped (counted with its reason), and no notice asks for another run.
TEST_F(Empleados, EmpresasYLegajosEnUnaCorridaSobreBaseNueva) {
  CorreCambioVersion(ctx, Controles({kLegajos, kEmpresas}));
  const auto& conv = informe.Convertidores();
  ASSERT_EQ(conv.size(), 2u);
  EXPECT_EQ(conv[0].nombre, "ImportaEmpresas");
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM p_ma_legajos"), "2");
  EXPECT_EQ(conv[1].omitidos, 1u);
  EXPECT_EQ(conv[1].motivosOmision.at("empresa inexistente en P_MA_EMPRESAS"), 1u);
  EXPECT_EQ(operador.Mensajes(), std::vector<std::string>{"FINALIZADO"});
}

// Without EMPRESAS, employees of companies the company file holds are skipped: the notice
// gives the one run that completes the conversion (companies and every ticked box that
// depends on the employees), as the front end writes it.
TEST_F(Empleados, SinEmpresasElAvisoDaLaOrdenQueCompleta) {
  auto c = Controles({kTablas, kLegajos, kLiquidaciones});
  Casillas pedidas{};
  c.ordenCompleta = [&](const Casillas& casillas) {
    pedidas = casillas;
    return std::string("orden-de-prueba");
  };
  CorreCambioVersion(ctx, c);
  EXPECT_EQ(OrdenDeGrupos(pedidas), (std::vector<int>{kEmpresas, kLegajos, kLiquidaciones}));
  auto mensajes = operador.Mensajes();
  ASSERT_EQ(mensajes.size(), 2u);
  EXPECT_NE(mensajes[0].find("Se omitieron 2 legajos"), std::string::npos) << mensajes[0];
  EXPECT_NE(mensajes[0].find("orden-de-prueba"), std::string::npos) << mensajes[0];
  EXPECT_EQ(mensajes[1], "FINALIZADO");

  // without a front end the notice names the boxes; the run it names takes the employees
  operador.llamadas.clear();
  CorreCambioVersion(ctx, Controles({kLegajos, kFamiliares}));
  EXPECT_NE(operador.Mensajes()[0].find("marque EMPRESAS, LEGAJOS, FAMILIARES"), std::string::npos)
      << operador.Mensajes()[0];
  operador.llamadas.clear();
  CorreCambioVersion(ctx, Controles({kEmpresas, kLegajos, kFamiliares}));
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM p_ma_legajos"), "2");
  EXPECT_EQ(operador.Mensajes(), std::vector<std::string>{"FINALIZADO"});
}

}  // namespace
}  // namespace orba::sueldos
