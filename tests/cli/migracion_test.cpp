// Runs orbamig on the generated sample data set and reads the embedded database it wrote.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/Ejecuta.h"
#include "soporte/DirectorioTemporal.h"

namespace orba::prueba {
namespace {

namespace fs = std::filesystem;

// Walks every converter entry in a run report and checks that its records read equal written plus
// skipped plus rejected, so each record read lands in exactly one of those counts. A mismatch
// names the converter in the failure message.
void Cuadra(const nlohmann::json& informe) {
  for (const auto& c : informe["convertidores"]) {
    EXPECT_EQ(c["leidos"].get<uint64_t>(), c["escritos"].get<uint64_t>() +
                                               c["omitidos"].get<uint64_t>() +
                                               c["rechazados"].get<uint64_t>())
        << c["nombre"];
  }
}

// Before each test, the fixture generates the sample data set into the temporary directory with
// seed 1. It also points ORBAMIG_DATOS_USUARIO at a path inside that directory.
class Migracion : public ConDirectorioTemporal {
 protected:
  void SetUp() override {
    fs::path generador = Herramienta("genera_datos");
    // A missing generator skips the test instead of failing it, so the rest of the suite still
    // runs where the tool is absent.
    if (!fs::exists(generador)) GTEST_SKIP() << "falta " << generador;
    Resultado r =
        Ejecuta(generador, {"--dir", "datos", "--escala", "1", "--semilla", "1"}, dir.Ruta());
    ASSERT_EQ(r.estado, 0) << r.errores;
  }
  VariableEntorno datos_{"ORBAMIG_DATOS_USUARIO", (dir / "usuario").string()};
};

// Two runs write into one database. The first converts only companies; the second converts
// employees and their family members. The company count must stay the same, so the second run adds
// to the existing database rather than recreating it.
TEST_F(Migracion, EmpresasYLuegoLegajosDeSueldos) {
  Resultado r = Orbamig({"--base", "o.db", "--informe", "empresas.json", "cambio-version", "--dir",
                         "datos/DAROROVU", "--grupos", "empresas"},
                        dir.Ruta());
  ASSERT_EQ(r.estado, 0) << r.salida << r.errores;
  // The first 11 characters are "FINALIZADO" and its newline, so the run's output has to begin
  // with that line.
  EXPECT_EQ(r.salida.substr(0, 11), "FINALIZADO\n");
  EXPECT_NE(r.salida.find("Empresas "), std::string::npos) << r.salida;
  // A carriage return on the error stream would mean a progress line was drawn; none is expected,
  // because the child's output goes to a pipe and not to a terminal.
  EXPECT_EQ(r.errores.find('\r'), std::string::npos);
  int64_t empresas = CuentaFilas(dir / "o.db", "p_ma_empresas");
  EXPECT_GT(empresas, 0);

  r = Orbamig({"--base", "o.db", "--informe", "legajos.json", "cambio-version", "--dir",
               "datos/DAROROVU", "--grupos", "legajos,familiares"},
              dir.Ruta());
  ASSERT_EQ(r.estado, 0) << r.salida << r.errores;
  EXPECT_GT(CuentaFilas(dir / "o.db", "p_ma_legajos"), 0);
  EXPECT_EQ(CuentaFilas(dir / "o.db", "p_ma_empresas"), empresas);

  auto informe = nlohmann::json::parse(LeeArchivo(dir / "legajos.json"));
  EXPECT_EQ(informe["estado"], 0);
  // This report belongs to the second run only, so it lists just its two converters, employees
  // before family members.
  ASSERT_EQ(informe["convertidores"].size(), 2u);
  EXPECT_EQ(informe["convertidores"][0]["nombre"], "ImportaLegajos");
  EXPECT_EQ(informe["convertidores"][1]["nombre"], "ImportaFamiliares");
  // written counts rows inserted or overwritten: a repeated key is written twice, stored once
  EXPECT_GE(informe["totales"]["escritos"].get<int64_t>(),
            CuentaFilas(dir / "o.db", "p_ma_legajos") + CuentaFilas(dir / "o.db", "p_ma_familiar"));
  Cuadra(informe);
}

// Only the company file is copied into an otherwise empty directory, so the employee converter
// finds no file. The error policy sets the exit status: "ignorar" ends with 1 and "abandonar" with
// 3. In both cases the run still moves on and prints FINALIZADO.
TEST_F(Migracion, ArchivoFaltanteEsRechazoOAbandonoSegunLaPolitica) {
  fs::create_directories(dir / "vacio");
  fs::copy_file(dir / "datos/DAROROVU/SUEAEMP.SEC", dir / "vacio/SUEAEMP.SEC");
  struct Caso {
    const char* politica;
    int estado;
  };
  for (const Caso& c : {Caso{"ignorar", 1}, Caso{"abandonar", 3}}) {
    Resultado r = Orbamig({"--base", "o.db", "--ante-error", c.politica, "--informe", "i.json",
                           "cambio-version", "--dir", "vacio", "--grupos", "empresas,legajos"},
                          dir.Ruta());
    EXPECT_EQ(r.estado, c.estado) << c.politica << "\n" << r.salida << r.errores;
    // the wizard goes on to its next group and still finishes
    EXPECT_EQ(r.salida.substr(0, 11), "FINALIZADO\n") << c.politica;
    EXPECT_NE(r.errores.find("Legajos: no existe el archivo vacio/SUEALEG.SEC"), std::string::npos)
        << r.errores;
    auto informe = nlohmann::json::parse(LeeArchivo(dir / "i.json"));
    EXPECT_EQ(informe["estado"], c.estado);
    ASSERT_EQ(informe["convertidores"].size(), 2u);
    // companies run first, then the employees whose file is missing
    EXPECT_TRUE(informe["convertidores"][1]["falta_archivo"].get<bool>());
    Cuadra(informe);
  }
}

// The commercial import runs with every available group. --si answers the questions, so the run
// never waits for input. A status of 0 or 1 is accepted, and the report's status must equal the
// process exit status.
TEST_F(Migracion, ComercialConLosGruposDisponibles) {
  Resultado r =
      Orbamig({"--base", "o.db", "--si", "--informe", "c.json", "importar", "--dir", "datos/ORBA",
               "--grupos", "disponibles", "--deposito", "1", "--motivo-stock", "1"},
              dir.Ruta());
  EXPECT_LE(r.estado, 1) << r.salida << r.errores;
  EXPECT_GT(CuentaFilas(dir / "o.db", "MV_ASIENTOS"), 0);
  EXPECT_GT(CuentaFilas(dir / "o.db", "V_MV_STOCK"), 0);
  EXPECT_NE(r.salida.find("FINALIZADO\n"), std::string::npos);
  EXPECT_GT(CuentaFilas(dir / "o.db", "MA_CUENTAS"), 0);
  auto informe = nlohmann::json::parse(LeeArchivo(dir / "c.json"));
  EXPECT_EQ(informe["estado"], r.estado);
  EXPECT_FALSE(informe["convertidores"].empty());
  Cuadra(informe);
}

}  // namespace
}  // namespace orba::prueba
