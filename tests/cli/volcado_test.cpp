// Dumping Btrieve files from the command line: one file (volcar) and the dump batch
// (secuencializar), on the shared sample files.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "cli/Ejecuta.h"
#include "soporte/DirectorioTemporal.h"

namespace orba::prueba {
namespace {

namespace fs = std::filesystem;

// Samples are looked up in the btrieve-samples folder under the shared directory that
// ORBAMIG_SHARED_DIR fixes at build time.
fs::path Muestra(const char* nombre) {
  return fs::path(ORBAMIG_SHARED_DIR) / "btrieve-samples" / nombre;
}

// Each test runs in its own temporary directory, with ORBAMIG_DATOS_USUARIO pointing at its
// usuario subfolder while the fixture lives.
class Volcado : public ConDirectorioTemporal {
 protected:
  void SetUp() override {
    // GALTELA.DAT stands for the whole sample set: without it the test is skipped, not failed.
    if (!fs::exists(Muestra("GALTELA.DAT"))) GTEST_SKIP() << "faltan las muestras de Btrieve";
  }
  VariableEntorno datos_{"ORBAMIG_DATOS_USUARIO", (dir / "usuario").string()};
};

// Takes the vector by value and returns it sorted, so two dumps can be compared line for line
// whatever their record order.
std::vector<std::string> Ordenadas(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST_F(Volcado, UnArchivoEnOrdenDeClaveYFisico) {
  Resultado clave = Orbamig(
      {"volcar", Muestra("GALTELA.DAT").string(), "clave.sec", "--informe", "i.json"}, dir.Ruta());
  ASSERT_EQ(clave.estado, 0) << clave.salida << clave.errores;
  Resultado fisico = Orbamig(
      {"volcar", Muestra("GALTELA.DAT").string(), "fisico.sec", "--orden", "fisico"}, dir.Ruta());
  ASSERT_EQ(fisico.estado, 0) << fisico.errores;

  auto informe = nlohmann::json::parse(LeeArchivo(dir / "i.json"));
  // The report's first converter counts records read and written, and equal counts mean no record
  // of the file was left out.
  uint64_t registros = informe["convertidores"][0]["escritos"];
  EXPECT_GT(registros, 0u);
  EXPECT_EQ(informe["convertidores"][0]["leidos"], registros);
  std::vector<std::string> a = LeeLineas(dir / "clave.sec");
  std::vector<std::string> b = LeeLineas(dir / "fisico.sec");
  EXPECT_EQ(a.size(), registros + 1);     // and the closing Ctrl-Z
  EXPECT_EQ(Ordenadas(a), Ordenadas(b));  // the same records, another order
}

// The sample is copied under the name the tables group expects. The first run therefore succeeds
// and leaves both the batch file Tmp.bat and a non-empty AR_TABLA.SEC.
TEST_F(Volcado, SecuencializarFallaPorCadaArchivoQueNoPuedeGenerar) {
  fs::create_directories(dir / "orba" / "DATOS");
  fs::copy_file(Muestra("GALTELA.DAT"), dir / "orba" / "DATOS" / "AR_TABLA.BTR");
  Resultado r = Orbamig({"secuencializar", "--dir", "orba", "--grupos", "tablas"}, dir.Ruta());
  EXPECT_EQ(r.estado, 0) << r.salida << r.errores;
  EXPECT_NE(r.salida.find("Finalizado el proceso de Secuencializar\n"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir / "orba" / "Tmp.bat"));
  EXPECT_GT(fs::file_size(dir / "orba" / "DATOS" / "AR_TABLA.SEC"), 0u);

  // clients live in AR_MAES, which is not there
  r = Orbamig({"secuencializar", "--dir", "orba", "--grupos", "tablas,clientes"}, dir.Ruta());
  // Exit status 1 marks the run as failed, and the error output has to name the file that was not
  // found.
  EXPECT_EQ(r.estado, 1) << r.salida << r.errores;
  EXPECT_NE(r.errores.find("AR_MAES"), std::string::npos) << r.errores;
}

}  // namespace
}  // namespace orba::prueba
