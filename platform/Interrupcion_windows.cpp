#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>

#include "platform/Interrupcion.h"

namespace orba::plataforma {

namespace {

std::atomic<bool> interrumpido{false};
std::atomic<HANDLE> hilo{nullptr};  // the thread that noted it wants Ctrl-C

// The first Ctrl-C is noted and handled; a second one goes on to the default handler, which
// ends the program. The handler runs in a thread of its own: a read of that thread waiting for
// the operator's answer is cancelled, so the run notices at once.
BOOL WINAPI AlInterrumpir(DWORD evento) {
  if (evento != CTRL_C_EVENT && evento != CTRL_BREAK_EVENT) return FALSE;
  if (interrumpido.exchange(true)) return FALSE;
  if (HANDLE h = hilo.load()) CancelSynchronousIo(h);
  return TRUE;
}

}  // namespace

void CapturaInterrupcion() {
  interrumpido = false;
  HANDLE propio = nullptr;
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &propio, 0, FALSE,
                  DUPLICATE_SAME_ACCESS);
  if (HANDLE anterior = hilo.exchange(propio)) CloseHandle(anterior);
  SetConsoleCtrlHandler(AlInterrumpir, TRUE);
}

void LiberaInterrupcion() { SetConsoleCtrlHandler(AlInterrumpir, FALSE); }

bool Interrumpido() { return interrumpido; }

bool TomaInterrupcion() { return interrumpido.exchange(false); }

}  // namespace orba::plataforma
