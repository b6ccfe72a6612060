/*
 * Message-box answers use the platform's numbers. Botones keeps only the low four style bits to
 * pick the button set. OperadorFijo answers from its two settings and collects messages and
 * errors. OperadorGuion pops each answer from its own queue, falling back to a default, and logs
 * every call. Avisa forwards notices to a function-local sink that AsignaAvisos sets, and drops
 * them while it is unset.
 */
#include "startup/utilidades/Operador.h"

namespace orba {

namespace {

// Button sets of the platform's message boxes (low bits of the style).
enum Botonera : int {
  // These are the platform's low-bit button-set codes that Botones switches on.
  kSoloAceptar = 0,
  kAceptarCancelar = 1,
  kAbortarReintentarIgnorar = 2,
  kSiNoCancelar = 3,
  kSiNo = 4,
  kReintentarCancelar = 5,
};

template <typename T>
T Toma(std::deque<T>& cola, T defecto) {
  // An empty queue gives the default, so a script may supply fewer answers than calls.
  if (cola.empty()) return defecto;
  T v = std::move(cola.front());
  cola.pop_front();
  return v;
}

std::function<void(std::string_view)>& SalidaAvisos() {
  static std::function<void(std::string_view)> salida;
  return salida;
}

}  // namespace

void AsignaAvisos(std::function<void(std::string_view)> salida) {
  SalidaAvisos() = std::move(salida);
}

void Avisa(std::string_view texto) {
  if (SalidaAvisos()) SalidaAvisos()(texto);
}

// --- OperadorFijo: never loops, never waits ---

int OperadorFijo::MuestraError(const ErrorEjecucion& error, std::string_view) {
  // Records the error and returns the configured answer. kIgnorar (5) goes on and any other answer
  // but 4 leaves the routine.
  errores_.push_back(error);
  return anteError_;
}

bool OperadorFijo::Pregunta(std::string_view, std::string_view, TipoPregunta tipo) {
  // Connection questions always get No, so a failed connection is never retried unattended.
  return tipo == TipoPregunta::Datos && si_;
}

void OperadorFijo::Mensaje(std::string_view texto, std::string_view) {
  mensajes_.emplace_back(texto);
}

// Abort/Retry/Ignore follows the error policy (a retry would loop unattended, so it aborts);
// questions follow the Yes-to-all setting; Retry/Cancel cancels.
int OperadorFijo::Botones(std::string_view, std::string_view, int botones) {
  // Style 18 masks to 2 (Abort/Retry/Ignore) and 16 masks to 0 (OK only).
  switch (botones & 0xF) {
    case kSoloAceptar:
      return kAceptar;
    case kAceptarCancelar:
      return si_ ? kAceptar : kCancelar;
    case kAbortarReintentarIgnorar:
      return anteError_ == kIgnorar ? kIgnorar : kAbortar;
    case kSiNoCancelar:
    case kSiNo:
      return si_ ? kSi : kNo;
    default:
      return kCancelar;
  }
}

// The access dialog is always cancelled, leaving datos as given.
bool OperadorFijo::PideAcceso(DatosAcceso&) { return false; }

std::string OperadorFijo::PideTexto(std::string_view, std::string_view) { return {}; }

// --- OperadorGuion ---

std::vector<std::string> OperadorGuion::Mensajes() const {
  std::vector<std::string> r;
  for (const Llamada& l : llamadas) {
    if (l.tipo == "mensaje") r.push_back(l.texto);
  }
  return r;
}

int OperadorGuion::MuestraError(const ErrorEjecucion& error, std::string_view rutina) {
  llamadas.push_back({"error", error.descripcion, std::string(rutina)});
  // The default kIgnorar lets a test continue past errors it gave no answer for.
  return Toma(respuestasError, static_cast<int>(kIgnorar));
}

bool OperadorGuion::Pregunta(std::string_view texto, std::string_view titulo, TipoPregunta) {
  llamadas.push_back({"pregunta", std::string(texto), std::string(titulo)});
  return Toma(respuestasPregunta, false);
}

void OperadorGuion::Mensaje(std::string_view texto, std::string_view titulo) {
  llamadas.push_back({"mensaje", std::string(texto), std::string(titulo)});
}

int OperadorGuion::Botones(std::string_view texto, std::string_view titulo, int) {
  llamadas.push_back({"botones", std::string(texto), std::string(titulo)});
  return Toma(respuestasBotones, static_cast<int>(kIgnorar));
}

bool OperadorGuion::PideAcceso(DatosAcceso& datos) {
  // The dialog is recorded as filled before any answer is taken. With no queued answer datos stays
  // as given and false means cancelled.
  llamadas.push_back({"acceso", datos.servidor, datos.base});
  mostrados.push_back(datos);
  if (accesos.empty()) return false;
  datos = Toma(accesos, DatosAcceso{});
  return true;
}

std::string OperadorGuion::PideTexto(std::string_view texto, std::string_view titulo) {
  llamadas.push_back({"texto", std::string(texto), std::string(titulo)});
  return Toma(textos, std::string());
}

}  // namespace orba
