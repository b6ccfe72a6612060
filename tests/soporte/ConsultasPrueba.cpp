/*
 * Reads every row of a query into text cells, showing Null as "<NULL>", and takes the first cell
 * for single-value checks. A recordset that fails to open fails the test and yields no rows, so
 * UnoDe then answers "<sin filas>". Statements are checked by clearing the connection's errors
 * just before running them.
 */
#include "soporte/ConsultasPrueba.h"

#include <gtest/gtest.h>

#include "db/DB_Dll.h"

namespace orba::prueba {

std::vector<std::vector<std::string>> FilasDe(DB_Dll& db, std::string sql) {
  std::vector<std::vector<std::string>> filas;
  Recordset rs;
  db.AbrirRecordset(sql, rs);
  EXPECT_TRUE(rs.Abierto()) << sql;
  while (rs.Abierto() && !rs.Eof()) {
    std::vector<std::string> fila;
    for (int i = 0; i < rs.CantidadCampos(); ++i) {
      Valor v = rs.Campo(i);
      fila.push_back(v.EsNulo() ? "<NULL>" : v.Texto());
    }
    filas.push_back(std::move(fila));
    rs.MoveNext();
  }
  db.CierraRecordset(rs);
  return filas;
}

std::string UnoDe(DB_Dll& db, std::string sql) {
  auto f = FilasDe(db, std::move(sql));
  if (f.empty() || f[0].empty()) return "<sin filas>";
  return f[0][0];
}

void EjecutaSinErrores(DB_Dll& db, std::string sql) {
  db.LimpiaErrores();
  int64_t n = 0;
  db.EjecutaConsultaSQL(sql, n);
  // The message after the assertion is built only on failure, when the error list is not empty.
  ASSERT_TRUE(db.Errores().empty()) << sql << ": " << db.Errores().front().descripcion;
}

}  // namespace orba::prueba
