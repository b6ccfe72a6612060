// What the database fixture does the same way whichever backend opened its database (also
// compiled into the ODBC run of the suite).
#include "BaseTemporal.h"

namespace orba::prueba {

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
