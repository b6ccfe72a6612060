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

TEST_F(Corrida_, LegajosAntesQueEmpresasSeAvisaAlFinal) {
  Archivo("SUEAEMP.SEC", Ranuras({Cuerpo({{1, "1"}, {5, "EMPRESA UNO"}}, 433)}, 450));
  Archivo("SUEALEG.SEC",
          Ranuras({Cuerpo({{1, "1"}, {5, "10"}}), Cuerpo({{1, "1"}, {5, "11"}})}, 1050));
  CorreCambioVersion(ctx, Controles({kLegajos, kEmpresas}));
  const auto& conv = informe.Convertidores();
  ASSERT_EQ(conv.size(), 2u);
  EXPECT_EQ(conv[0].nombre, "ImportaLegajos") << "the boxes run in ascending order";
  EXPECT_EQ(conv[0].omitidos, 2u);
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM p_ma_legajos"), "0");
  auto mensajes = operador.Mensajes();
  ASSERT_EQ(mensajes.size(), 2u);
  EXPECT_NE(mensajes[0].find("Se omitieron 2 legajos"), std::string::npos) << mensajes[0];
  EXPECT_EQ(mensajes[1], "FINALIZADO");

  // with the companies in place, a second run takes the employees and says nothing more
  operador.llamadas.clear();
  CorreCambioVersion(ctx, Controles({kLegajos, kEmpresas}));
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM p_ma_legajos"), "2");
  EXPECT_EQ(operador.Mensajes(), std::vector<std::string>{"FINALIZADO"});
}

}  // namespace
}  // namespace orba::sueldos
