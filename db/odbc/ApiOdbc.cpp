// The driver manager's calls, as they are; the ones that reach the server are counted.
#include "db/odbc/ApiOdbc.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace orba::odbc {
namespace {

// While an ApiInstalada lives, this pointer replaces the direct driver-manager calls for every
// caller of Api().
ApiOdbc* instalada = nullptr;

}  // namespace

ApiOdbc& Api() {
  // Never destroyed: connections held by other static objects close through it at exit.
  static ApiOdbc* directa = new ApiOdbc;
  return instalada ? *instalada : *directa;
}

// Each install saves the previous pointer and restores it on destruction, so nested installs
// unwind in reverse order.
ApiInstalada::ApiInstalada(ApiOdbc& api) : anterior_(instalada) { instalada = &api; }
ApiInstalada::~ApiInstalada() { instalada = anterior_; }

// The delay is read in milliseconds; for example, "2.5" gives 2.5 ms. A missing, unparsable
// (strtod gives 0) or non-positive value means no delay.
double ApiOdbc::LatenciaDelEntorno() {
  const char* v = std::getenv("ORBAMIG_ODBC_LATENCIA_MS");
  double ms = v ? std::strtod(v, nullptr) : 0;
  return ms > 0 ? ms : 0;
}

// The delay is waited out on the clock (a sleep of half a millisecond lasts much longer).
void ApiOdbc::Viaje() {
  // Every trip is counted, even when there is no delay; with a delay, the loop yields until the
  // deadline passes.
  ++idasYVueltas_;
  if (latencia_ <= 0) return;
  auto fin =
      std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(latencia_);
  while (std::chrono::steady_clock::now() < fin) std::this_thread::yield();
}

// Handle and local calls pass straight through, without a counted trip.
SQLRETURN ApiOdbc::AllocHandle(SQLSMALLINT t, SQLHANDLE padre, SQLHANDLE* h) {
  return SQLAllocHandle(t, padre, h);
}
SQLRETURN ApiOdbc::FreeHandle(SQLSMALLINT t, SQLHANDLE h) { return SQLFreeHandle(t, h); }
SQLRETURN ApiOdbc::SetEnvAttr(SQLHENV e, SQLINTEGER a, SQLPOINTER v, SQLINTEGER n) {
  return SQLSetEnvAttr(e, a, v, n);
}
SQLRETURN ApiOdbc::DriverConnectW(SQLHDBC c, SQLWCHAR* cadena, SQLSMALLINT n) {
  Viaje();
  // There is no window and no prompt, so the connection string must be complete, and the completed
  // string is not read back.
  return SQLDriverConnectW(c, nullptr, cadena, n, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
}
SQLRETURN ApiOdbc::Disconnect(SQLHDBC c) { return SQLDisconnect(c); }
SQLRETURN ApiOdbc::GetInfoW(SQLHDBC c, SQLUSMALLINT info, SQLPOINTER v, SQLSMALLINT n,
                            SQLSMALLINT* largo) {
  return SQLGetInfoW(c, info, v, n, largo);
}
SQLRETURN ApiOdbc::SetConnectAttr(SQLHDBC c, SQLINTEGER a, SQLPOINTER v, SQLINTEGER n) {
  // Only autocommit and isolation changes count as trips; other narrow attribute calls do not.
  if (a == SQL_ATTR_AUTOCOMMIT || a == SQL_ATTR_TXN_ISOLATION) Viaje();
  return SQLSetConnectAttr(c, a, v, n);
}
SQLRETURN ApiOdbc::SetConnectAttrW(SQLHDBC c, SQLINTEGER a, SQLPOINTER v, SQLINTEGER n) {
  Viaje();
  return SQLSetConnectAttrW(c, a, v, n);
}
SQLRETURN ApiOdbc::SetStmtAttr(SQLHSTMT s, SQLINTEGER a, SQLPOINTER v, SQLINTEGER n) {
  return SQLSetStmtAttr(s, a, v, n);
}
SQLRETURN ApiOdbc::EndTran(SQLSMALLINT t, SQLHANDLE h, SQLSMALLINT tipo) {
  Viaje();
  return SQLEndTran(t, h, tipo);
}
SQLRETURN ApiOdbc::ExecDirect(SQLHSTMT s, SQLCHAR* texto, SQLINTEGER n) {
  Viaje();
  return SQLExecDirect(s, texto, n);
}
SQLRETURN ApiOdbc::ExecDirectW(SQLHSTMT s, SQLWCHAR* texto, SQLINTEGER n) {
  Viaje();
  return SQLExecDirectW(s, texto, n);
}
SQLRETURN ApiOdbc::Prepare(SQLHSTMT s, SQLCHAR* texto, SQLINTEGER n) {
  // Preparing is not counted here; the trip is counted when Execute runs.
  return SQLPrepare(s, texto, n);
}
SQLRETURN ApiOdbc::PrepareW(SQLHSTMT s, SQLWCHAR* texto, SQLINTEGER n) {
  return SQLPrepareW(s, texto, n);
}
SQLRETURN ApiOdbc::Execute(SQLHSTMT s) {
  Viaje();
  return SQLExecute(s);
}
SQLRETURN ApiOdbc::BindParameter(SQLHSTMT s, SQLUSMALLINT i, SQLSMALLINT tipoC, SQLSMALLINT tipoSql,
                                 SQLULEN tamano, SQLSMALLINT escala, SQLPOINTER p, SQLLEN largo,
                                 SQLLEN* indicador) {
  // Every parameter is bound as an input parameter.
  return SQLBindParameter(s, i, SQL_PARAM_INPUT, tipoC, tipoSql, tamano, escala, p, largo,
                          indicador);
}
SQLRETURN ApiOdbc::MoreResults(SQLHSTMT s) { return SQLMoreResults(s); }
SQLRETURN ApiOdbc::RowCount(SQLHSTMT s, SQLLEN* filas) { return SQLRowCount(s, filas); }
SQLRETURN ApiOdbc::NumResultCols(SQLHSTMT s, SQLSMALLINT* n) { return SQLNumResultCols(s, n); }
SQLRETURN ApiOdbc::DescribeColW(SQLHSTMT s, SQLUSMALLINT i, SQLWCHAR* nombre, SQLSMALLINT n,
                                SQLSMALLINT* largo, SQLSMALLINT* tipo, SQLULEN* tamano,
                                SQLSMALLINT* escala, SQLSMALLINT* nulos) {
  return SQLDescribeColW(s, i, nombre, n, largo, tipo, tamano, escala, nulos);
}
// Fetches are counted separately, in lecturas_, and incur no delay.
SQLRETURN ApiOdbc::Fetch(SQLHSTMT s) {
  ++lecturas_;
  return SQLFetch(s);
}
SQLRETURN ApiOdbc::GetData(SQLHSTMT s, SQLUSMALLINT i, SQLSMALLINT tipoC, SQLPOINTER p, SQLLEN n,
                           SQLLEN* indicador) {
  return SQLGetData(s, i, tipoC, p, n, indicador);
}
SQLRETURN ApiOdbc::FreeStmt(SQLHSTMT s, SQLUSMALLINT opcion) { return SQLFreeStmt(s, opcion); }
SQLRETURN ApiOdbc::GetDiagRecW(SQLSMALLINT t, SQLHANDLE h, SQLSMALLINT i, SQLWCHAR* estado,
                               SQLINTEGER* nativo, SQLWCHAR* texto, SQLSMALLINT n,
                               SQLSMALLINT* largo) {
  return SQLGetDiagRecW(t, h, i, estado, nativo, texto, n, largo);
}
SQLRETURN ApiOdbc::TablesW(SQLHSTMT s) {
  Viaje();
  // Null filters list every table in the catalog.
  return SQLTablesW(s, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0);
}
SQLRETURN ApiOdbc::ColumnsW(SQLHSTMT s, SQLWCHAR* tabla) {
  Viaje();
  return SQLColumnsW(s, nullptr, 0, nullptr, 0, tabla, SQL_NTS, nullptr, 0);
}
SQLRETURN ApiOdbc::PrimaryKeysW(SQLHSTMT s, SQLWCHAR* tabla) {
  Viaje();
  return SQLPrimaryKeysW(s, nullptr, 0, nullptr, 0, tabla, SQL_NTS);
}
SQLRETURN ApiOdbc::StatisticsW(SQLHSTMT s, SQLWCHAR* tabla) {
  Viaje();
  // The call asks for all indexes, and SQL_QUICK lets the driver return cardinality and page
  // counts without computing them.
  return SQLStatisticsW(s, nullptr, 0, nullptr, 0, tabla, SQL_NTS, SQL_INDEX_ALL, SQL_QUICK);
}

}  // namespace orba::odbc
