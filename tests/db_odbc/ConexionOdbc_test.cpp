// The ODBC backend through a real driver manager and driver.
#include <gtest/gtest.h>

#include "BaseOdbc.h"
#include "db/Recordset.h"

namespace orba::prueba {
namespace {

class ConexionOdbcTest : public BaseOdbc {};

TEST_F(ConexionOdbcTest, EjecutaYLeeTextoUnicode) {
  Ejecuta("CREATE TABLE prueba_u (codigo INTEGER, nombre VARCHAR(40))");
  Ejecuta("INSERT INTO prueba_u (codigo, nombre) VALUES (1, 'Peña Ñandú')");
  std::string sql = "SELECT codigo, nombre FROM prueba_u";
  Recordset rs;
  db.AbrirRecordset(sql, rs);
  ASSERT_TRUE(rs.Abierto());
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs.Campo("nombre").Texto(), "Peña Ñandú");
  EXPECT_EQ(rs.Campo("CODIGO").Numero(), 1);
}

}  // namespace
}  // namespace orba::prueba
