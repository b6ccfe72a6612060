// The masters file read once for every pass: a later pass sees what reading the file gives it.
#include "commercial/LecturaMaestros.h"

#include <gtest/gtest.h>

#include "soporte/DirectorioTemporal.h"
#include "soporte/Registros.h"

namespace orba::comercial {
namespace {

// What a pass is given: each record's number, line, body and fault, then the pass's counts.
struct Recorrido {
  std::vector<std::string> registros;
  uint64_t leidos = 0, omitidos = 0;
  bool operator==(const Recorrido&) const = default;
};

Recorrido Recorre(LecturaMaestros& lectura, Informe& informe, const std::filesystem::path& ruta,
                  size_t pasada, size_t maximo = 1000) {
  informe.Comienza("pasada " + std::to_string(pasada), ruta.string());
  auto registros = lectura.Abre(ruta, pasada);
  Recorrido r;
  legacy::Registro reg;
  while (r.registros.size() < maximo && registros->Siguiente(reg)) {
    informe.Leido();
    r.registros.push_back(std::to_string(reg.numero) + "|" + std::string(reg.linea) + "|" +
                          std::string(reg.cuerpo) + "|" + std::string(reg.falla));
  }
  r.leidos = informe.Convertidores().back().leidos;
  r.omitidos = informe.Convertidores().back().omitidos;
  informe.Termina();
  return r;
}

class LecturaMaestrosTest : public prueba::ConDirectorioTemporal {
 protected:
  void SetUp() override {
    std::string texto;
    for (const char* tipo : {"PR", "CL", "VE", "pr", "XX", "cl", "CL"}) {
      texto += prueba::Linea(prueba::Cuerpo({{1, std::string("R") + tipo}, {195, tipo}}, 200));
      if (std::string(tipo) == "VE") texto += "9,ABC\r\n";  // broken: reaches every pass
    }
    ruta = dir / "AR_maes.sec";
    prueba::EscribeArchivo(ruta, texto);
  }
  std::filesystem::path ruta;
  Informe informe;
};

// The passes after the reading one get exactly what reading the file for them gives.
TEST_F(LecturaMaestrosTest, LaPasadaDesdeMemoriaVeLoQueDaElArchivo) {
  LecturaMaestros una(informe, {"PR", "VE", "CL"});
  Recorrido pr = Recorre(una, informe, ruta, 0);
  Recorrido ve = Recorre(una, informe, ruta, 1);
  Recorrido cl = Recorre(una, informe, ruta, 2);
  EXPECT_EQ(pr.registros.size(), 3u);  // PR, pr and the broken record
  EXPECT_EQ(cl.registros.size(), 4u);
  EXPECT_EQ(cl.leidos, 8u);
  EXPECT_EQ(cl.omitidos, 4u);
  for (size_t pasada : {1u, 2u}) {
    LecturaMaestros sola(informe, {"PR", "VE", "CL"});
    EXPECT_EQ(Recorre(sola, informe, ruta, pasada), pasada == 1 ? ve : cl) << pasada;
  }
}

// A reading pass left before the end of the file: the next pass reads the file itself.
TEST_F(LecturaMaestrosTest, LecturaCortadaSeRepiteEnLaPasadaSiguiente) {
  LecturaMaestros lectura(informe, {"PR", "CL"});
  Recorrido pr = Recorre(lectura, informe, ruta, 0, 1);
  EXPECT_EQ(pr.registros.size(), 1u);
  Recorrido cl = Recorre(lectura, informe, ruta, 1);
  LecturaMaestros sola(informe, {"PR", "CL"});
  EXPECT_EQ(cl, Recorre(sola, informe, ruta, 1));
  EXPECT_EQ(cl.registros.size(), 4u);
  EXPECT_EQ(cl.leidos, 8u);
}

// Records to keep beyond the bytes allowed: nothing is kept and each pass reads the file.
TEST_F(LecturaMaestrosTest, SinLugarParaGuardarCadaPasadaLee) {
  LecturaMaestros lectura(informe, {"PR", "CL"}, 300);
  Recorrido pr = Recorre(lectura, informe, ruta, 0);
  Recorrido cl = Recorre(lectura, informe, ruta, 1);
  LecturaMaestros sola(informe, {"PR", "CL"});
  EXPECT_EQ(pr, Recorre(sola, informe, ruta, 0));
  EXPECT_EQ(cl, Recorre(sola, informe, ruta, 1));
  EXPECT_EQ(cl.registros.size(), 4u);
}

}  // namespace
}  // namespace orba::comercial
