#include <signal.h>

#include <csignal>

#include "platform/Interrupcion.h"

namespace orba::plataforma {

namespace {

volatile std::sig_atomic_t interrumpido = 0;

// Notes the Ctrl-C; SA_RESETHAND gives the next one its default effect. Without SA_RESTART, a
// read waiting for the operator returns, so the run notices at once.
extern "C" void AlInterrumpir(int) { interrumpido = 1; }

void Arma() {
  struct sigaction accion = {};
  accion.sa_handler = AlInterrumpir;
  sigemptyset(&accion.sa_mask);
  accion.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &accion, nullptr);
}

}  // namespace

void CapturaInterrupcion() {
  interrumpido = 0;
  Arma();
}

void LiberaInterrupcion() { std::signal(SIGINT, SIG_DFL); }

bool Interrumpido() { return interrumpido != 0; }

bool TomaInterrupcion() {
  if (!interrumpido) return false;
  interrumpido = 0;
  Arma();
  return true;
}

}  // namespace orba::plataforma
