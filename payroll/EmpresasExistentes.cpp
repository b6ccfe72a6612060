/*
 * Loads every IDEMPRESA of P_MA_EMPRESAS once, stored under Clave, so Existe answers with a set
 * lookup of the code put through the same Clave.
 */
#include "payroll/EmpresasExistentes.h"

#include <cctype>

namespace orba::sueldos {

EmpresasExistentes::EmpresasExistentes(DB_Dll& db) {
  std::string sql = "SELECT IDEMPRESA FROM P_MA_EMPRESAS";
  Recordset rs;
  db.AbrirRecordset(sql, rs);
  for (; rs.Abierto() && !rs.Eof(); rs.MoveNext()) codigos_.insert(Clave(rs.Campo(0).Texto()));
  db.CierraRecordset(rs);
}

std::string EmpresasExistentes::Clave(std::string_view codigo) {
  auto desde = codigo.find_first_not_of(' ');
  // An empty or all-blank code gives the empty key.
  if (desde == std::string_view::npos) return {};
  std::string c(codigo.substr(desde, codigo.find_last_not_of(' ') - desde + 1));
  for (char& ch : c) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return c;
}

}  // namespace orba::sueldos
