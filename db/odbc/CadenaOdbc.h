#pragma once
// Connection strings of the ODBC backend. The system writes ADO-style strings ("PROVIDER=
// SQLOLEDB;Server=...;Database =...;UId=...;Pwd=...;"); the driver manager wants an ODBC string
// naming a driver. Values are written so that none can add or change another item: a value
// holding ";", "{", "}" or blanks at its ends goes between braces with "}" doubled.
//
// Driver names are settings (environment variables):
//   ORBAMIG_ODBC_SQLSERVER  SQL Server driver    (default "FreeTDS")
//   ORBAMIG_ODBC_ORACLE     Oracle driver        (default "Oracle")
//   ORBAMIG_ODBC_ACCESS     file database driver (default "Microsoft Access Driver (*.mdb)")
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orba::odbc {

struct DatosServidor {
  std::string servidor;
  std::string base;
  std::string usuario;
  std::string password;
  std::string extendido;  // items appended as they are (set by the program, never by input)
};

std::string DriverSqlServer();
std::string DriverOracle();
std::string DriverArchivo();

// A value as an ODBC connection-string item value (brace-quoted when needed).
std::string ValorItem(std::string_view valor);

// Items of a connection string: names trimmed, values as written (braces removed).
std::vector<std::pair<std::string, std::string>> Items(std::string_view cadena);
// The value of an item, name compared letter case and blanks ignored; nothing when absent.
std::optional<std::string> Item(std::string_view cadena, std::string_view nombre);

// True for a complete ODBC string (it names a DRIVER, DSN or FILEDSN).
bool EsCadenaOdbc(std::string_view cadena);

std::string CadenaSqlServer(const DatosServidor& d);
std::string CadenaOracle(const DatosServidor& d);
std::string CadenaArchivo(const DatosServidor& d);

// The ODBC string for a connection string of the system: a complete ODBC string as it is; the
// SQLOLEDB, OraOLEDB and Jet forms mapped item by item; nothing for other providers.
std::optional<std::string> TraduceCadena(std::string_view cadena);

// The connection string of a file database (OpenLocalADODB): "PROVIDER=" provider
// ";Data Source =" file ";" user key "=" user ";" password key "=" password ";" + extra items,
// values written so that none can add an item.
std::string CadenaLocal(std::string_view proveedor, std::string_view base,
                        std::string_view claveUsuario, std::string_view usuario,
                        std::string_view claveClave, std::string_view clave,
                        std::string_view extendido);
// The string with the file database's own password added (asked for when the file has one).
std::string AgregaClaveArchivo(std::string_view cadena, std::string_view clave);

// Server, database, user and password a connection string names, by the usual item names in
// any letter case (SERVER; DATABASE, Initial Catalog, or for a file database without a server
// Data Source / DBQ; UID or User Id; PWD or Password); empty when absent.
DatosServidor DatosDeCadena(std::string_view cadena);
// The string with server, database, user and password set to `d`'s values (as the access
// dialog gave them): each item replaced where the string has it, added when it has not and the
// value is not empty. Other items stay as they are.
std::string ConDatos(std::string_view cadena, const DatosServidor& d);

// The string with every password item replaced by "****", for anything shown or logged.
std::string OcultaClave(std::string_view cadena);

}  // namespace orba::odbc
