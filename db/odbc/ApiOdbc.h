#pragma once
// The driver-manager calls the ODBC backend makes, behind one replaceable object. The default
// forwards to unixODBC; a test double or a measuring layer derives from it, overrides the calls
// it cares about and installs itself with ApiInstalada (the previous one comes back when the
// guard ends). Every call that travels to the server is counted (IdasYVueltas), and may be
// slowed down by a simulated network delay: ORBAMIG_ODBC_LATENCIA_MS (milliseconds, decimals
// allowed, e.g. 0.5) in the environment, or Latencia().
#include <cstdint>

#include "db/odbc/CabecerasOdbc.h"

namespace orba::odbc {

class ApiOdbc {
 public:
  virtual ~ApiOdbc() = default;

  virtual SQLRETURN AllocHandle(SQLSMALLINT t, SQLHANDLE padre, SQLHANDLE* h);
  virtual SQLRETURN FreeHandle(SQLSMALLINT t, SQLHANDLE h);
  virtual SQLRETURN SetEnvAttr(SQLHENV e, SQLINTEGER a, SQLPOINTER v, SQLINTEGER n);
  virtual SQLRETURN DriverConnectW(SQLHDBC c, SQLWCHAR* cadena, SQLSMALLINT n);
  virtual SQLRETURN Disconnect(SQLHDBC c);
  virtual SQLRETURN GetInfoW(SQLHDBC c, SQLUSMALLINT info, SQLPOINTER v, SQLSMALLINT n,
                             SQLSMALLINT* largo);
  virtual SQLRETURN SetConnectAttr(SQLHDBC c, SQLINTEGER a, SQLPOINTER v, SQLINTEGER n);
  virtual SQLRETURN SetConnectAttrW(SQLHDBC c, SQLINTEGER a, SQLPOINTER v, SQLINTEGER n);
  virtual SQLRETURN SetStmtAttr(SQLHSTMT s, SQLINTEGER a, SQLPOINTER v, SQLINTEGER n);
  virtual SQLRETURN EndTran(SQLSMALLINT t, SQLHANDLE h, SQLSMALLINT tipo);
  virtual SQLRETURN ExecDirect(SQLHSTMT s, SQLCHAR* texto, SQLINTEGER n);
  virtual SQLRETURN ExecDirectW(SQLHSTMT s, SQLWCHAR* texto, SQLINTEGER n);
  virtual SQLRETURN Prepare(SQLHSTMT s, SQLCHAR* texto, SQLINTEGER n);
  virtual SQLRETURN PrepareW(SQLHSTMT s, SQLWCHAR* texto, SQLINTEGER n);
  virtual SQLRETURN Execute(SQLHSTMT s);
  virtual SQLRETURN BindParameter(SQLHSTMT s, SQLUSMALLINT i, SQLSMALLINT tipoC,
                                  SQLSMALLINT tipoSql, SQLULEN tamano, SQLSMALLINT escala,
                                  SQLPOINTER p, SQLLEN largo, SQLLEN* indicador);
  virtual SQLRETURN MoreResults(SQLHSTMT s);
  virtual SQLRETURN RowCount(SQLHSTMT s, SQLLEN* filas);
  virtual SQLRETURN NumResultCols(SQLHSTMT s, SQLSMALLINT* n);
  virtual SQLRETURN DescribeColW(SQLHSTMT s, SQLUSMALLINT i, SQLWCHAR* nombre, SQLSMALLINT n,
                                 SQLSMALLINT* largo, SQLSMALLINT* tipo, SQLULEN* tamano,
                                 SQLSMALLINT* escala, SQLSMALLINT* nulos);
  virtual SQLRETURN Fetch(SQLHSTMT s);
  virtual SQLRETURN GetData(SQLHSTMT s, SQLUSMALLINT i, SQLSMALLINT tipoC, SQLPOINTER p, SQLLEN n,
                            SQLLEN* indicador);
  virtual SQLRETURN FreeStmt(SQLHSTMT s, SQLUSMALLINT opcion);
  virtual SQLRETURN GetDiagRecW(SQLSMALLINT t, SQLHANDLE h, SQLSMALLINT i, SQLWCHAR* estado,
                                SQLINTEGER* nativo, SQLWCHAR* texto, SQLSMALLINT n,
                                SQLSMALLINT* largo);
  virtual SQLRETURN TablesW(SQLHSTMT s);
  virtual SQLRETURN ColumnsW(SQLHSTMT s, SQLWCHAR* tabla);
  virtual SQLRETURN PrimaryKeysW(SQLHSTMT s, SQLWCHAR* tabla);
  virtual SQLRETURN StatisticsW(SQLHSTMT s, SQLWCHAR* tabla);

  // Calls that travel to the server and back (connect, execute, end a transaction, switch
  // autocommit, catalog), since the process started.
  uint64_t IdasYVueltas() const { return idasYVueltas_; }
  // Rows fetched: a server sends a result's rows after the execution without being asked
  // again, so they are counted apart (no delay).
  uint64_t Lecturas() const { return lecturas_; }
  // The delay added to each round trip, in milliseconds (0: none).
  void Latencia(double ms) { latencia_ = ms; }
  double Latencia() const { return latencia_; }

 protected:
  // Each call that travels to the server passes here.
  virtual void Viaje();

 private:
  uint64_t idasYVueltas_ = 0;
  uint64_t lecturas_ = 0;
  double latencia_ = LatenciaDelEntorno();
  static double LatenciaDelEntorno();
};

// The object in use (the driver manager itself unless one was installed).
ApiOdbc& Api();

// Installs `api` while the guard lives.
class ApiInstalada {
 public:
  explicit ApiInstalada(ApiOdbc& api);
  ~ApiInstalada();
  ApiInstalada(const ApiInstalada&) = delete;
  ApiInstalada& operator=(const ApiInstalada&) = delete;

 private:
  ApiOdbc* anterior_;
};

}  // namespace orba::odbc
