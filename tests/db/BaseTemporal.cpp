/*
 * Gives each test a randomly named temporary directory and a database created there, with the
 * operator and user set before opening.
 */
#include "BaseTemporal.h"

#include <random>

namespace orba::prueba {

void BaseTemporal::SetUp() {
  std::random_device r;
  dir = std::filesystem::temp_directory_path() / ("orbamig-db-" + std::to_string(r()));
  std::filesystem::create_directories(dir);
  archivo = dir / "destino.db";
  db.AsignaOperador(&operador);
  db.gUsuario = "soporte";
  ASSERT_TRUE(db.OpenServerADODB(false, 3, DB_Dll::CadenaSQLite(archivo.string()), true));
}

}  // namespace orba::prueba
