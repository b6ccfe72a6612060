/*
 * Wraps a database unit so that it ends once. Confirma or Deshace clears abierta_, and the
 * destructor rolls back any unit still open, revoking the report entries from desde_ on.
 */
#include "conversion/Unidad.h"

#include "db/ErrorDB.h"

namespace orba::conversion {

Unidad::Unidad(Contexto& ctx, std::string_view rutina, size_t desde)
    : ctx_(ctx), rutina_(rutina), desde_(desde), bd_(ctx.db) {
  // A failure to open is only noted in the report; the unit still counts as open.
  if (const auto& e = bd_.ErrorApertura()) {
    ctx_.informe.Falla("no se pudo comenzar la transacción: " + e->descripcion);
  }
}

Unidad::Unidad(Contexto& ctx, std::string_view rutina)
    : Unidad(ctx, rutina, ctx.informe.Convertidores().size()) {}

Unidad::~Unidad() {
  if (abierta_) Deshace("no se guardó: la conversión terminó antes de confirmarlo");
}

bool Unidad::Confirma() {
  if (!abierta_) return true;
  // Cleared before the commit, so the destructor never rolls back a unit whose commit failed.
  abierta_ = false;
  std::optional<ErrorDB> error = bd_.Confirma();
  if (!error) return true;
  // Nothing can be retried: the engine has already dropped the unit's writes.
  if (error->origen.empty()) error->origen = rutina_;
  ctx_.operador.MuestraError(*error, rutina_);
  ctx_.informe.Revoca(desde_, MotivoRechazo(*error));
  ctx_.informe.Falla("no se guardaron las filas de " + rutina_ + ": " + error->descripcion);
  return false;
}

void Unidad::Deshace(std::string_view motivo) {
  if (!abierta_) return;
  abierta_ = false;
  bd_.Deshace();
  ctx_.informe.Revoca(desde_, motivo);
}

}  // namespace orba::conversion
