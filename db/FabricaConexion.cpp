// Choosing the backend from the connection string.
#include "db/Conexion.h"
#include "db/odbc/CadenaOdbc.h"
#include "db/odbc/ConexionOdbc.h"
#include "db/sqlite/ConexionSQLite.h"
#include "util/Texto.h"
#include "util/Utilidades.h"

namespace orba {

// Reads one name=value item of a semicolon-separated string. The name is trimmed and matched
// ignoring case, and the first match wins. Its value comes back trimmed and may itself hold '='. A
// missing item gives empty. Example: "Provider=SQLite; Data Source = a.db" with "data source"
// gives "a.db".
std::string ItemCadena(std::string_view cadena, std::string_view nombre) {
  size_t desde = 0;
  while (desde <= cadena.size()) {
    size_t fin = cadena.find(';', desde);
    std::string_view item = cadena.substr(desde, fin == std::string_view::npos ? fin : fin - desde);
    size_t igual = item.find('=');
    if (igual != std::string_view::npos &&
        IgualesSinCaso(Utilidades::Trim(item.substr(0, igual)), nombre))
      return Utilidades::Trim(item.substr(igual + 1));
    if (fin == std::string_view::npos) break;
    desde = fin + 1;
  }
  return "";
}

std::shared_ptr<Conexion> AbreConexion(const std::string& cadena, const std::string& usuario,
                                       ErrorDB& error) {
  std::string proveedor = ItemCadena(cadena, "Provider");
  // SQLite needs a Data Source file; without one, error is filled and null returned.
  if (IgualesSinCaso(proveedor, "SQLite")) {
    std::string archivo = ItemCadena(cadena, "Data Source");
    if (archivo.empty()) {
      error =
          ErrorDB{kErrGeneral, "Falta el archivo de la base (Data Source)", 0, "08001", "DB_Dll"};
      return nullptr;
    }
    return sqlite::ConexionSQLite::Abre(archivo, cadena, usuario, error);
  }
  // SQL Server, Oracle, file databases and complete ODBC strings go through the driver manager.
  if (odbc::TraduceCadena(cadena)) return odbc::AbreOdbc(cadena, error);
  // Reached when neither SQLite nor ODBC takes the string; the caller gets null along with this
  // error.
  error =
      ErrorDB{kErrGeneral, "Proveedor no disponible: \"" + proveedor + "\"", 0, "08001", "DB_Dll"};
  return nullptr;
}

}  // namespace orba
