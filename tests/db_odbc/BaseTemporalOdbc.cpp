// The database test suite's fixture, this time through the driver manager: the same embedded
// database file, opened with the SQLite ODBC driver by the ODBC backend.
#include <random>

#include "BaseOdbc.h"
#include "db/BaseTemporal.h"

namespace orba::prueba {
namespace {

// Tests of what only the embedded engine does: its synonym views write through triggers that
// it rebuilds itself after a column is added (a server has real synonyms); a forward-only
// read sees rows written meanwhile (whether a driver's cursor does is the driver's matter: the
// SQLite ODBC driver reads ahead).
constexpr std::string_view kSoloMotorEmbebido[] = {
    "EsquemaDB.UnaColumnaNuevaTambienSeEscribePorElSinonimo",
    "Recordsets.SoloAvanceLeeLasFilasAMedidaQueSeMueve",
    "Escritor.IndiceUnicoQueCubreLaClave",  // the embedded engine's own unique-index inspection
};

bool SoloMotorEmbebido() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string nombre = std::string(info->test_suite_name()) + "." + info->name();
  for (auto n : kSoloMotorEmbebido)
    if (n == nombre) return true;
  return false;
}

}  // namespace

void BaseTemporal::SetUp() {
  if (SoloMotorEmbebido()) GTEST_SKIP() << "propio del motor embebido";
  std::random_device r;
  dir = std::filesystem::temp_directory_path() / ("orbamig-db-odbc-" + std::to_string(r()));
  std::filesystem::create_directories(dir);
  archivo = dir / "destino.db";
  db.AsignaOperador(&operador);
  db.gUsuario = "soporte";
  db.gDBName = archivo.string();  // the administrator check looks at a named database only
  auto creada = DB_Dll::CreaBase(archivo.string(), "soporte");
  ASSERT_FALSE(creada) << creada->descripcion;
  ASSERT_TRUE(db.OpenServerADODB(false, 3, CadenaSQLiteOdbc(archivo), true));
  ASSERT_EQ(db.gCnn->Motor(), "ODBC");
}

}  // namespace orba::prueba
