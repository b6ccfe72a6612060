// Transactions of the ODBC backend: the system's own (BEGIN / COMMIT / ROLLBACK TRANSACTION,
// recognised by their words and carried out with the driver's calls, so that one side alone
// owns the server's transaction) and the write groups.
#include "db/odbc/ConexionOdbc.h"
#include "db/odbc/DiagnosticoOdbc.h"

namespace orba::odbc {

bool ConexionOdbc::Autocommit(bool activo) {
  SQLRETURN rc = Api().SetConnectAttr(dbc_.get(), SQL_ATTR_AUTOCOMMIT,
                                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(
                                          activo ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF)),
                                      0);
  if (!SQL_SUCCEEDED(rc)) Anota(SQL_HANDLE_DBC, dbc_.get());
  return SQL_SUCCEEDED(rc);
}

bool ConexionOdbc::Termina(bool confirma) {
  SQLRETURN rc = Api().EndTran(SQL_HANDLE_DBC, dbc_.get(), confirma ? SQL_COMMIT : SQL_ROLLBACK);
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

}  // namespace orba::odbc
