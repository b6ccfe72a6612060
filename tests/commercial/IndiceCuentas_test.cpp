// The ordered index of account codes must give the very answers of the plain scan over the
// chart in code order, for every chart and title, also while codes are being added.
#include "commercial/IndiceCuentas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "util/Utilidades.h"

namespace orba::comercial {
namespace {

// The scan as the chart is read: every code not less than the title, in code order.
std::string EscaneoDirecto(std::vector<std::string> codigos, const std::string& titulo) {
  // EscaneoDirecto: In the sorted chart, `next` follows the expected subaccount value. With
  // {"11201","112010001","112010002","11202","112020001"} and title 11201, the steps are 1, 2 and
  // 3; "11202" has no rest and gives 4; "112020001" has value 1, which is less than 4, so the scan
  // answers "112010004".
  std::sort(codigos.begin(), codigos.end(),
            [](const std::string& a, const std::string& b) { return ComparaCodigos(a, b) < 0; });
  double next = 0;
  for (const std::string& c : codigos) {
    // Codes whose leading part sorts below the title, case ignored, are skipped; codes at or above
    // it, later titles included, are scanned.
    if (Utilidades::Mayusculas(c.substr(0, std::min(c.size(), titulo.size()))) <
        Utilidades::Mayusculas(titulo))
      continue;
    std::string resto = c.size() > titulo.size() ? c.substr(titulo.size()) : "";
    double v = resto.empty() ? 0 : Utilidades::ValorInicial(resto);
    if (v > 0 && v < next) return titulo + FormatoCuatroDigitos(next);
    next = v == 0 ? next + 1 : v + 1;
  }
  // At the end one more is added: "11201" then "112010005" gives next 6 and the answer
  // "112010007".
  return titulo + FormatoCuatroDigitos(next + 1);
}

IndiceCuentas Indice(const std::vector<std::string>& codigos) {
  IndiceCuentas i;
  for (const auto& c : codigos) i.Agrega(c);
  return i;
}

struct Caso {
  const char* nombre;
  std::vector<std::string> codigos;
  const char* titulo;
  const char* esperado;
};

// Each case must give the same answer from the index and from the scan.
const Caso kCasos[] = {
    {"plan vacío", {}, "11201", "112010001"},
    {"solo códigos menores", {"1", "11200", "112009999"}, "11201", "112010001"},
    {"título, 1 y 2: el 3 se salta", {"11201", "112010001", "112010002"}, "11201", "112010004"},
    {"hueco tras el título", {"11201", "112010005"}, "11201", "112010007"},
    {"sin fila del título", {"112010001", "112010002", "112010007"}, "11201", "112010009"},
    {"se detiene en el título siguiente",
     {"11201", "112010001", "112010002", "11202", "112020001"},
     "11201",
     "112010004"},
    {"títulos siguientes sin subcuentas", {"11201", "11202", "11203"}, "11201", "112010004"},
    {"código más largo que título+4",
     {"11201", "1120100015", "112010002", "11201000150"},
     "11201",
     "112010151"},
    {"subcuenta no numérica", {"11201", "11201ABCD", "112010001"}, "11201", "112010004"},
    {"cuentas de otro capítulo", {"21101", "211010001", "211010002"}, "11201", "112010004"},
    {"el número 1 tras el título de proveedores", {"211010003", "3"}, "21101", "211010006"},
    {"letras sin distinguir mayúsculas", {"AB", "ab0001", "Ab0002"}, "aB", "aB0004"},
};

TEST(IndiceCuentas, DaLaRespuestaDelEscaneoEnPlanesDificiles) {
  for (const Caso& c : kCasos) {
    EXPECT_EQ(Indice(c.codigos).NuevoCodigo(c.titulo), c.esperado) << c.nombre;
    EXPECT_EQ(EscaneoDirecto(c.codigos, c.titulo), c.esperado) << c.nombre;
  }
}

TEST(IndiceCuentas, SigueAlEscaneoMientrasSeAgreganCodigos) {
  // The fixed seed makes every run build the same 40 charts of 60 steps.
  std::mt19937 azar(7);
  const char* titulos[] = {"11201", "112", "21101", "1120100"};
  for (int plan = 0; plan < 40; ++plan) {
    std::vector<std::string> codigos;
    IndiceCuentas indice;
    for (int paso = 0; paso < 60; ++paso) {
      std::string codigo;
      switch (azar() % 5) {
        case 0:
          codigo = titulos[azar() % 4];
          break;
        case 1:
          codigo = std::to_string(11200 + azar() % 4);
          break;
        case 2:
          codigo = "11201" + std::string(azar() % 2 ? "000" : "00") + std::to_string(azar() % 12);
          break;
        case 3:
          codigo = std::to_string(azar() % 30000000 + 100000000);
          break;
        default:
          // The index's own answer is added back as a new code, as an import would do.
          codigo = indice.NuevoCodigo(titulos[azar() % 4]);
          break;
      }
      // `codigos` takes a code only once, so the scan sees the same set the index holds.
      if (!indice.Contiene(codigo)) codigos.push_back(codigo);
      indice.Agrega(codigo);
      for (const char* t : titulos)
        ASSERT_EQ(indice.NuevoCodigo(t), EscaneoDirecto(codigos, t))
            << "plan " << plan << " paso " << paso << " título " << t;
    }
  }
}

TEST(IndiceCuentas, NoRepiteCodigos) {
  IndiceCuentas i = Indice({"11201", "11201", "112010001"});
  // The repeated "11201" is counted once.
  EXPECT_EQ(i.Cantidad(), 2u);
  EXPECT_TRUE(i.Contiene("112010001"));
  EXPECT_FALSE(i.Contiene("112010002"));
}

TEST(IndiceCuentas, FormatoDeCuatroDigitos) {
  const std::pair<double, const char*> casos[] = {
      {0, "0000"},   {4, "0004"},   {15, "0015"},       {12345, "12345"},
      {2.5, "0003"}, {-3, "-0003"}, {-12345, "-12345"}, {9999.4, "9999"}};
  for (const auto& [n, texto] : casos) EXPECT_EQ(FormatoCuatroDigitos(n), texto) << n;
}

}  // namespace
}  // namespace orba::comercial
