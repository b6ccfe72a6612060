// The start-up routine.
#include "startup/IniciaSistema.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "db/Conexion.h"
#include "db/DB_Dll.h"
#include "startup/ArchivoIni.h"
#include "startup/Configuracion.h"
#include "startup/Consultas.h"
#include "startup/utilidades/Aplicacion.h"
#include "startup/utilidades/Entorno.h"
#include "startup/utilidades/Utilidades.h"

namespace orba {
namespace {

using Utilidades::QuitaCaracter;
using Utilidades::Trim;

constexpr int kTiempoComando = 360;        // seconds
constexpr int kLecturaNoConfirmada = 256;  // isolation level: read uncommitted

}  // namespace

std::string ParametrosIni(const std::string& dir) {
  const std::string seccion =
      ClaveEstacion(Entorno::Estacion(), Entorno::Usuario(), false) + "BaseDeDatos";
  const AccesoPorDefecto defecto = AccesoIniPorDefecto();
  auto lee = [&](const char* clave, const std::string& porDefecto) {
    return QuitaCaracter(LeeIniSistema(dir, seccion, clave, porDefecto), '|');
  };
  auto descifra = [&](const char* clave, const std::string& porDefecto) {
    return QuitaCaracter(Utilidades::Desencripta(
                             LeeIniSistema(dir, seccion, clave, Utilidades::Encripta(porDefecto))),
                         '|');
  };
  return "@server=" + lee("Servidor", "") + "; @dbname= " + lee("DbName", "") +
         "; @usuario= " + descifra("Usuario", defecto.usuario) +
         "; @Password= " + descifra("UserPassWord", defecto.password) +
         "; @ParametroAdicional=; @Caja=1;orba@";
}

namespace {

// Opens the embedded database file: no server, nothing asked.
void AbreEmbebida(DB_Dll& db, const ParametrosInicio& p, const std::string& archivo, int cursor) {
  db.gServidor.clear();
  db.gDBName = archivo;
  db.gUsuario = p.usuario.empty() ? Entorno::Usuario() : p.usuario;
  db.gUserPassWord = p.password;
  db.OpenServerADODB(false, cursor, CadenaEmbebida(archivo), true);
}

// A complete connection string is enough by itself: what the parameters leave empty comes from
// its own items. A file database without a user is the login's, as the embedded base is.
void CompletaDesdeCadena(ParametrosInicio& p, const std::string& conexion) {
  DatosAcceso d = DB_Dll::DatosCadena(conexion);
  for (auto [destino, valor] : {std::pair{&p.servidor, &d.servidor},
                                {&p.dbName, &d.base},
                                {&p.usuario, &d.usuario},
                                {&p.password, &d.password}})
    if (Trim(*destino).empty()) *destino = *valor;
  if (Trim(p.servidor).empty() && !d.base.empty() && p.usuario.empty())
    p.usuario = Entorno::Usuario();
}

// Opens a server named by the parameters (or asks for one), or the given connection text. With
// a connection text the dialog shows first only where the operator can answer and the string
// names a server but no password.
void AbreServidor(DB_Dll& db, ParametrosInicio p, std::string& conexion, int cursor,
                  bool interactivo) {
  std::string servidor = Trim(p.servidor);
  bool pide = servidor.empty();
  if (!Trim(conexion).empty()) {
    CompletaDesdeCadena(p, conexion);
    if (servidor.empty()) servidor = Trim(p.servidor);
    pide = interactivo && !servidor.empty() && p.password.empty();
  }
  if (!servidor.empty() && servidor.front() == '#') {
    servidor.erase(0, 1);
    if (Trim(conexion).empty()) conexion = CadenaOracle(p);
  }
  db.gUsuario = p.usuario;
  db.gDBName = p.dbName;
  db.gUserPassWord = p.password;
  db.gServidor = NombreServidor(servidor);
  db.OpenServerADODB(pide, cursor, conexion, true);
}

ResultadoInicio Conecta(DB_Dll& db, const std::string& texto, std::string& conexion, int cursor,
                        const EntornoInicio& entorno) {
  GlobalesSistema& g = Globales();
  ParametrosInicio p = LeeParametros(texto);
  g.gParametroAdicional = p.parametroAdicional;
  g.gMenu = p.menu;
  g.gUsuarioLogeado = p.usuarioLogeado;
  g.gCaja = p.caja;
  bool embebida =
      !entorno.baseEmbebida.empty() && Trim(conexion).empty() && Trim(p.servidor).empty();
  if (embebida) {
    AbreEmbebida(db, p, entorno.baseEmbebida, cursor);
  } else {
    AbreServidor(db, p, conexion, cursor, entorno.interactivo);
  }
  if (!db.gOpenFlag) return ResultadoInicio::SinConexion;
  g.gUsuarioLogeado = db.gUsuario;
  db.gCnn->Opciones(kTiempoComando, kLecturaNoConfirmada);
  return ResultadoInicio::Conectado;
}

// Program directory, lookup controller, lookup definitions file and configuration values.
ResultadoInicio Completa(DB_Dll& db, GlobalesSistema& g) {
  if (db.gDBName.empty()) return ResultadoInicio::SinBase;
  g.gCadenaODBC = "DSN=" + db.gDBName + "; UID=" + db.gUsuario + "; PWD=" + db.gUserPassWord;
  Aplicacion::AsignaDirectorio(g.gPathSistema);
  if (db.gCnn) db.gCnn->BaseActual(db.gDBName);
  ControladorConsultas& consultas = Lib_ClsCons3();
  consultas.gConnString = db.gConnString;
  consultas.gUsarMascarasConsultas = true;
  // The program directory, or the user's data directory when the program's is read-only.
  consultas.gRutaMascaraConsultas =
      Utilidades::NormalizaPath(Aplicacion::DirectorioArchivos().string()) + kArchivoConsultas;
  std::error_code ec;
  if (!std::filesystem::exists(consultas.gRutaMascaraConsultas, ec)) {
    CreaConsultas(consultas.gRutaMascaraConsultas);
  }
  if (db.gCnn) db.gCnn->BaseActual(db.gDBName);
  CargaConfiguracion(db, g.gPathSistema);
  return ResultadoInicio::Conectado;
}

}  // namespace

GlobalesSistema& Globales() {
  static GlobalesSistema globales;
  return globales;
}

std::string CadenaEmbebida(const std::string& archivo) { return DB_Dll::CadenaSQLite(archivo); }

ResultadoInicio IniciaSistema(bool usaIni, const std::string& parametros, std::string& conexion,
                              int cursor, const EntornoInicio& entorno) {
  DB_Dll& db = entorno.db ? *entorno.db : DB_Dll::Instancia();
  GlobalesSistema& g = Globales();
  try {
    std::string dir = entorno.directorioPrograma.empty() ? Aplicacion::Directorio().string()
                                                         : entorno.directorioPrograma;
    g.gPathSistema = Utilidades::NormalizaPath(dir);
    g.gColorLetra = 0;
    g.gColorFondo = 0xFFFFFF;
    std::string texto = parametros.empty() ? entorno.lineaComando : parametros;
    if (Trim(texto).empty() && usaIni) texto = ParametrosIni(dir);
    g.gClaveEstacion = ClaveEstacion(Entorno::Estacion(), Entorno::Usuario());
    g.gFlatToolbars =
        Utilidades::ValorNumerico(LeeIniSistema(dir, g.gClaveEstacion, "FlatToolbars", "1"))
            .ComoDouble();
    if (!db.gOpenFlag) {
      ResultadoInicio r = Conecta(db, texto, conexion, cursor, entorno);
      if (r != ResultadoInicio::Conectado) return r;
    }
    return Completa(db, g);
  } catch (const std::exception&) {
    // An unexpected error leaves the start-up; the window goes on with what was set so far.
    return ResultadoInicio::Interrumpido;
  }
}

}  // namespace orba
