// A payroll run killed at any point and run again once leaves the database an uninterrupted run
// leaves; a run into a full disk ends non-zero and its report counts only what is stored.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "cli/Ejecuta.h"
#include "soporte/DirectorioTemporal.h"

namespace orba::prueba {
namespace {

namespace fs = std::filesystem;

// The tables compared between runs; Volcado reads exactly these, so a payroll table missing from
// the list is never checked.
const char* const kTablasSueldos[] = {
    "TA_TipoDocumento",  "TA_Estados",      "P_TA_EstadoCivil",   "ta_paises",
    "P_TA_MotivoEgreso", "P_TA_Parentesco", "p_ma_empresas",      "p_ma_legajos",
    "p_ma_familiar",     "p_ma_CONCEPTOS",  "p_ta_obrasocial",    "P_TA_FORMULAS",
    "P_TA_SINDICATOS",   "p_mv_ctrolliq",   "p_mv_liquidaciones", "P_MV_LIQUIDACIONESCAB",
    "P_Ta_Conc_Legajo"};

// Every row of a table, as text, sorted.
std::vector<std::string> Filas(sqlite3* db, const std::string& tabla) {
  std::vector<std::string> filas;
  sqlite3_stmt* st = nullptr;
  std::string sql = "SELECT * FROM " + tabla;
  // A table that cannot be prepared yields the single row "<error>", which matches only another
  // database where the same table also failed.
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return {"<error>"};
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::string fila;
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
      const unsigned char* t = sqlite3_column_text(st, i);
      // NULL is written as <NULL> so it differs from empty text; every column is followed by "|".
      fila += (t ? reinterpret_cast<const char*>(t) : "<NULL>") + std::string("|");
    }
    filas.push_back(std::move(fila));
  }
  sqlite3_finalize(st);
  // Sorting makes the comparison independent of the order in which rows were inserted.
  std::sort(filas.begin(), filas.end());
  return filas;
}

// The payroll tables of a database, table by table.
std::map<std::string, std::vector<std::string>> Volcado(const fs::path& base) {
  std::map<std::string, std::vector<std::string>> v;
  sqlite3* db = nullptr;
  // A database that cannot be opened yields an empty map.
  if (sqlite3_open_v2(base.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    for (const char* t : kTablasSueldos) v[t] = Filas(db, t);
  }
  sqlite3_close(db);
  return v;
}

class Interrupcion : public ConDirectorioTemporal {
 protected:
  void SetUp() override {
    if (!fs::exists(Herramienta("genera_datos")) || !fs::exists(Herramienta("orbamig"))) {
      GTEST_SKIP() << "faltan orbamig o genera_datos";
    }
    // Fixed seed and scale make every test convert the same generated data.
    Resultado r = Ejecuta(Herramienta("genera_datos"),
                          {"--dir", "datos", "--escala", "1", "--semilla", "1"}, dir.Ruta());
    ASSERT_EQ(r.estado, 0) << r.errores;
  }
  // Only the database and the groups vary between runs. The report is always written to the same
  // informe.json in the temporary directory, so each run replaces the one before it.
  std::vector<std::string> Sueldos(const fs::path& base, const std::string& grupos) {
    return {"--base",
            base.string(),
            "--si",
            "--silencioso",
            "--ante-error",
            "ignorar",
            "--informe",
            (dir / "informe.json").string(),
            "cambio-version",
            "--dir",
            "datos/DAROROVU",
            "--grupos",
            grupos};
  }
  int Corre(const fs::path& base, const std::string& grupos) {
    Resultado r = Orbamig(Sueldos(base, grupos), dir.Ruta());
    return r.estado;
  }
  // Points the user-data location into the temporary directory for the life of the fixture.
  VariableEntorno datos_{"ORBAMIG_DATOS_USUARIO", (dir / "usuario").string()};
};

TEST_F(Interrupcion, MatadoYRepetidoUnaVezIgualaUnaCorridaEntera) {
  fs::path entera = dir / "entera.db", prueba = dir / "prueba.db";
  ASSERT_EQ(Corre(entera, "empresas"), 0);
  ASSERT_EQ(Corre(entera, "todo"), 0);
  auto esperado = Volcado(entera);
  ASSERT_FALSE(esperado["p_mv_liquidaciones"].empty());
  ASSERT_EQ(Corre(prueba, "empresas"), 0);
  int matadas = 0;
  // Growing delays aim the kill at different points of the run. Each kill is followed by exactly
  // one full rerun, which must succeed and match the uninterrupted database.
  for (int ms : {15, 40, 80, 130, 200, 300}) {
    matadas += OrbamigInterrumpido(Sueldos(prueba, "todo"), dir.Ruta(), ms);
    EXPECT_EQ(Corre(prueba, "todo"), 0) << ms << " ms";
    EXPECT_EQ(Volcado(prueba), esperado) << "matada a los " << ms << " ms";
  }
  // If every run finished before its deadline, nothing was actually interrupted and the test would
  // prove nothing.
  EXPECT_GT(matadas, 0) << "ninguna corrida llegó a ser interrumpida";
}

// A database on a file system too small for it: the run fails loudly, and a converter's table
// holds its rows exactly when the report counts them as written (none of them otherwise).
TEST_F(Interrupcion, DiscoLlenoTerminaConErrorYElInformeCuadraConLaBase) {
  // mount requires root.
  if (geteuid() != 0) GTEST_SKIP() << "montar un tmpfs pequeño requiere ser root";
  fs::path entera = dir / "entera.db";
  ASSERT_EQ(Corre(entera, "empresas"), 0);
  ASSERT_EQ(Corre(entera, "todo"), 0);
  auto completo = Volcado(entera);
  // Room for the empty schema and a little more: the companies fit, the payroll runs do not.
  ASSERT_EQ(Orbamig({"--base", (dir / "vacia.db").string(), "crear-base"}, dir.Ruta()).estado, 0);
  // The size is in KiB: the empty schema's size rounded down plus 64; a 200 KiB schema gives a
  // 264k tmpfs.
  auto lugar = fs::file_size(dir / "vacia.db") / 1024 + 64;
  fs::path chico = dir / "chico";
  fs::create_directories(chico);
  std::string opciones = "size=" + std::to_string(lugar) + "k";
  if (mount("tmpfs", chico.c_str(), "tmpfs", 0, opciones.c_str()) != 0) {
    GTEST_SKIP() << "no se pudo montar un tmpfs: " << std::strerror(errno);
  }
  fs::path base = chico / "orba.db";
  int empresas = Corre(base, "empresas");
  int todo = Corre(base, "todo");
  std::ifstream f(dir / "informe.json");
  auto informe = nlohmann::json::parse(f, nullptr, false);
  auto volcado = Volcado(base);
  // Unmounting happens before any assertion, so a failed ASSERT cannot leave the tmpfs mounted;
  // MNT_DETACH detaches it even if it is still busy.
  umount2(chico.c_str(), MNT_DETACH);
  EXPECT_EQ(empresas, 0);
  EXPECT_EQ(todo, 1);
  ASSERT_FALSE(informe.is_discarded());
  const std::map<std::string, std::string> tablas = {{"ImportaLegajos", "p_ma_legajos"},
                                                     {"ImportaFamiliares", "p_ma_familiar"},
                                                     {"ImportaLiquidaciones", "p_mv_liquidaciones"},
                                                     {"ImportaConvenios", "P_TA_SINDICATOS"}};
  uint64_t rechazados = 0;
  // Rejections are summed over every converter. For the four mapped converters, the table must
  // hold either all of its complete rows or none, according to whether the report counts any as
  // written.
  for (const auto& c : informe["convertidores"]) {
    rechazados += c["rechazados"].get<uint64_t>();
    auto t = tablas.find(c["nombre"].get<std::string>());
    if (t == tablas.end()) continue;
    bool escrito = c["escritos"].get<uint64_t>() > 0;
    EXPECT_EQ(volcado[t->second], escrito ? completo[t->second] : std::vector<std::string>{})
        << t->first;
  }
  // Some rejection must have happened, which shows the disk really filled.
  EXPECT_GT(rechazados, 0u);
}

}  // namespace
}  // namespace orba::prueba
