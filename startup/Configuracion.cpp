// Reading the configuration table.
#include "startup/Configuracion.h"

#include <stdexcept>

#include "db/DB_Dll.h"
#include "util/Utilidades.h"

namespace orba {
namespace {

using Utilidades::Mayusculas;
using Utilidades::Trim;

// Text literal with its quotes doubled, so a key cannot end the literal early.
std::string Literal(std::string_view texto) {
  return "'" + Utilidades::Reemplaza(texto, "'", "''") + "'";
}

bool EsClaveDeFecha(std::string_view clave) {
  std::string c = Mayusculas(clave);
  return c == "[FECHA HASTA]" || c == "[FECHA DESDE]";
}

ErrorEjecucion ErrorDe(const std::exception& e) {
  ErrorEjecucion err;
  err.numero = 5;
  err.descripcion = e.what();
  err.origen = "Cfg";
  return err;
}

}  // namespace

std::string SentenciaConfiguracion(const std::string& tabla, const std::string& clave) {
  std::string sql = "SELECT VALOR, valoraux FROM " +
                    (tabla.empty() ? std::string("TA_CONFIGURACION") : tabla) +
                    " WHERE CLAVE = " + Literal(Trim(clave));
  return EsClaveDeFecha(Trim(clave)) ? sql : Mayusculas(sql);
}

ValoresConfiguracion& Configuracion() {
  static ValoresConfiguracion valores;
  return valores;
}

std::string LeeConfiguracion(DB_Dll& db, const std::string& Clave, std::string& valorAux) {
  std::string sql = SentenciaConfiguracion(Configuracion().gTablaConfiguracion, Clave);
  Recordset rs;
  std::string valor;
  try {
    db.AbrirRecordset(sql, rs, kForwardOnly, kReadOnly, -1, true);
    if (!rs.Abierto())
      throw std::runtime_error("No se pudo leer la configuración (" + Trim(Clave) + ")");
    if (rs.Eof()) {
      valor = " ";
    } else {
      valor = rs.Campo("Valor").Texto();
      valorAux = rs.Campo("ValorAux").Texto();
    }
  } catch (const std::exception& e) {
    // Ignore would go on with the statements that follow, which all need the open row: the
    // value read so far is the answer either way.
    db.Operador_().MuestraError(ErrorDe(e), "Cfg");
  }
  db.CierraRecordset(rs);
  return valor;
}

std::string LeeConfiguracion(const std::string& Clave, std::string& valorAux) {
  return LeeConfiguracion(DB_Dll::Instancia(), Clave, valorAux);
}

std::string LeeConfiguracion(const std::string& Clave) {
  std::string aux;
  return LeeConfiguracion(Clave, aux);
}

}  // namespace orba
