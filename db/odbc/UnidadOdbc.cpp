// The converter's unit on the ODBC backend (see Conexion::ComienzaUnidad): one transaction of
// the server for all its writes, so a table emptied and reloaded holds its old rows or its new
// ones; a nested unit is a savepoint. Its commit is checked, and fails when the server rolled
// the transaction back by itself during the unit (see TransaccionOdbc.cpp).
#include "db/odbc/ConexionOdbc.h"
#include "db/odbc/DiagnosticoOdbc.h"

namespace orba::odbc {
namespace {

ErrorDB ErrorUnidad(std::string descripcion) {
  return ErrorPropio(kErrGeneral, "25000", std::move(descripcion));
}

}  // namespace

bool ConexionOdbc::ComienzaUnidad() {
  EnviaFilas();
  if (!unidad_.empty()) {
    if (!Marca(Punto::Marca, puntos_ + 1)) return false;
    unidad_.push_back(puntos_);
    return true;
  }
  CierraGrupo();
  if (!errores_.empty()) return false;
  if (explicita_ > 0) {
    errores_.push_back(
        ErrorUnidad("Hay una transacción abierta: no se puede comenzar la unidad de escritura"));
    return false;
  }
  if (!Autocommit(false)) return false;
  unidad_.push_back(0);
  puntos_ = 0;
  perdida_.reset();
  return true;
}

std::optional<ErrorDB> ConexionOdbc::ConfirmaUnidad() {
  EnviaFilas();
  if (unidad_.empty()) return ErrorUnidad("No hay una unidad de escritura abierta");
  int nivel = unidad_.back();
  unidad_.pop_back();
  errores_.clear();
  if (nivel > 0) {
    if (Marca(Punto::Libera, nivel)) return std::nullopt;
    return errores_.front();
  }
  explicita_ = 0;
  puntos_ = 0;
  // A rollback the server made without an error seen here (a trigger's XACT_ABORT...): once per
  // unit, the server is asked whether the transaction is still there.
  if (!perdida_ && dialecto_ == Dialecto::SqlServer) {
    std::optional<int64_t> n = TransaccionesAbiertas();
    if (!n || *n == 0)
      perdida_ = errores_.empty() ? ErrorUnidad("sin transacción en el servidor") : errores_.back();
  }
  errores_.clear();
  if (ConfirmaOPierde(false)) return std::nullopt;
  return errores_.empty() ? ErrorUnidad("No se pudo confirmar la transacción") : errores_.front();
}

void ConexionOdbc::DeshaceUnidad() {
  DescartaFilas();
  if (unidad_.empty()) return;
  int nivel = unidad_.back();
  unidad_.pop_back();
  if (nivel > 0) {
    if (Marca(Punto::Vuelve, nivel)) Marca(Punto::Libera, nivel);
    return;
  }
  explicita_ = 0;
  puntos_ = 0;
  perdida_.reset();
  Termina(false);
}

}  // namespace orba::odbc
