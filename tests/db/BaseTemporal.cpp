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

void BaseTemporal::TearDown() {
  db.Cierra();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

void BaseTemporal::Ejecuta(std::string sql) {
  int64_t filas = 0;
  db.EjecutaConsultaSQL(sql, filas);
  ASSERT_TRUE(db.Errores().empty()) << sql << "\n" << db.Errores().front().descripcion;
}

std::string BaseTemporal::Uno(std::string sql) {
  Recordset rs;
  db.AbrirRecordset(sql, rs);
  EXPECT_TRUE(rs.Abierto()) << sql;
  if (!rs.Abierto() || rs.Eof()) return "";
  return rs.Campo(0).Texto();
}

}  // namespace orba::prueba
