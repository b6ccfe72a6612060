#include "commercial/Comun.h"

#include "db/DB_Dll.h"
#include "startup/utilidades/Utilidades.h"

namespace orba::comercial {

std::string Texto(const std::optional<Valor>& v) { return v ? v->Texto() : std::string(); }

Valor CodigoONulo(std::string_view codigo, int ancho) {
  std::string t = Utilidades::Trim(codigo);
  if (t.empty()) return Valor();
  return Valor(Utilidades::FormatoCodigo(t, ancho));
}

bool TablaVacia(DB_Dll& db, const std::string& tabla) {
  std::string sql = "select count(*) from " + tabla;
  Recordset rs;
  db.AbrirRecordset(sql, rs);
  bool vacia = rs.Abierto() && !rs.Eof() && rs.Campo(0).Numero() == 0;
  db.CierraRecordset(rs);
  return vacia;
}

}  // namespace orba::comercial
