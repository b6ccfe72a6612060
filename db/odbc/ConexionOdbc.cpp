// Connection, statements and transactions of the ODBC backend.
#include "db/odbc/ConexionOdbc.h"

#include "db/RecordsetImpl.h"
#include "db/Texto.h"
#include "db/odbc/CadenaOdbc.h"
#include "db/odbc/DiagnosticoOdbc.h"
#include "db/odbc/LecturaOdbc.h"

namespace orba::odbc {
namespace {

std::string InfoTexto(SQLHDBC dbc, SQLUSMALLINT info) {
  SQLWCHAR texto[256] = {};
  SQLSMALLINT largo = 0;
  if (!SQL_SUCCEEDED(SQLGetInfoW(dbc, info, texto, sizeof texto, &largo))) return {};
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

bool Exito(SQLRETURN rc) { return SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA; }

}  // namespace

std::shared_ptr<ConexionOdbc> ConexionOdbc::Abre(const std::string& cadenaOdbc, ErrorDB& error) {
  std::shared_ptr<ConexionOdbc> c(new ConexionOdbc());
  c->env_ = Manejador(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
  SQLSetEnvAttr(c->env_.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3),
                0);
  c->dbc_ = Manejador(SQL_HANDLE_DBC, c->env_.get());
  TextoAncho cadena = Ancho(cadenaOdbc);
  SQLRETURN rc = SQLDriverConnectW(c->dbc_.get(), nullptr, cadena.data(), SQL_NTS, nullptr, 0,
                                   nullptr, SQL_DRIVER_NOPROMPT);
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
  if (c->dialecto_ == Dialecto::SqlServer) {
    int64_t n = 0;
    c->EjecutaUna("SET DATEFORMAT dmy", n);
    c->errores_.clear();
  }
  return c;
}

ConexionOdbc::~ConexionOdbc() {
  CierraGrupo();
  if (explicita_) Termina(false);
  if (dbc_) SQLDisconnect(dbc_.get());
}

void ConexionOdbc::Anota(SQLSMALLINT tipo, SQLHANDLE h) { AnotaDiagnosticos(tipo, h, errores_); }

Manejador ConexionOdbc::NuevaSentencia() {
  Manejador s(SQL_HANDLE_STMT, dbc_.get());
  if (s && segundos_ > 0)
    SQLSetStmtAttr(s.get(), SQL_ATTR_QUERY_TIMEOUT,
                   reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(segundos_)), 0);
  return s;
}

void ConexionOdbc::Opciones(int segundos, int aislamiento) {
  segundos_ = segundos;
  SQLSetConnectAttr(dbc_.get(), SQL_ATTR_TXN_ISOLATION,
                    reinterpret_cast<SQLPOINTER>(Aislamiento(aislamiento)), 0);
}

bool ConexionOdbc::BaseActual(const std::string& base) {
  if (dialecto_ != Dialecto::SqlServer || base.empty()) return true;
  TextoAncho b = Ancho(base);
  SQLRETURN rc = SQLSetConnectAttrW(dbc_.get(), SQL_ATTR_CURRENT_CATALOG, b.data(),
                                    static_cast<SQLINTEGER>(b.size() * sizeof(SQLWCHAR)));
  if (!SQL_SUCCEEDED(rc)) Anota(SQL_HANDLE_DBC, dbc_.get());
  return SQL_SUCCEEDED(rc);
}

SQLRETURN ConexionOdbc::EjecutaDirecto(SQLHSTMT s, const std::string& sql) const {
  if (dialecto_ == Dialecto::SQLite) {
    std::string t = sql;
    return SQLExecDirect(s, reinterpret_cast<SQLCHAR*>(t.data()), SQL_NTS);
  }
  TextoAncho texto = Ancho(sql);
  return SQLExecDirectW(s, texto.data(), SQL_NTS);
}

SQLRETURN ConexionOdbc::PreparaTexto(SQLHSTMT s, const std::string& sql) const {
  if (dialecto_ == Dialecto::SQLite) {
    std::string t = sql;
    return SQLPrepare(s, reinterpret_cast<SQLCHAR*>(t.data()), SQL_NTS);
  }
  TextoAncho texto = Ancho(sql);
  return SQLPrepareW(s, texto.data(), SQL_NTS);
}

std::string ConexionOdbc::Traduce(const std::string& sentencia) const {
  return dialecto_ == Dialecto::SQLite ? TraduceSQLite(sentencia, this) : sentencia;
}

bool ConexionOdbc::Ejecuta(const std::string& sql, int64_t& afectadas) {
  errores_.clear();
  afectadas = 0;
  if (dialecto_ == Dialecto::SQLite) return EjecutaLoteSQLite(sql, afectadas);
  // A batch that handles its own transaction ends the pending write group first.
  if (ContieneSinCaso(sql, "TRANS")) {
    CierraGrupo();
  } else {
    AntesDeEscribir();
  }
  return EjecutaUna(sql, afectadas);
}

bool ConexionOdbc::EjecutaLoteSQLite(const std::string& sql, int64_t& afectadas) {
  bool ok = true;
  for (const std::string& s : DivideLote(sql)) {
    Control c = ClasificaControl(s);
    if (c == Control::Omitir) continue;
    if (c == Control::Ninguno) {
      AntesDeEscribir();
      ok = EjecutaUna(Traduce(s), afectadas) && ok;
    } else {
      ok = (c == Control::Comienza   ? ComienzaTransaccion()
            : c == Control::Confirma ? ConfirmaTransaccion()
                                     : DeshaceTransaccion()) &&
           ok;
    }
  }
  return ok;
}

// Runs a text on a new statement handle; every result's row count is added up.
bool ConexionOdbc::EjecutaUna(const std::string& sentencia, int64_t& afectadas) {
  Manejador s = NuevaSentencia();
  SQLRETURN rc = EjecutaDirecto(s.get(), sentencia);
  bool ok = Exito(rc);
  while (rc != SQL_NO_DATA && rc != SQL_INVALID_HANDLE) {
    if (rc == SQL_ERROR || rc == SQL_SUCCESS_WITH_INFO) Anota(SQL_HANDLE_STMT, s.get());
    ok = ok && rc != SQL_ERROR;
    SQLLEN filas = 0;
    if (SQL_SUCCEEDED(rc) && SQL_SUCCEEDED(SQLRowCount(s.get(), &filas)) && filas > 0)
      afectadas += filas;
    rc = SQLMoreResults(s.get());
  }
  if (ContieneSinCaso(sentencia, "CREATE") || ContieneSinCaso(sentencia, "ALTER") ||
      ContieneSinCaso(sentencia, "DROP"))
    fechas_.clear();
  return ok;
}

bool ConexionOdbc::Autocommit(bool activo) {
  SQLRETURN rc = SQLSetConnectAttr(dbc_.get(), SQL_ATTR_AUTOCOMMIT,
                                   reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(
                                       activo ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF)),
                                   0);
  if (!SQL_SUCCEEDED(rc)) Anota(SQL_HANDLE_DBC, dbc_.get());
  return SQL_SUCCEEDED(rc);
}

bool ConexionOdbc::Termina(bool confirma) {
  SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc_.get(), confirma ? SQL_COMMIT : SQL_ROLLBACK);
  if (!SQL_SUCCEEDED(rc)) Anota(SQL_HANDLE_DBC, dbc_.get());
  return Autocommit(true) && SQL_SUCCEEDED(rc);
}

bool ConexionOdbc::ComienzaTransaccion() {
  if (explicita_) return true;
  CierraGrupo();
  explicita_ = Autocommit(false);
  return explicita_;
}

bool ConexionOdbc::ConfirmaTransaccion() {
  if (!explicita_) {
    errores_.push_back(ErrorPropio(kErrGeneral, "25000",
                                   "La solicitud COMMIT TRANSACTION no tiene la correspondiente "
                                   "BEGIN TRANSACTION."));
    return false;
  }
  explicita_ = false;
  return Termina(true);
}

bool ConexionOdbc::DeshaceTransaccion() {
  if (!explicita_) {
    errores_.push_back(ErrorPropio(kErrGeneral, "25000",
                                   "La solicitud ROLLBACK TRANSACTION no tiene la "
                                   "correspondiente BEGIN TRANSACTION."));
    return false;
  }
  explicita_ = false;
  return Termina(false);
}

void ConexionOdbc::ComienzaLote() { ++lote_; }

void ConexionOdbc::TerminaLote() {
  if (lote_ > 0 && --lote_ == 0) CierraGrupo();
}

void ConexionOdbc::AntesDeEscribir() {
  if (lote_ == 0 || explicita_ || grupo_) return;
  grupo_ = Autocommit(false);
}

void ConexionOdbc::CierraGrupo() {
  if (!grupo_) return;
  grupo_ = false;
  Termina(true);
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
  errores_.clear();
  return AbreRecordset(shared_from_this(), Traduce(sql), cursor, bloqueo, errores_);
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
