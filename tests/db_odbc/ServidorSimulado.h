#pragma once
// SQL Server as the ODBC backend meets it through FreeTDS, played over the SQLite ODBC driver
// (no server is reachable here). The driver calls go to the real driver, except that:
// - the server says it is "Microsoft SQL Server", so the backend takes its server branches;
// - session statements (SET ...) are taken without effect, but SET NOCOUNT is followed: with
//   NOCOUNT on (as a server whose user options set it) the row count is -1;
// - SELECT @@TRANCOUNT answers the simulated count, kept as FreeTDS does: switching autocommit
//   off begins a transaction, a commit begins the next one, a server-side rollback leaves none
//   and the later statements then commit one by one;
// - UPDATE TOP (1), SAVE TRANSACTION and ROLLBACK TRANSACTION to a savepoint are rewritten for
//   SQLite;
// - faults on demand: the Nth execution fails with a given diagnostic (rolling back the whole
//   transaction, as a deadlock victim's does), or the socket dies.
// Every call is counted by name; every statement text is kept in order.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BaseOdbc.h"
#include "db/odbc/ApiOdbc.h"

namespace orba::prueba {

struct Diagnostico {
  std::string estado;
  long nativo = 0;
  std::string texto;
};

class ServidorSimulado : public odbc::ApiOdbc {
 public:
  std::vector<std::string> sentencias;  // texts sent (executed or prepared), in order
  std::vector<std::string> ejecutadas;  // texts executed (directly or prepared), in order
  std::map<std::string, int> llamadas;  // calls by name
  bool nocount = true;                  // the login's user options set NOCOUNT
  // Rows a trigger changes on the next write: a result of its own before the statement's.
  std::optional<SQLLEN> filasDisparador;
  // As Microsoft's ODBC Driver 18: a statement that changes no row answers SQL_NO_DATA.
  bool sinDatosSiNoCambia = false;
  // A driver that takes an array of parameters and runs only its first set, without a word.
  bool arregloSoloPrimera = false;

  // The `n`-th execution from now (1 = the next) of a statement that is not a session one
  // fails with `d`; with `revierte` the server rolls the whole transaction back.
  void FallaEjecucion(int n, Diagnostico d, bool revierte);
  // The socket dies: the current result and every later call fail.
  void CortaConexion() { cortada_ = true; }
  int Transacciones() const { return trancount_; }
  // Statements sent containing `texto` (letter case ignored).
  int Cuenta(const std::string& texto) const;
  // Executions of statements containing `texto`.
  int Ejecuciones(const std::string& texto) const;

  SQLRETURN GetInfoW(SQLHDBC c, SQLUSMALLINT info, SQLPOINTER v, SQLSMALLINT n,
                     SQLSMALLINT* largo) override;
  SQLRETURN SetConnectAttr(SQLHDBC c, SQLINTEGER a, SQLPOINTER v, SQLINTEGER n) override;
  SQLRETURN SetStmtAttr(SQLHSTMT s, SQLINTEGER a, SQLPOINTER v, SQLINTEGER n) override;
  SQLRETURN EndTran(SQLSMALLINT t, SQLHANDLE h, SQLSMALLINT tipo) override;
  SQLRETURN ExecDirectW(SQLHSTMT s, SQLWCHAR* texto, SQLINTEGER n) override;
  SQLRETURN PrepareW(SQLHSTMT s, SQLWCHAR* texto, SQLINTEGER n) override;
  SQLRETURN Execute(SQLHSTMT s) override;
  SQLRETURN BindParameter(SQLHSTMT s, SQLUSMALLINT i, SQLSMALLINT tipoC, SQLSMALLINT tipoSql,
                          SQLULEN tamano, SQLSMALLINT escala, SQLPOINTER p, SQLLEN largo,
                          SQLLEN* indicador) override;
  SQLRETURN MoreResults(SQLHSTMT s) override;
  SQLRETURN RowCount(SQLHSTMT s, SQLLEN* filas) override;
  SQLRETURN GetDiagRecW(SQLSMALLINT t, SQLHANDLE h, SQLSMALLINT i, SQLWCHAR* estado,
                        SQLINTEGER* nativo, SQLWCHAR* texto, SQLSMALLINT n,
                        SQLSMALLINT* largo) override;

  // How each parameter of a prepared statement was last bound.
  struct Vinculo {
    SQLSMALLINT tipoC = 0, tipoSql = 0;
    SQLULEN tamano = 0;
  };
  std::map<std::string, std::map<int, Vinculo>> vinculos;  // statement -> parameter -> binding

 private:
  SQLRETURN Corre(SQLHSTMT s, const std::string& sql, bool directa);
  SQLRETURN Resultados(SQLHSTMT s, SQLRETURN rc);
  SQLRETURN Falla(SQLHANDLE h, Diagnostico d);
  bool Sesion(const std::string& sql);
  std::string ParaSQLite(const std::string& sql) const;
  void RealAutocommit(bool activo);

  SQLHDBC dbc_ = SQL_NULL_HANDLE;
  bool autocommit_ = true;
  int trancount_ = 0;
  bool cortada_ = false;
  int cuentaFalla_ = 0;
  Diagnostico falla_;
  bool revierte_ = false;
  std::map<SQLHANDLE, std::vector<Diagnostico>> diags_;
  std::map<SQLHSTMT, std::string> preparadas_;
  std::map<SQLHSTMT, std::vector<SQLLEN>> cuentas_;  // row counts still to be read, in order
};

// The ODBC fixture with the simulated server installed before the connection opens.
class BaseServidor : public BaseOdbc {
 protected:
  void SetUp() override;
  ServidorSimulado sim;

 private:
  std::optional<odbc::ApiInstalada> guarda_;
};

}  // namespace orba::prueba
