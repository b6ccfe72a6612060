/*
 * Holds the state of one record while a converter drives it. Write steps run under the error
 * convention and count the writes that succeed. Rejections and notices keep only their first
 * reason, and error-file lines follow the source's LineaErrores mode. Cuenta then turns that state
 * into one report outcome: a rejection reason comes before writes, writes come before abandonment,
 * and abandonment comes before skipping.
 */
#include "conversion/Registro.h"

#include "corrida/ConvencionError.h"
#include "db/DB_Dll.h"
#include "legacy/ArchivoErrores.h"
#include "legacy/Campos.h"
#include "platform/PaginaCodigos.h"
#include "util/Utilidades.h"

namespace orba::conversion {

namespace {

// The record's text in its error-file line: the body at positions 25 to 74, trimmed.
std::string TextoErrores(std::string_view cuerpo) {
  // Takes the 50 characters starting at 25 (25 + 50 - 1 = 74) and decodes them from the legacy
  // code page, so trimming works on the decoded text.
  return Utilidades::Trim(plataforma::DesdeLegado(legacy::Corta(cuerpo, 25, 50)));
}

}  // namespace

// archivo_ and cuerpo_ are views and fuente_ is a reference, so the caller's strings and source
// must outlive this record.
RegistroEnCurso::RegistroEnCurso(Contexto& ctx, const Fuente& fuente, std::string_view archivo,
                                 uint64_t numero, std::string_view cuerpo,
                                 legacy::ArchivoErrores* errores)
    : ctx_(ctx),
      fuente_(fuente),
      archivo_(archivo),
      numero_(numero),
      cuerpo_(cuerpo),
      errores_(errores) {}

bool RegistroEnCurso::Escribe(const Paso& paso) {
  // The default dialog is RespuestaAlError, which leaves on a lost connection without asking the
  // operator.
  return Escribe(paso, [this](const ErrorEjecucion& e) {
    return RespuestaAlError(ctx_.operador, fuente_.rutina, e);
  });
}

bool RegistroEnCurso::Escribe(const Paso& paso, const Dialogo& dialogo) {
  // Once the operator has left, no further step runs and every caller gets false at once.
  if (abandonado_) return false;
  auto senalado = [&]() -> std::optional<ErrorEjecucion> {
    auto error = paso();
    // The error is stamped with this record only when the step named none, so the dialog shows the
    // record being converted.
    if (error && !error->registro) error->registro = Senalado();
    return error;
  };
  // Retry reruns senalado inside EjecutaConConvencion; on Ignore, Lista notes the reason and
  // writes the default error-file line.
  Resultado res =
      EjecutaConConvencion(dialogo, senalado, [this](const ErrorEjecucion& e) { Lista(e); });
  // Ignorado changes neither counter: the record ends rejected through the reason that Lista noted
  // instead.
  if (res == Resultado::Hecho) ++escritos_;
  if (res == Resultado::Abandonar) abandonado_ = true;
  return !abandonado_;
}

void RegistroEnCurso::Anota(const ErrorEjecucion& error) {
  // Only the first reason is kept; later errors of the same record leave it as it is.
  if (motivoRechazo_.empty()) motivoRechazo_ = MotivoRechazo(error);
}

void RegistroEnCurso::Rechaza(const ErrorEjecucion& error) { Lista(error); }

void RegistroEnCurso::Rechaza(const ErrorEjecucion& error,
                              std::initializer_list<std::string_view> items) {
  Anota(error);
  // The items are written for every source except Ninguna, in place of the default line.
  ListaItems(items);
}

void RegistroEnCurso::Rechaza(std::string_view motivo) {
  // The first reason wins here too, but the line is always attempted, and it carries this call's
  // motivo as its detail.
  if (motivoRechazo_.empty()) motivoRechazo_ = motivo;
  ListaConDetalle(motivo);
}

void RegistroEnCurso::Aviso(std::string_view aviso, std::string_view detalle) {
  // The notice is counted by Cuenta only if the record ends written and not rejected.
  if (aviso_.empty()) aviso_ = aviso;
  ListaConDetalle(detalle);
}

void RegistroEnCurso::Aviso(std::string_view aviso, std::initializer_list<std::string_view> items) {
  if (aviso_.empty()) aviso_ = aviso;
  ListaItems(items);
}

// Joins the items with the separator and adds none at the end: items {"12","x"} with "\t" give
// "12\tx". An empty list still writes an empty line.
void RegistroEnCurso::ListaItems(std::initializer_list<std::string_view> items) {
  if (fuente_.lineaErrores == LineaErrores::Ninguna || !errores_) return;
  std::string linea;
  bool primero = true;
  for (std::string_view item : items) {
    if (!primero) linea += fuente_.separador;
    linea += item;
    primero = false;
  }
  errores_->Linea(linea);
}

void RegistroEnCurso::ListaConDetalle(std::string_view detalle) {
  if (fuente_.lineaErrores != LineaErrores::ClaveYTexto || !errores_) return;
  // The line is key, separator, trimmed text, separator, detail; with an empty key the line starts
  // with the separator.
  errores_->Linea(clave_ + fuente_.separador + TextoErrores(cuerpo_) + fuente_.separador +
                  std::string(detalle));
}

void RegistroEnCurso::Lista(const ErrorEjecucion& error) {
  // The reason is noted before the early return, so the record counts as rejected even when no
  // line can be written.
  Anota(error);
  if (fuente_.lineaErrores != LineaErrores::ClaveYTexto || !errores_) return;
  errores_->Linea(clave_ + fuente_.separador + TextoErrores(cuerpo_));
}

// The last call wins, unlike the rejection reason and the notice.
void RegistroEnCurso::Omite(std::string_view regla) { reglaOmision_ = regla; }

bool RegistroEnCurso::TodoONada(const std::function<bool()>& escrituras) {
  DB_Dll::Unidad punto(ctx_.db);
  // The count is saved so that writes undone by the savepoint are no longer counted.
  int antes = escritos_;
  if (escrituras() && !abandonado_) {
    auto error = punto.Confirma();
    if (!error) return true;
    // A failed savepoint commit rejects the record with the engine's error and then falls through
    // to restore the count.
    Rechaza(*error);
  } else {
    // Rolled back when the writes report failure or when the operator left during them.
    punto.Deshace();
  }
  escritos_ = antes;
  return false;
}

std::shared_ptr<const RegistroSenalado> RegistroEnCurso::Senalado() const {
  auto r = std::make_shared<RegistroSenalado>();
  r->archivo = std::string(archivo_);
  r->numero = numero_;
  r->clave = clave_;
  r->nombre = nombre_;
  // Each call builds a fresh record; archivo is copied into a string because archivo_ is only a
  // view.
  r->texto = plataforma::DesdeLegado(cuerpo_);
  return r;
}

void RegistroEnCurso::Cuenta(Informe& informe) const {
  if (!motivoRechazo_.empty()) {
    informe.Rechazado(motivoRechazo_);
  } else if (escritos_ > 0) {
    informe.Escrito();
    // A notice is about what was stored: a record rejected or skipped says so instead.
    if (!aviso_.empty()) informe.AvisoContado(aviso_);
  } else if (abandonado_) {
    // An operator leaving before any write counts as a rejection, not as a skip.
    informe.Rechazado("abandonado por el operador");
  } else {
    informe.Omitido(reglaOmision_.empty() ? "sin datos para escribir" : reglaOmision_);
  }
}

}  // namespace orba::conversion
