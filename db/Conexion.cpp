// The converter's unit on a backend that only has the connection's transaction.
#include "db/Conexion.h"

namespace orba {

namespace {

ErrorDB ErrorUnidad(std::string descripcion) {
  ErrorDB e;
  e.numero = kErrGeneral;
  // 40000 is the standard SQLSTATE for a transaction rollback.
  e.estadoSql = "40000";
  e.descripcion = std::move(descripcion);
  e.origen = "Conexion";
  return e;
}

}  // namespace

bool Conexion::ComienzaUnidad() {
  // Only the outermost level begins the transaction; inner levels just add to the count.
  if (unidades_++ > 0) return true;
  unidadPerdida_ = false;
  if (ComienzaTransaccion()) return true;
  // A failed begin leaves no level open.
  unidades_ = 0;
  return false;
}

std::optional<ErrorDB> Conexion::ConfirmaUnidad() {
  if (unidades_ == 0) return ErrorUnidad("No hay una unidad de escritura abierta");
  if (--unidades_ > 0) return std::nullopt;
  errores_.clear();
  // An inner rollback cannot undo only its own part, so the outermost confirm undoes everything.
  if (unidadPerdida_) {
    DeshaceTransaccion();
    return ErrorUnidad("Se deshizo una parte de la unidad de escritura: no se guardó nada de ella");
  }
  if (ConfirmaTransaccion()) return std::nullopt;
  return errores_.empty() ? ErrorUnidad("No se pudo confirmar la transacción") : errores_.front();
}

void Conexion::DeshaceUnidad() {
  if (unidades_ == 0) return;
  if (--unidades_ > 0) {
    unidadPerdida_ = true;
    return;
  }
  DeshaceTransaccion();
}

}  // namespace orba
