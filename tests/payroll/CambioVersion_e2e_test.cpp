// End-to-end: `orbamig cambio-version` on generated payroll files, read back from the embedded
// database it writes, and the command's exit statuses.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "db/DB_Dll.h"
#include "soporte/DirectorioTemporal.h"

namespace orba::sueldos {
namespace {

namespace fs = std::filesystem;

class CambioVersionE2E : public prueba::ConDirectorioTemporal {
 protected:
  void SetUp() override {
    if (!fs::exists(Binario("orbamig")) || !fs::exists(Binario("genera_datos"))) {
      GTEST_SKIP() << "orbamig or genera_datos not built";
    }
    ASSERT_EQ(Corre(fmt::format("{} --dir {} --escala 1 --semilla 1", Binario("genera_datos"),
                                dir.Ruta().string())),
              0);
  }
  static std::string Binario(const char* nombre) {
    return std::string(ORBAMIG_BINARY_DIR) + "/" + nombre;
  }
  static int Corre(const std::string& orden) {
    int rc = std::system((orden + " >/dev/null 2>&1").c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  // Runs the wizard on the generated data directory with the given groups.
  int CambioVersion(const std::string& grupos, const std::string& anteError = "ignorar",
                    const std::string& datos = "DAROROVU") {
    return Corre(fmt::format(
        "{} cambio-version --dir {} --grupos {} --base {} --ante-error {} --si --silencioso "
        "--informe {}",
        Binario("orbamig"), (dir / datos).string(), grupos, (dir / "orba.db").string(), anteError,
        (dir / "informe.json").string()));
  }
  nlohmann::json Informe() {
    std::ifstream f(dir / "informe.json");
    return nlohmann::json::parse(f);
  }
  int64_t Cuenta(const std::string& tabla) {
    DB_Dll db;
    OperadorGuion op;
    db.AsignaOperador(&op);
    EXPECT_TRUE(db.OpenLocalADODB(DB_Dll::CadenaSQLite((dir / "orba.db").string()), "", ""));
    Recordset rs;
    std::string sql = "SELECT COUNT(*) FROM " + tabla;
    db.AbrirRecordset(sql, rs);
    int64_t n = rs.Abierto() && !rs.Eof() ? static_cast<int64_t>(rs.Campo(0).Numero()) : -1;
    db.CierraRecordset(rs);
    db.Cierra();
    return n;
  }
};

// Each group on its own, after the groups it needs; every converter's counts add up.
TEST_F(CambioVersionE2E, CadaGrupoLlenaSusTablas) {
  struct Caso {
    const char* grupos;
    std::vector<const char*> tablas;
  } casos[] = {
      {"tablas", {"P_TA_Parentesco", "P_TA_EstadoCivil", "ta_paises"}},
      {"empresas", {"p_ma_empresas"}},
      {"legajos", {"p_ma_legajos"}},
      {"familiares", {"p_ma_familiar"}},
      {"conceptos", {"p_ma_CONCEPTOS", "P_TA_FORMULAS"}},
      {"sindicatos", {"P_TA_SINDICATOS"}},
      {"liquidaciones", {"p_mv_ctrolliq", "p_mv_liquidaciones", "P_MV_LIQUIDACIONESCAB"}},
      {"conceptos-fijos", {"P_Ta_Conc_Legajo"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.grupos);
    EXPECT_EQ(CambioVersion(c.grupos), 0);
    for (const char* t : c.tablas) EXPECT_GT(Cuenta(t), 0) << t;
    nlohmann::json informe = Informe();  // the loop must not outlive the report it walks
    for (const auto& conv : informe["convertidores"]) {
      EXPECT_EQ(conv["leidos"], conv["escritos"].get<int>() + conv["omitidos"].get<int>() +
                                    conv["rechazados"].get<int>())
          << conv["nombre"];
    }
  }
}

TEST_F(CambioVersionE2E, EstadosDeSalida) {
  // a second run of the concepts meets its health-insurance entities already stored: skipped
  EXPECT_EQ(CambioVersion("conceptos"), 0);
  EXPECT_EQ(CambioVersion("conceptos"), 0);
  EXPECT_EQ(Informe()["convertidores"][0]["rechazados"].get<int>(), 0);
  // a missing source file beside one that exists: ignored -> 1, abandoned -> 3
  fs::create_directories(dir / "VACIO");
  fs::copy_file(dir / "DAROROVU" / "SUEATAB.SEC", dir / "VACIO" / "SUEATAB.SEC");
  EXPECT_EQ(CambioVersion("tablas,empresas", "ignorar", "VACIO"), 1);
  EXPECT_EQ(CambioVersion("tablas,empresas", "abandonar", "VACIO"), 3);
  EXPECT_EQ(Informe()["convertidores"][1]["nombre"], "ImportaEmpresas");
  EXPECT_TRUE(Informe()["convertidores"][1]["abandonado"].get<bool>());
  // none of the groups' files: a usage error, before anything runs
  EXPECT_EQ(CambioVersion("empresas", "ignorar", "VACIO"), 2);
}

// Without its source files the fixed concepts' table keeps its rows: the command line stops before
// the run when none of them exists.
TEST_F(CambioVersionE2E, ConceptosFijosSinArchivosConservanLaTabla) {
  ASSERT_EQ(CambioVersion("empresas"), 0);  // companies first: employees need them
  EXPECT_EQ(CambioVersion("legajos,conceptos-fijos"), 0);
  int64_t antes = Cuenta("P_Ta_Conc_Legajo");
  ASSERT_GT(antes, 0);
  fs::create_directories(dir / "VACIO");
  EXPECT_EQ(CambioVersion("conceptos-fijos", "ignorar", "VACIO"), 2);
  EXPECT_EQ(Cuenta("P_Ta_Conc_Legajo"), antes);
}

}  // namespace
}  // namespace orba::sueldos
