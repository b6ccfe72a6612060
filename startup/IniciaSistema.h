#pragma once
// Start-up: finds the connection parameters (start-up parameter string, INI file "CN000pr.INI"
// or the access dialog), opens the one shared connection, records the workstation key and loads
// the configuration values. Every window runs it before anything else; a second call in the
// same process finds the connection open and only refreshes the globals.
#include <cstdint>
#include <string>
#include <string_view>

namespace orba {

class DB_Dll;

// Globals of the start-up module.
struct GlobalesSistema {
  std::string gPathSistema;  // program directory, ends with the separator
  int32_t gColorLetra = 0;
  int32_t gColorFondo = 0xFFFFFF;
  std::string gClaveEstacion;  // workstation key: "EQUIPO|USUARIO", cut to 50 characters
  double gFlatToolbars = 0;
  std::string gParametroAdicional;
  std::string gMenu;
  std::string gCaja = "1";
  std::string gUsuarioLogeado;
  // "DSN=" base "; UID=" user "; PWD=" password: holds the password, never print or log it.
  std::string gCadenaODBC;
};
GlobalesSistema& Globales();

// What the front end knows and the start-up needs; nothing here is a terminal or CLI notion.
struct EntornoInicio {
  // The process command line, used as the parameter text when that is empty.
  std::string lineaComando;
  // Program directory (where "consultas.cvl" and, by default, the INI file live); empty: the
  // executable's directory.
  std::string directorioPrograma;
  // Database file of the embedded engine. When set, and neither a connection text nor a server
  // in the parameters is given, the start-up opens that file and asks for nothing.
  std::string baseEmbebida;
  // The operator can answer the access dialog (a terminal or a window): a connection string
  // naming a server but no password then shows it before the first try.
  bool interactivo = false;
  // The shared database instance; null: DB_Dll::Instancia().
  DB_Dll* db = nullptr;
};

enum class ResultadoInicio {
  Conectado,     // connection open (or already open) and configuration loaded
  SinBase,       // connection open but no database named: configuration not loaded
  SinConexion,   // no connection (dialog cancelled, retry refused): the program must end
  Interrumpido,  // an unexpected error left the routine; what was set so far stays
};

// The start-up routine. `usaIni`: build the parameter string from the INI file when none is
// given; `parametros`: the parameter text (empty: the command line); `conexion`: a complete
// connection string, or empty (in/out: the Oracle rule may fill it); `cursor`: the cursor
// location handed to the connection. The program ends (front end, exit status 3) on
// ResultadoInicio::SinConexion.
ResultadoInicio IniciaSistema(bool usaIni, const std::string& parametros, std::string& conexion,
                              int cursor, const EntornoInicio& entorno = {});

// The values of a start-up parameter string ("@Server=...;@DbName=...;").
struct ParametrosInicio {
  std::string parametroAdicional;
  std::string menu;
  std::string servidor;
  std::string dbName;
  std::string usuario;
  std::string password;
  std::string usuarioLogeado;
  std::string caja = "1";
};
// Keys found letter case ignored, first occurrence; the value runs to the next ";", without
// the "=" after the key (an "=" inside the value is kept), trimmed; a key without a ";" after it
// gives an empty value, except
// "@ParametroAdicional" (the 19 characters that follow it).
ParametrosInicio LeeParametros(std::string_view texto);

// "protocol/host:port" -> "host": the text after the first "/", cut before the first ":".
std::string NombreServidor(std::string_view servidor);

// The two workstation texts in upper case joined by "|"; `cortar` cuts it to 50 characters
// when its trimmed length exceeds 50 (the database section of the INI file uses it uncut).
std::string ClaveEstacion(std::string_view equipo, std::string_view usuario, bool cortar = true);

// The parameter string composed from the database section of the INI file (see ArchivoIni.h
// for where the file is looked for): "@server=...; @dbname= ...; @usuario= ...; ...".
std::string ParametrosIni(const std::string& directorioPrograma);

// Connection text for an Oracle server written with a leading "#".
std::string CadenaOracle(const ParametrosInicio& p);

// Connection text that opens an embedded database file.
std::string CadenaEmbebida(const std::string& archivo);

}  // namespace orba
