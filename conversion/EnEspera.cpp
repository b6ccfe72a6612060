#include "conversion/EnEspera.h"

#include "db/Conexion.h"
#include "db/DB_Dll.h"

namespace orba::conversion {

namespace {

// A converter run from within a record of another one: the outer walk keeps the batches; the
// inner one writes inside a unit of its own, row by row.
int abiertos = 0;

}  // namespace

RegistrosEnEspera::RegistrosEnEspera(Contexto& ctx, const Fuente& fuente, std::string_view archivo,
                                     legacy::ArchivoErrores* errores)
    : ctx_(ctx), fuente_(fuente), archivo_(archivo), errores_(errores), activo_(abiertos++ == 0) {
  if (Conexion* c = Activa()) c->FilasPorLotes(true);
}

RegistrosEnEspera::~RegistrosEnEspera() {
  --abiertos;
  if (!activo_) return;
  Envia();
  if (Conexion* c = Activa()) c->FilasPorLotes(false);
  Aplica(nullptr);
}

Conexion* RegistrosEnEspera::Activa() const { return activo_ ? ctx_.db.Conexion_() : nullptr; }

void RegistrosEnEspera::Comienza(uint64_t numero) {
  if (Conexion* c = Activa()) {
    c->MarcaFilas(numero);
    guardadasAntes_ = c->FilasGuardadasEnLote();
  }
}

void RegistrosEnEspera::Aplica(RegistroEnCurso& r) { Aplica(&r); }

void RegistrosEnEspera::Aplica(RegistroEnCurso* actual) {
  Conexion* c = Activa();
  if (!c) return;
  for (const FilaRechazada& f : c->TomaRechazadas()) {
    if (actual && f.marca == actual->Numero()) {
      actual->Rechaza(f.error);
    } else {
      Revoca(f.marca, f.error);
    }
  }
  if (c->FilasEnEspera() == 0) pendientes_.clear();
}

void RegistrosEnEspera::Guarda(const RegistroEnCurso& r) {
  Conexion* c = Activa();
  if (!c || c->FilasGuardadasEnLote() == guardadasAntes_ || c->FilasEnEspera() == 0) return;
  pendientes_[r.Numero()] = {std::string(r.ClaveRegistro()), std::string(r.Cuerpo()), r.Escrito(),
                             ctx_.informe.Convertidores().size() - 1};
}

void RegistrosEnEspera::Envia() {
  if (Conexion* c = Activa()) c->EnviaFilas();
  Aplica(nullptr);
}

// A record counted before one of its rows was refused.
void RegistrosEnEspera::Revoca(uint64_t numero, const ErrorEjecucion& error) {
  auto it = pendientes_.find(numero);
  if (it == pendientes_.end()) {  // never expected: the run must not end as if stored
    ctx_.informe.Falla("registro " + std::to_string(numero) +
                       ": una fila enviada después no se guardó: " + error.descripcion);
    return;
  }
  Pendiente& p = it->second;
  if (!p.escrito) return;  // already counted as rejected
  p.escrito = false;
  RegistroEnCurso listado(ctx_, fuente_, archivo_, numero, p.cuerpo, errores_);
  listado.Clave(p.clave);
  listado.Rechaza(error);  // its error-file line; the record is counted below
  ctx_.informe.RevocaRegistro(p.entrada, MotivoRechazo(error));
}

}  // namespace orba::conversion
