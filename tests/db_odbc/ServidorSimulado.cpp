/*
 * Wraps the ODBC calls made to the SQLite driver so the backend believes it is talking to SQL
 * Server. It reports the server's name, translates SAVE TRANSACTION, named ROLLBACK TRANSACTION
 * and UPDATE TOP (1) for SQLite, and answers SET statements and @@TRANCOUNT itself. Every
 * statement, call count and parameter binding is recorded for the tests to inspect. Faults are
 * injected on demand: a cut link, a failure on the n-th execution (optionally rolling back the
 * whole transaction), trigger row counts sent ahead as extra results, NOCOUNT, SQL_NO_DATA when
 * nothing changed, and array sizes forced to 1. Two maps per handle, diags_ and cuentas_, replace
 * the driver's diagnostics and row counts until the next execution clears them.
 */
#include "ServidorSimulado.h"

#include <algorithm>
#include <cstring>
#include <regex>

#include "db/DialectoSQLite.h"
#include "db/odbc/Ancho.h"
#include "util/Texto.h"
#include "util/Utilidades.h"

namespace orba::prueba {
namespace {

// With SQL_NTS the length is counted up to the terminating zero; otherwise n is taken as a count
// of wide characters.
std::string Texto(const SQLWCHAR* t, SQLINTEGER n) {
  size_t largo = 0;
  if (n == SQL_NTS) {
    while (t[largo]) ++largo;
  } else {
    largo = static_cast<size_t>(n);
  }
  return odbc::Utf8(t, largo);
}

// Copies `texto` into a wide buffer of `bytes` bytes.
void Copia(const std::string& texto, SQLWCHAR* destino, size_t bytes, SQLSMALLINT* largo) {
  odbc::TextoAncho t = odbc::Ancho(texto);
  // cabe counts wide characters. One is kept for the terminator, so a 6-character buffer holds at
  // most 5 characters.
  size_t cabe = bytes / sizeof(SQLWCHAR);
  if (cabe == 0) return;
  size_t n = std::min(t.size(), cabe - 1);
  std::copy_n(t.data(), n, destino);
  destino[n] = 0;
  // The full length in bytes is reported even when the copy was cut short, so a caller can see the
  // truncation.
  if (largo) *largo = static_cast<SQLSMALLINT>(t.size() * sizeof(SQLWCHAR));
}

// Every call made after the link is cut answers with this diagnostic.
const Diagnostico kEnlaceCaido{"08S01", 20004, "Communication link failure"};

}  // namespace

// Executions through Corre are counted down from n. With n = 3, the first two run normally and the
// third fails, once.
void ServidorSimulado::FallaEjecucion(int n, Diagnostico d, bool revierte) {
  cuentaFalla_ = n;
  falla_ = std::move(d);
  revierte_ = revierte;
}

namespace {

int Contiene(const std::vector<std::string>& textos, const std::string& texto) {
  return static_cast<int>(std::count_if(textos.begin(), textos.end(),
                                        [&](const auto& s) { return ContieneSinCaso(s, texto); }));
}

}  // namespace

// Counts statements sent, whether prepared or direct, while Ejecuciones counts each execution, so
// a statement prepared once and run twice counts once here and twice there.
int ServidorSimulado::Cuenta(const std::string& texto) const { return Contiene(sentencias, texto); }

int ServidorSimulado::Ejecuciones(const std::string& texto) const {
  return Contiene(ejecutadas, texto);
}

SQLRETURN ServidorSimulado::GetInfoW(SQLHDBC c, SQLUSMALLINT info, SQLPOINTER v, SQLSMALLINT n,
                                     SQLSMALLINT* largo) {
  // Only the server's name is answered here; everything else comes from the driver. n is the
  // buffer size in bytes.
  if (info != SQL_DBMS_NAME) return ApiOdbc::GetInfoW(c, info, v, n, largo);
  Copia("Microsoft SQL Server", static_cast<SQLWCHAR*>(v), static_cast<size_t>(n), largo);
  return SQL_SUCCESS;
}

void ServidorSimulado::RealAutocommit(bool activo) {
  SQLULEN v = activo ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
  SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(v), 0);
}

SQLRETURN ServidorSimulado::SetConnectAttr(SQLHDBC c, SQLINTEGER a, SQLPOINTER v, SQLINTEGER n) {
  // The connection handle is kept so Corre can roll it back later.
  dbc_ = c;
  if (a != SQL_ATTR_AUTOCOMMIT) return ApiOdbc::SetConnectAttr(c, a, v, n);
  ++llamadas["Autocommit"];
  if (cortada_) return Falla(c, kEnlaceCaido);
  autocommit_ = reinterpret_cast<SQLULEN>(v) == SQL_AUTOCOMMIT_ON;
  // trancount_ follows the mode: with autocommit off, one transaction is taken to be open, and the
  // @@TRANCOUNT answer in Corre reports it.
  trancount_ = autocommit_ ? 0 : 1;
  return ApiOdbc::SetConnectAttr(c, a, v, n);
}

SQLRETURN ServidorSimulado::SetStmtAttr(SQLHSTMT s, SQLINTEGER a, SQLPOINTER v, SQLINTEGER n) {
  // Every parameter-array size is replaced by 1, so the driver runs only the first set of values
  // in an array.
  if (arregloSoloPrimera && a == SQL_ATTR_PARAMSET_SIZE) v = reinterpret_cast<SQLPOINTER>(1);
  return ApiOdbc::SetStmtAttr(s, a, v, n);
}

SQLRETURN ServidorSimulado::EndTran(SQLSMALLINT t, SQLHANDLE h, SQLSMALLINT tipo) {
  ++llamadas[tipo == SQL_COMMIT ? "Commit" : "Rollback"];
  if (cortada_) return Falla(h, kEnlaceCaido);
  // "IF @@TRANCOUNT > 0 COMMIT BEGIN TRANSACTION": nothing to end after a server rollback.
  SQLRETURN rc = ApiOdbc::EndTran(t, h, tipo);
  // In manual mode a new transaction counts as open right after the commit or rollback, as
  // trancount 1.
  if (!autocommit_) {
    RealAutocommit(false);
    trancount_ = 1;
  }
  return rc;
}

SQLRETURN ServidorSimulado::Falla(SQLHANDLE h, Diagnostico d) {
  // The diagnostic replaces any earlier one on that handle and is the only record GetDiagRecW
  // gives for it.
  diags_[h] = {std::move(d)};
  return SQL_ERROR;
}

// Any statement that starts with SET is answered by the simulator and never reaches SQLite; only
// the NOCOUNT setting is tracked.
bool ServidorSimulado::Sesion(const std::string& sql) {
  std::string t = MayusculasAscii(Utilidades::Trim(sql));
  if (t.rfind("SET ", 0) != 0) return false;
  if (t.find("NOCOUNT OFF") != std::string::npos) nocount = false;
  if (t.find("NOCOUNT ON") != std::string::npos) nocount = true;
  return true;
}

std::string ServidorSimulado::ParaSQLite(const std::string& sql) const {
  static const std::regex kTop(R"(^\s*UPDATE\s+TOP\s*\(1\)\s+(\S+)\s+SET\s+(.*?)\s+WHERE\s+(.*)$)",
                               std::regex::icase);
  static const std::regex kSalva(R"(^\s*SAVE\s+TRANSACTION\s+(\w+)\s*$)", std::regex::icase);
  static const std::regex kVuelve(R"(^\s*ROLLBACK\s+TRANSACTION\s+(\w+)\s*$)", std::regex::icase);
  std::smatch m;
  if (std::regex_match(sql, m, kSalva)) return "SAVEPOINT " + m[1].str();
  if (std::regex_match(sql, m, kVuelve)) return "ROLLBACK TO " + m[1].str();
  // UPDATE TOP (1) T SET a = 1 WHERE b = 2 becomes UPDATE T SET a = 1 WHERE rowid = (SELECT rowid
  // FROM T WHERE b = 2 LIMIT 1).
  if (std::regex_match(sql, m, kTop))
    return "UPDATE " + m[1].str() + " SET " + m[2].str() + " WHERE rowid = (SELECT rowid FROM " +
           m[1].str() + " WHERE " + m[3].str() + " LIMIT 1)";
  return TraduceSQLite(sql, nullptr);
}

SQLRETURN ServidorSimulado::Corre(SQLHSTMT s, const std::string& sql, bool directa) {
  ejecutadas.push_back(sql);
  // Diagnostics and queued counts left by the previous execution are cleared before anything can
  // fail.
  diags_.erase(s);
  cuentas_.erase(s);
  if (cortada_) return Falla(s, kEnlaceCaido);
  auto narrow = [&](std::string t) {
    return ApiOdbc::ExecDirect(s, reinterpret_cast<SQLCHAR*>(t.data()), SQL_NTS);
  };
  // An empty select lets a SET succeed with no rows while leaving the database untouched.
  if (Sesion(sql)) return narrow("SELECT 1 WHERE 0");
  if (ContieneSinCaso(sql, "@@TRANCOUNT")) return narrow("SELECT " + std::to_string(trancount_));
  // The countdown only runs while it is positive, so the failure fires exactly once, when it
  // reaches zero.
  if (cuentaFalla_ > 0 && --cuentaFalla_ == 0) {
    if (revierte_) {
      // With revierte, the driver's transaction is rolled back and autocommit returns, as when the
      // server gives up a deadlock victim. Later @@TRANCOUNT queries then see nothing open.
      SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
      RealAutocommit(true);
      trancount_ = 0;
    }
    return Falla(s, falla_);
  }
  // A direct statement is translated here, while a prepared one was already translated in
  // PrepareW.
  return Resultados(s, directa ? narrow(ParaSQLite(sql)) : ApiOdbc::Execute(s));
}

// The results a server would give for the statement just run.
SQLRETURN ServidorSimulado::Resultados(SQLHSTMT s, SQLRETURN rc) {
  SQLLEN filas = -1;
  // Only a successful statement with a known count gets simulated results.
  if (!SQL_SUCCEEDED(rc) || !SQL_SUCCEEDED(ApiOdbc::RowCount(s, &filas)) || filas < 0) return rc;
  if (filasDisparador) {
    // The trigger's count is queued ahead of the statement's own. With filasDisparador 5 and an
    // insert of 1 the queue is {5, 1}: RowCount first says 5, and MoreResults moves on to 1. The
    // setting is cleared after one use.
    cuentas_[s] = {*filasDisparador, filas};
    filasDisparador.reset();
  }
  return filas == 0 && sinDatosSiNoCambia ? SQL_NO_DATA : rc;
}

SQLRETURN ServidorSimulado::ExecDirectW(SQLHSTMT s, SQLWCHAR* texto, SQLINTEGER n) {
  ++llamadas["ExecDirect"];
  sentencias.push_back(Texto(texto, n));
  return Corre(s, sentencias.back(), true);
}

SQLRETURN ServidorSimulado::PrepareW(SQLHSTMT s, SQLWCHAR* texto, SQLINTEGER n) {
  ++llamadas["Prepare"];
  std::string sql = Texto(texto, n);
  sentencias.push_back(sql);
  // The original text is kept per handle for Execute and for the binding record.
  preparadas_[s] = sql;
  std::string t = ParaSQLite(sql);
  return ApiOdbc::Prepare(s, reinterpret_cast<SQLCHAR*>(t.data()), SQL_NTS);
}

SQLRETURN ServidorSimulado::Execute(SQLHSTMT s) {
  ++llamadas["Execute"];
  return Corre(s, preparadas_[s], false);
}

SQLRETURN ServidorSimulado::BindParameter(SQLHSTMT s, SQLUSMALLINT i, SQLSMALLINT tipoC,
                                          SQLSMALLINT tipoSql, SQLULEN tamano, SQLSMALLINT escala,
                                          SQLPOINTER p, SQLLEN largo, SQLLEN* indicador) {
  ++llamadas["BindParameter"];
  // Bindings are keyed by the original statement text and the parameter number, so binding again
  // overwrites the entry.
  vinculos[preparadas_[s]][i] = {tipoC, tipoSql, tamano};
  return ApiOdbc::BindParameter(s, i, tipoC, tipoSql, tamano, escala, p, largo, indicador);
}

SQLRETURN ServidorSimulado::MoreResults(SQLHSTMT s) {
  // A safety stop for the test itself: the backend must have stopped long before.
  if (++llamadas["MoreResults"] > 200) return SQL_NO_DATA;
  if (cortada_) {
    // After a cut, each call adds another diagnostic instead of replacing the ones already there.
    diags_[s].push_back({"HY000", 0, "Communication link failure"});
    return SQL_ERROR;
  }
  diags_.erase(s);
  auto it = cuentas_.find(s);
  if (it == cuentas_.end()) return ApiOdbc::MoreResults(s);
  // The front count is dropped. If another remains, it is reported as one more result; after the
  // last, the driver is asked.
  it->second.erase(it->second.begin());
  if (!it->second.empty()) return SQL_SUCCESS;
  cuentas_.erase(it);
  return ApiOdbc::MoreResults(s);
}

SQLRETURN ServidorSimulado::RowCount(SQLHSTMT s, SQLLEN* filas) {
  auto it = cuentas_.find(s);
  SQLRETURN rc = it == cuentas_.end() ? ApiOdbc::RowCount(s, filas) : SQL_SUCCESS;
  if (it != cuentas_.end()) *filas = it->second.front();
  // With NOCOUNT on, every successful count is hidden as -1.
  if (nocount && SQL_SUCCEEDED(rc)) *filas = -1;
  return rc;
}

SQLRETURN ServidorSimulado::GetDiagRecW(SQLSMALLINT t, SQLHANDLE h, SQLSMALLINT i, SQLWCHAR* estado,
                                        SQLINTEGER* nativo, SQLWCHAR* texto, SQLSMALLINT n,
                                        SQLSMALLINT* largo) {
  auto it = diags_.find(h);
  if (it == diags_.end()) return ApiOdbc::GetDiagRecW(t, h, i, estado, nativo, texto, n, largo);
  // Records are numbered from 1; a number out of range gives SQL_NO_DATA.
  if (i < 1 || static_cast<size_t>(i) > it->second.size()) return SQL_NO_DATA;
  const Diagnostico& d = it->second[static_cast<size_t>(i - 1)];
  // Room for the 5 characters of a SQL state plus its terminator.
  Copia(d.estado, estado, 6 * sizeof(SQLWCHAR), nullptr);
  *nativo = static_cast<SQLINTEGER>(d.nativo);
  Copia(d.texto, texto, static_cast<size_t>(n) * sizeof(SQLWCHAR), largo);
  // Copia reports bytes, while this length is in characters, so it is divided by the width of one
  // character.
  if (largo) *largo = static_cast<SQLSMALLINT>(*largo / sizeof(SQLWCHAR));
  return SQL_SUCCESS;
}

void BaseServidor::SetUp() {
  // The guard is set up before the base opens its connection, so that connection already goes
  // through sim and the statements sent at connect are counted there.
  guarda_.emplace(sim);
  BaseOdbc::SetUp();
}

}  // namespace orba::prueba
