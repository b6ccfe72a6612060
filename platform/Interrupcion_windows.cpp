#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>

#include "platform/Interrupcion.h"

namespace orba::plataforma {

namespace {

std::atomic<bool> interrumpido{false};

// The first Ctrl-C is noted and handled; a second one goes on to the default handler, which
// ends the program.
BOOL WINAPI AlInterrumpir(DWORD evento) {
  if (evento != CTRL_C_EVENT && evento != CTRL_BREAK_EVENT) return FALSE;
  if (interrumpido.exchange(true)) return FALSE;
  return TRUE;
}

}  // namespace

void CapturaInterrupcion() {
  interrumpido = false;
  SetConsoleCtrlHandler(AlInterrumpir, TRUE);
}

void LiberaInterrupcion() { SetConsoleCtrlHandler(AlInterrumpir, FALSE); }

bool Interrumpido() { return interrumpido; }

bool TomaInterrupcion() { return interrumpido.exchange(false); }

}  // namespace orba::plataforma
