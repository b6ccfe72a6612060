// DB_Dll: the shared instance, opening the connection, statements, recordsets and the write
// groups (Lote).
#include "db/DB_Dll.h"

#include <chrono>

#include "db/Conexion.h"
#include "db/RecordsetImpl.h"
#include "db/Traza.h"
#include "db/odbc/CadenaOdbc.h"
#include "db/oracle/EjecutaOracle.h"
#include "db/sqlite/ConexionSQLite.h"
#include "db/sqlite/EsquemaSQLite.h"
#include "util/Entorno.h"
#include "util/Texto.h"
#include "util/Utilidades.h"

namespace orba {

namespace {

ErrorDB SinConexion() {
  ErrorDB e;
  e.numero = 3704;
  e.descripcion = "No se permite esta operación si la conexión a la base de datos está cerrada.";
  e.estadoSql = "08003";
  e.origen = "DB_Dll";
  return e;
}

double MsDesde(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Points into the connection's list, so it is valid only until the next operation clears that
// list. Null when there is no connection or no error.
const ErrorDB* PrimerError(const Conexion* c) {
  return c && !c->Errores().empty() ? &c->Errores().front() : nullptr;
}

// These errors are kept out of the operator's message box in EjecutaConsultaSQL, but they stay in
// the error list for the caller.
bool NoSeMuestra(const ErrorDB& e) {
  return e.numero == kErrGeneral || e.numero == kErrRestriccion || e.numero == kErrCancelado ||
         e.numero == kErrSintaxis || e.nativo == kNativoTruncado;
}

}  // namespace

DB_Dll& DB_Dll::Instancia() {
  // A function-local static: built once on first use and shared by every caller.
  static DB_Dll instancia;
  return instancia;
}

Operador& DB_Dll::Operador_() const {
  // Without a front end nobody can answer: errors are ignored and questions answered No.
  static OperadorFijo sinOperador(kIgnorar, false);
  return operador_ ? *operador_ : sinOperador;
}

std::string DB_Dll::CadenaSQLite(const std::string& archivo) {
  return "Provider=SQLite;Data Source=" + archivo;
}

std::optional<ErrorDB> DB_Dll::CreaBase(const std::string& archivo, const std::string& usuario) {
  ErrorDB error;
  auto c = sqlite::ConexionSQLite::Abre(archivo, CadenaSQLite(archivo), usuario, error);
  if (!c) return error;
  if (auto e = sqlite::AplicaEsquema(c->Db())) return e;
  // Each step returns at its first error, and the administrator is registered only after the
  // schema has applied cleanly.
  return sqlite::RegistraAdministrador(c->Db(), usuario);
}

bool DB_Dll::OpenServerADODB(bool PideParametrosSQL, int lCursor, const std::string& ConnString,
                             bool ValidaAdmin) {
  // Set before anything can fail; each failing path sets it back to false.
  gOpenFlag = true;
  gCursorLocation = lCursor;
  if (gProveedor.empty()) gProveedor = pSQLOLEDB;
  if (!Utilidades::Trim(ConnString).empty()) gConnString = ConnString;
  if (PideParametrosSQL || gConnString.empty()) {
    // The previous string is kept so CadenaAcceso can preserve an ODBC string's driver and items.
    const std::string anterior = gConnString;
    DatosAcceso datos{gServidor, gDBName, gUsuario, gUserPassWord, 0};
    if (PideParametrosSQL && !Operador_().PideAcceso(datos)) {
      gOpenFlag = false;
      return false;
    }
    gServidor = datos.servidor;
    gDBName = datos.base;
    gUsuario = datos.usuario;
    gUserPassWord = datos.password;
    // A nonzero platform from the dialog selects the Oracle provider. The "#" in front of the
    // server is what CadenaAcceso later reads as Oracle.
    if (datos.plataforma > 0) {
      gProveedor = "OraOLEDB.Oracle.1";
      if (gServidor.find('#') == std::string::npos) gServidor = "#" + gServidor;
    }
    gConnString = CadenaAcceso(anterior);
  }
  // The embedded database knows its user by the operating-system login.
  if (gUsuario.empty() && IgualesSinCaso(ItemCadena(gConnString, "Provider"), "SQLite"))
    gUsuario = Entorno::Usuario();
  ErrorDB error;
  erroresApertura_.clear();
  gCnn = AbreConexion(gConnString, gUsuario, error);
  if (!gCnn) {
    erroresApertura_ = {error};
    std::string texto = " Estado de Sql: " + error.estadoSql +
                        "\rNumero de Error: " + std::to_string(error.numero) +
                        "\rDescripcion: " + error.descripcion +
                        "\rCodigo Nativo: " + std::to_string(error.nativo) +
                        "\r - Desea Intentarlo Nuevamente??? ";
    if (Operador_().Pregunta(texto, " Error de Conexion a Base de Datos", TipoPregunta::Conexion))
      return OpenServerADODB(true, lCursor, "", ValidaAdmin);
    gOpenFlag = false;
    return false;
  }
  // For the embedded database, the Data Source file serves as the database name.
  if (gDBName.empty() && gCnn->Motor() == "SQLite")
    gDBName = ItemCadena(gConnString, "Data Source");
  if (!ValidaAdmin) {
    gEsAdmin = true;
  } else if (!Utilidades::Trim(gDBName).empty() && ExisteTablaDB("TA_USUARIOS")) {
    Valor admin(DatosTabla("ta_usuarios", gUsuario, "Administrador", "nombre"));
    gEsAdmin = admin.Numero() == 1;
  }
  return true;
}

std::string DB_Dll::CadenaAcceso(const std::string& anterior) const {
  // A complete ODBC string the operator gave keeps its driver and items; the dialog's values
  // replace its own.
  bool odbc = odbc::EsCadenaOdbc(anterior) && ItemCadena(anterior, "Provider").empty();
  if (odbc && gServidor.find('#') == std::string::npos)
    return odbc::ConDatos(anterior, {gServidor, gDBName, gUsuario, gUserPassWord, ""});
  // Values holding ";" or braces go between braces, so none can add or change an item.
  const auto v = [](const std::string& s) { return odbc::ValorItem(s); };
  // The "#" marker picks the Oracle form, which uses the database name as its Data Source and
  // ignores the server. Example: server S, base B, user U and password P give "PROVIDER=" +
  // pSQLOLEDB + ";Server=S;Database =B;UId=U;Pwd=P;" followed by gExtended.
  return gServidor.find('#') != std::string::npos
             ? "Provider=OraOLEDB.Oracle.1;Data Source=" + v(gDBName) + ";User Id=" + v(gUsuario) +
                   ";Password=" + v(gUserPassWord) + ";"
             : std::string("PROVIDER=") + pSQLOLEDB + ";Server=" + v(gServidor) +
                   ";Database =" + v(gDBName) + ";UId=" + v(gUsuario) + ";Pwd=" + v(gUserPassWord) +
                   ";" + gExtended;
}

DatosAcceso DB_Dll::DatosCadena(const std::string& ConnString) {
  odbc::DatosServidor d = odbc::DatosDeCadena(ConnString);
  // A connection string never selects the Oracle platform here: plataforma is always 0.
  return DatosAcceso{d.servidor, d.base, d.usuario, d.password, 0};
}

bool DB_Dll::OpenLocalADODB(const std::string& ConnString, const std::string& CadenaID,
                            const std::string& CadenaPWD) {
  std::string cadena = ConnString;
  if (cadena.empty())
    cadena = odbc::CadenaLocal(gProveedor, gDBName, CadenaID, gUsuario, CadenaPWD, gUserPassWord,
                               gExtended);
  ErrorDB error;
  erroresApertura_.clear();
  // Opened into a local first, so a failed open leaves the current connection and its string as
  // they were.
  auto cnn = AbreConexion(cadena, gUsuario, error);
  if (!cnn) {
    erroresApertura_ = {error};
    Operador_().Botones(std::to_string(error.numero) + "  " + error.descripcion, "",
                        kEstiloCritico);
    return false;
  }
  gCnn = std::move(cnn);
  gConnString = cadena;
  gOpenFlag = true;
  return true;
}

void DB_Dll::Cierra() {
  gCnn.reset();
  gOpenFlag = false;
}

// Before any connection is open, the errors of the last failed open are returned instead.
const ListaErrores& DB_Dll::Errores() const { return gCnn ? gCnn->Errores() : erroresApertura_; }

void DB_Dll::LimpiaErrores() {
  erroresApertura_.clear();
  if (gCnn) gCnn->Errores().clear();
}

void DB_Dll::EjecutaConsultaSQL(std::string SentenciaSQL) {
  int64_t filas = 0;
  EjecutaConsultaSQL(SentenciaSQL, filas);
}

void DB_Dll::EjecutaConsultaSQL(std::string& SentenciaSQL, int64_t& RecordsAffected) {
  RecordsAffected = 0;
  // Only a text with both DROP and CREATE, and without DELETE or an @ADMIN_ marker, goes through
  // synonym rewriting. Any other text just loses its "@Admin_" markers, letter case ignored:
  // "delete from @admin_T" becomes "delete from T". The caller's string receives the rewritten
  // text.
  bool sinonimos =
      ContieneSinCaso(SentenciaSQL, "DROP") && ContieneSinCaso(SentenciaSQL, "CREATE") &&
      !ContieneSinCaso(SentenciaSQL, "DELETE") && !ContieneSinCaso(SentenciaSQL, "@ADMIN_");
  SentenciaSQL =
      sinonimos ? SS_TSinonimos(SentenciaSQL) : ReemplazaSinCaso(SentenciaSQL, "@Admin_", "");
  // BEGIN, COMMIT and ROLLBACK TRANSACTION all contain "TRANS", as does any text naming something
  // that contains it. Failures of such texts are never shown to the operator.
  bool transaccion = ContieneSinCaso(SentenciaSQL, "TRANS");
  if (!gCnn) {
    if (!transaccion)
      Operador_().Botones(SinConexion().descripcion, "Aviso al operador!!!", kEstiloCritico);
    return;
  }
  auto t0 = std::chrono::steady_clock::now();
  if (ContieneSinCaso(gCnn->CadenaConexion(), "ORACLE"))
    oracle::EjecutaOracle(
        *gCnn, SentenciaSQL, [this](const std::string& s) { return ORACLE_Dicc(s); },
        RecordsAffected);
  else
    gCnn->Ejecuta(SentenciaSQL, RecordsAffected);
  if (traza_)
    traza_->Sentencia(SentenciaSQL, MsDesde(t0), RecordsAffected, PrimerError(gCnn.get()));
  // A text too long for its column fails silently for the operator, but the failure stays in
  // the error list so the caller rejects the record instead of counting it as written.
  const ListaErrores& errores = gCnn->Errores();
  if (errores.empty() || transaccion || NoSeMuestra(errores.front())) return;
  Operador_().Botones(errores.front().descripcion, "Aviso al operador!!!", kEstiloCritico);
}

void DB_Dll::AbrirRecordset(std::string& SentenciaSQL, Recordset& Lrcs, int CursorType,
                            int LockType, int /*Options*/, bool ConvOracle) {
  // Closed first, so a failed open leaves Lrcs closed rather than holding its old rows.
  CierraRecordset(Lrcs);
  SentenciaSQL = SS_TSinonimos(SentenciaSQL);
  std::string motor;
  if (gCnn && ContieneSinCaso(gCnn->CadenaConexion(), "ORACLE") && ConvOracle)
    motor = ORACLE_Dicc(SentenciaSQL);
  for (;;) {
    std::unique_ptr<RecordsetImpl> impl = AbreEnConexion(SentenciaSQL, CursorType, LockType, motor);
    if (impl) {
      Lrcs = Recordset(std::move(impl));
      return;
    }
    ErrorDB e = gCnn && !gCnn->Errores().empty() ? gCnn->Errores().front() : SinConexion();
    // Repeats for as long as the operator chooses to retry.
    if (Operador_().MuestraError(e, "AbrirRecordset") != kReintentar) return;
  }
}

std::unique_ptr<RecordsetImpl> DB_Dll::AbreEnConexion(const std::string& sql, int CursorType,
                                                      int LockType, const std::string& motor) {
  if (!gCnn) return nullptr;
  auto t0 = std::chrono::steady_clock::now();
  auto impl = gCnn->Abre(motor.empty() ? sql : motor, CursorType, LockType);
  // Rows are recorded as -1 for an open, which affects no rows.
  if (traza_) traza_->Sentencia(sql, MsDesde(t0), -1, impl ? nullptr : PrimerError(gCnn.get()));
  return impl;
}

std::unique_ptr<Sentencia> DB_Dll::Prepara(const std::string& sql, std::optional<ErrorDB>& error) {
  if (!gCnn) {
    error = SinConexion();
    return nullptr;
  }
  auto s = gCnn->Prepara(sql, error);
  if (!traza_) return s;
  std::string dialecto(gCnn->DialectoPropio());
  if (error) traza_->Sentencia(sql, 0, 0, &*error, dialecto);
  // With a trace, the statement is returned wrapped, along with the engine's dialect for its
  // records.
  return traza_->Envuelve(std::move(s), sql, dialecto);
}

void DB_Dll::AsignaTraza(std::shared_ptr<Traza> traza) { traza_ = std::move(traza); }

void DB_Dll::CierraRecordset(Recordset& LrcsTemp) {
  if (LrcsTemp.Abierto()) LrcsTemp.Cierra();
}

DB_Dll::Lote::Lote(DB_Dll& db) : cnn_(db.gCnn) {
  // Begins a write group for this object's lifetime; the destructor ends it, and nested groups
  // count.
  if (cnn_) cnn_->ComienzaLote();
}

DB_Dll::Lote::~Lote() {
  if (cnn_) cnn_->TerminaLote();
}

DB_Dll::Unidad::Unidad(DB_Dll& db) : cnn_(db.gCnn) {
  if (!cnn_) return;
  // Cleared first so that the error taken on failure comes from this begin, not from an earlier
  // operation.
  cnn_->Errores().clear();
  abierta_ = cnn_->ComienzaUnidad();
  if (!abierta_) error_ = cnn_->Errores().empty() ? SinConexion() : cnn_->Errores().front();
}

// Without a call to Confirma, leaving scope rolls the unit back.
DB_Dll::Unidad::~Unidad() { Deshace(); }

std::optional<ErrorDB> DB_Dll::Unidad::Confirma() {
  // After a failed begin, every call returns the begin's error. abierta_ is cleared before
  // committing so the destructor does not roll back a unit that was already confirmed.
  if (!abierta_) return error_;
  abierta_ = false;
  return cnn_->ConfirmaUnidad();
}

void DB_Dll::Unidad::Deshace() {
  if (!abierta_) return;
  // Cleared first so that a second Deshace, or the destructor afterwards, does nothing.
  abierta_ = false;
  cnn_->DeshaceUnidad();
}

}  // namespace orba
