// Connection, statements and transactions of the ODBC backend.
#include "db/odbc/ConexionOdbc.h"

#include "db/RecordsetImpl.h"
#include "db/odbc/CadenaOdbc.h"
#include "db/odbc/DiagnosticoOdbc.h"
#include "db/odbc/LecturaOdbc.h"
#include "db/odbc/ResultadosOdbc.h"
#include "util/Texto.h"

namespace orba::odbc {
namespace {

std::string InfoTexto(SQLHDBC dbc, SQLUSMALLINT info) {
  SQLWCHAR texto[256] = {};
  SQLSMALLINT largo = 0;
  if (!SQL_SUCCEEDED(Api().GetInfoW(dbc, info, texto, sizeof texto, &largo))) return {};
  return Utf8(texto, std::min<size_t>(largo / sizeof(SQLWCHAR), 255));
}

SQLULEN Aislamiento(int nivel) {
  switch (nivel) {
    case 256:
      return SQL_TXN_READ_UNCOMMITTED;
    case 65536:
      return SQL_TXN_REPEATABLE_READ;
    case 1048576:
      return SQL_TXN_SERIALIZABLE;
    default:
      return SQL_TXN_READ_COMMITTED;
  }
}

// The server's session as this backend relies on it, whatever the login's user options say:
// a failed statement does not roll the whole transaction back (the group decides), every
// statement reports its row count (an update's count decides whether the keyed writer inserts),
// and dates read day/month/year as the system writes them.
constexpr const char* kSesion = "SET XACT_ABORT OFF SET NOCOUNT OFF SET DATEFORMAT dmy";

}  // namespace

std::shared_ptr<ConexionOdbc> ConexionOdbc::Abre(const std::string& cadenaOdbc, ErrorDB& error) {
  std::shared_ptr<ConexionOdbc> c(new ConexionOdbc());
  c->env_ = Manejador(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
  Api().SetEnvAttr(c->env_.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3),
                   0);
  c->dbc_ = Manejador(SQL_HANDLE_DBC, c->env_.get());
  TextoAncho cadena = Ancho(cadenaOdbc);
  SQLRETURN rc = Api().DriverConnectW(c->dbc_.get(), cadena.data(), SQL_NTS);
  if (!SQL_SUCCEEDED(rc)) {
    ListaErrores lista;
    AnotaDiagnosticos(SQL_HANDLE_DBC, c->dbc_.get(), lista);
    if (lista.empty()) AnotaDiagnosticos(SQL_HANDLE_DBC, c->dbc_.get(), lista, true);
    error = lista.empty() ? ErrorPropio(kErrGeneral, "08001", "No se pudo conectar por ODBC")
                          : lista.front();
    return nullptr;
  }
  c->cadena_ = OcultaClave(cadenaOdbc);
  std::string dbms = InfoTexto(c->dbc_.get(), SQL_DBMS_NAME);
  if (ContieneSinCaso(dbms, "SQL Server")) c->dialecto_ = Dialecto::SqlServer;
  if (ContieneSinCaso(dbms, "SQLite")) c->dialecto_ = Dialecto::SQLite;
  if (c->dialecto_ == Dialecto::SqlServer && !c->FijaSesion()) {
    error = c->errores_.front();
    return nullptr;
  }
  c->DetectaModo(InfoTexto(c->dbc_.get(), SQL_DRIVER_NAME));
  return c;
}

ConexionOdbc::~ConexionOdbc() {
  CierraGrupo();
  if (explicita_ > 0 || !unidad_.empty()) Termina(false);
  if (dbc_) Api().Disconnect(dbc_.get());
}

void ConexionOdbc::Anota(SQLSMALLINT tipo, SQLHANDLE h) { AnotaDiagnosticos(tipo, h, errores_); }

Manejador ConexionOdbc::NuevaSentencia() {
  EnviaFilas();  // every statement comes after the rows kept
  Manejador s(SQL_HANDLE_STMT, dbc_.get());
  if (s && segundos_ > 0)
    Api().SetStmtAttr(s.get(), SQL_ATTR_QUERY_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(segundos_)), 0);
  return s;
}

void ConexionOdbc::Opciones(int segundos, int aislamiento) {
  segundos_ = segundos;
  Api().SetConnectAttr(dbc_.get(), SQL_ATTR_TXN_ISOLATION,
                       reinterpret_cast<SQLPOINTER>(Aislamiento(aislamiento)), 0);
}

bool ConexionOdbc::BaseActual(const std::string& base) {
  if (dialecto_ != Dialecto::SqlServer || base.empty()) return true;
  TextoAncho b = Ancho(base);
  SQLRETURN rc = Api().SetConnectAttrW(dbc_.get(), SQL_ATTR_CURRENT_CATALOG, b.data(),
                                       static_cast<SQLINTEGER>(b.size() * sizeof(SQLWCHAR)));
  if (!SQL_SUCCEEDED(rc)) Anota(SQL_HANDLE_DBC, dbc_.get());
  return SQL_SUCCEEDED(rc);
}

SQLRETURN ConexionOdbc::EjecutaDirecto(SQLHSTMT s, const std::string& sql) const {
  if (dialecto_ == Dialecto::SQLite) {
    std::string t = sql;
    return Api().ExecDirect(s, reinterpret_cast<SQLCHAR*>(t.data()), SQL_NTS);
  }
  TextoAncho texto = Ancho(sql);
  return Api().ExecDirectW(s, texto.data(), SQL_NTS);
}

SQLRETURN ConexionOdbc::PreparaTexto(SQLHSTMT s, const std::string& sql) const {
  if (dialecto_ == Dialecto::SQLite) {
    std::string t = sql;
    return Api().Prepare(s, reinterpret_cast<SQLCHAR*>(t.data()), SQL_NTS);
  }
  TextoAncho texto = Ancho(sql);
  return Api().PrepareW(s, texto.data(), SQL_NTS);
}

std::string ConexionOdbc::Traduce(const std::string& sentencia) const {
  return dialecto_ == Dialecto::SQLite ? TraduceSQLite(sentencia, this) : sentencia;
}

// The system's text is cut into its statements, each run on its own: its row count is then its
// own (a trigger's come as results of their own), and the words that open and close a
// transaction are carried out by this backend instead of reaching the server (see
// TransaccionOdbc.cpp). A failed statement does not stop the text, as on the server; a lost
// connection does.
bool ConexionOdbc::Ejecuta(const std::string& sql, int64_t& afectadas) {
  EnviaFilas();
  errores_.clear();
  afectadas = 0;
  bool ok = true;
  for (const std::string& s : DivideLote(sql)) {
    Control c = ClasificaControl(s);
    if (c == Control::Omitir) continue;
    if (c == Control::Ninguno) {
      AntesDeEscribir();
      OlvidaClaves(s);
      if (!EjecutaUna(Traduce(s), afectadas)) {
        ok = false;
        if (!errores_.empty()) TrasFallo(errores_.back());
      }
    } else {
      ok = (c == Control::Comienza   ? ComienzaTransaccion()
            : c == Control::Confirma ? ConfirmaTransaccion()
                                     : DeshaceTransaccion()) &&
           ok;
    }
    if (!errores_.empty() && SinRespuesta(errores_.back())) return false;
  }
  return ok;
}

bool ConexionOdbc::FijaSesion() {
  int64_t n = 0;
  return EjecutaUna(kSesion, n);
}

// Runs one statement on a new statement handle and adds its own row count.
bool ConexionOdbc::EjecutaUna(const std::string& sentencia, int64_t& afectadas) {
  Manejador s = NuevaSentencia();
  SQLLEN propia = -1;
  bool ok = LeeResultados(s.get(), EjecutaDirecto(s.get(), sentencia), errores_, propia);
  if (propia > 0) afectadas += propia;
  if (ContieneSinCaso(sentencia, "CREATE") || ContieneSinCaso(sentencia, "ALTER") ||
      ContieneSinCaso(sentencia, "DROP")) {
    fechas_.clear();
    tipos_.clear();
  }
  return ok;
}

std::unique_ptr<Sentencia> ConexionOdbc::Prepara(const std::string& sql,
                                                 std::optional<ErrorDB>& error) {
  return PreparaOdbc(*this, sql, error);
}

std::string ConexionOdbc::SqlActualizaPrimera(const std::string& tabla,
                                              const std::vector<std::string>& columnas,
                                              const std::vector<std::string>& claves) const {
  auto corchetes = [](const std::string& n) { return "[" + n + "]"; };
  std::string donde;
  for (size_t i = 0; i < claves.size(); ++i)
    donde += (i ? " AND " : " WHERE ") + corchetes(claves[i]) + "=?";
  std::string set;
  for (size_t i = 0; i < columnas.size(); ++i)
    set += (i ? "," : "") + corchetes(columnas[i]) + "=?";
  if (dialecto_ == Dialecto::SqlServer)
    return "UPDATE TOP (1) " + corchetes(tabla) + " SET " + set + donde;
  if (dialecto_ == Dialecto::SQLite)
    return "UPDATE " + corchetes(tabla) + " SET " + set + " WHERE rowid = (SELECT rowid FROM " +
           corchetes(tabla) + donde + " LIMIT 1)";
  return "UPDATE " + corchetes(tabla) + " SET " + set + donde;
}

std::unique_ptr<RecordsetImpl> ConexionOdbc::Abre(const std::string& sql, int cursor, int bloqueo) {
  EnviaFilas();
  errores_.clear();
  return AbreRecordset(shared_from_this(), Traduce(sql), cursor, bloqueo, errores_);
}

ClavesConocidas* ConexionOdbc::ClavesGuardadas(const std::string& tabla) {
  auto it = claves_.find(MayusculasAscii(tabla));
  return it == claves_.end() ? nullptr : &it->second;
}

void ConexionOdbc::ClavesGuardadas(const std::string& tabla, ClavesConocidas claves) {
  claves_[MayusculasAscii(tabla)] = std::move(claves);
}

void ConexionOdbc::OlvidaClaves(std::string_view sentencia) {
  for (auto it = claves_.begin(); it != claves_.end();) {
    // a synonym's keys also go with a statement that names its table
    std::string_view t = it->first;
    if (t.rfind("SS_", 0) == 0) t.remove_prefix(3);
    it = ContieneSinCaso(sentencia, t) ? claves_.erase(it) : std::next(it);
  }
}

void ConexionOdbc::CadenaVisible(const std::string& cadena) { cadena_ = OcultaClave(cadena); }

std::shared_ptr<Conexion> AbreOdbc(const std::string& cadena, ErrorDB& error) {
  std::optional<std::string> odbc = TraduceCadena(cadena);
  if (!odbc) {
    error = ErrorPropio(kErrGeneral, "IM002", "Proveedor desconocido para ODBC");
    return nullptr;
  }
  auto c = ConexionOdbc::Abre(*odbc, error);
  // The system's own form stays visible (it names the provider: "...Oracle...").
  if (c) c->CadenaVisible(cadena);
  return c;
}

}  // namespace orba::odbc
