// Transactions of the ODBC backend, with one owner: this backend. The system's own BEGIN /
// COMMIT / ROLLBACK TRANSACTION are recognised by their words (Ejecuta) and carried out with the
// driver's calls, or as savepoints inside a converter's unit; their text never reaches the
// server, where it would nest with the driver's transaction (a driver that ends the outer one
// with ROLLBACK would undo what the text committed, and hide the 3902 that follows).
//
// SQL Server may end a transaction by itself (a deadlock victim, a severe error): FreeTDS then
// commits the later statements one by one and its COMMIT finds nothing to commit, without an
// error. So after a write fails inside a transaction the server is asked for @@TRANCOUNT; when
// it has none, the transaction is lost: the later writes go into a transaction of their own and
// the commit that ends the unit (or group) fails with the server's reason.
#include "db/odbc/ConexionOdbc.h"
#include "db/odbc/DiagnosticoOdbc.h"

namespace orba::odbc {
namespace {

// Writes of a write group between commits: a transaction on the server holds the locks of all
// its rows against the product's other users and keeps the log from truncating until it ends.
constexpr int kEscriturasPorGrupo = 1000;

}  // namespace

bool ConexionOdbc::Autocommit(bool activo) {
  EnviaFilas();
  SQLRETURN rc = Api().SetConnectAttr(dbc_.get(), SQL_ATTR_AUTOCOMMIT,
                                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(
                                          activo ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF)),
                                      0);
  if (!SQL_SUCCEEDED(rc)) Anota(SQL_HANDLE_DBC, dbc_.get());
  return SQL_SUCCEEDED(rc);
}

bool ConexionOdbc::Fin(bool confirma) {
  if (confirma) {
    EnviaFilas();
  } else {
    DescartaFilas();
  }
  SQLRETURN rc = Api().EndTran(SQL_HANDLE_DBC, dbc_.get(), confirma ? SQL_COMMIT : SQL_ROLLBACK);
  if (!SQL_SUCCEEDED(rc)) Anota(SQL_HANDLE_DBC, dbc_.get());
  return SQL_SUCCEEDED(rc);
}

bool ConexionOdbc::Termina(bool confirma) {
  bool ok = Fin(confirma);
  return Autocommit(true) && ok;
}

// Ends the open transaction: committed unless the server lost it, then rolled back with the
// server's reason noted. With `sigue` the connection stays in manual commit (the driver begins
// the next transaction). False when nothing was stored.
bool ConexionOdbc::ConfirmaOPierde(bool sigue) {
  bool ok = !perdida_;
  if (perdida_) {
    Fin(false);
    errores_.push_back(Perdida());
    perdida_.reset();
  } else {
    ok = Fin(true);
  }
  if (!sigue && !Autocommit(true)) ok = false;
  return ok;
}

ErrorDB ConexionOdbc::Perdida() const {
  ErrorDB e = *perdida_;
  e.descripcion =
      "El servidor deshizo la transacción (" + e.descripcion + "): no se guardó nada de ella";
  return e;
}

std::optional<int64_t> ConexionOdbc::TransaccionesAbiertas() {
  Manejador s = NuevaSentencia();
  int64_t n = 0;
  SQLLEN ind = 0;
  if (!SQL_SUCCEEDED(EjecutaDirecto(s.get(), "SELECT @@TRANCOUNT")) ||
      !SQL_SUCCEEDED(Api().Fetch(s.get())) ||
      !SQL_SUCCEEDED(Api().GetData(s.get(), 1, SQL_C_SBIGINT, &n, sizeof n, &ind)))
    return std::nullopt;
  return n;
}

void ConexionOdbc::TrasFallo(const ErrorDB& error) {
  bool abierta = grupo_ || explicita_ > 0 || !unidad_.empty();
  if (!abierta || perdida_ || dialecto_ != Dialecto::SqlServer) return;
  std::optional<int64_t> n = TransaccionesAbiertas();
  if (n && *n > 0) return;
  perdida_ = error;
  puntos_ = 0;
  // A transaction of their own for the writes that follow (FreeTDS: ROLLBACK if any, BEGIN).
  Autocommit(true);
  Autocommit(false);
}

// --- savepoints: nested units, and the system's transactions inside a unit ---

std::string ConexionOdbc::TextoPunto(Punto p, int nivel) const {
  std::string nombre = " orba_" + std::to_string(nivel);
  bool servidor = dialecto_ == Dialecto::SqlServer, sqlite = dialecto_ == Dialecto::SQLite;
  switch (p) {
    case Punto::Marca:
      return (servidor ? "SAVE TRANSACTION" : "SAVEPOINT") + nombre;
    case Punto::Libera:  // the server keeps its savepoints until the transaction ends
      return sqlite ? "RELEASE" + nombre : "";
    case Punto::Vuelve:
      return (servidor ? "ROLLBACK TRANSACTION"
              : sqlite ? "ROLLBACK TO"
                       : "ROLLBACK TO SAVEPOINT") +
             nombre;
  }
  return "";
}

bool ConexionOdbc::Marca(Punto p, int nivel) {
  if (p != Punto::Marca && (nivel <= 0 || nivel > puntos_)) return true;  // lost with it
  std::string sql = TextoPunto(p, nivel);
  int64_t n = 0;
  if (!sql.empty() && !EjecutaUna(sql, n)) return false;
  if (p == Punto::Marca) ++puntos_;
  if (p == Punto::Libera) puntos_ = nivel - 1;
  return true;
}

// --- the system's own transaction words ---

bool ConexionOdbc::ComienzaTransaccion() {
  if (explicita_ > 0) {  // nested, as on the server: only the outermost level is real
    ++explicita_;
    return true;
  }
  if (!unidad_.empty()) {
    if (!Marca(Punto::Marca, puntos_ + 1)) return false;
    puntoExplicita_ = puntos_;
  } else {
    CierraGrupo();
    if (!Autocommit(false)) return false;
  }
  explicita_ = 1;
  return true;
}

bool ConexionOdbc::SinComienzo(const char* orden) {
  errores_.push_back(
      ErrorPropio(kErrGeneral, "25000",
                  std::string("La solicitud ") + orden +
                      " TRANSACTION no tiene la correspondiente BEGIN TRANSACTION."));
  return false;
}

bool ConexionOdbc::ConfirmaTransaccion() {
  if (explicita_ == 0) return SinComienzo("COMMIT");
  if (--explicita_ > 0) return true;
  if (!unidad_.empty()) return Marca(Punto::Libera, puntoExplicita_);
  return ConfirmaOPierde(false);
}

bool ConexionOdbc::DeshaceTransaccion() {
  if (explicita_ == 0) return SinComienzo("ROLLBACK");
  explicita_ = 0;  // a rollback ends every level
  if (!unidad_.empty())
    return Marca(Punto::Vuelve, puntoExplicita_) && Marca(Punto::Libera, puntoExplicita_);
  perdida_.reset();
  return Termina(false);
}

// --- write groups ---

void ConexionOdbc::ComienzaLote() { ++lote_; }

void ConexionOdbc::TerminaLote() {
  if (lote_ > 0 && --lote_ == 0) CierraGrupo();
}

void ConexionOdbc::AntesDeEscribir() {
  if (lote_ == 0 || explicita_ > 0 || !unidad_.empty()) return;
  if (!grupo_) {
    grupo_ = Autocommit(false);
    escriturasGrupo_ = 0;
  } else if (++escriturasGrupo_ >= kEscriturasPorGrupo) {
    ConfirmaOPierde(true);  // the driver begins the next transaction
    escriturasGrupo_ = 0;
  }
}

void ConexionOdbc::CierraGrupo() {
  if (!grupo_) return;
  grupo_ = false;
  ConfirmaOPierde(false);
}

}  // namespace orba::odbc
