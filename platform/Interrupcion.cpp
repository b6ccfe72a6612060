// The standard signal interface serves both systems: SIGINT is what Ctrl-C raises on a POSIX
// terminal and in a Windows console.
#include "platform/Interrupcion.h"

#include <atomic>
#include <csignal>

namespace orba::plataforma {

namespace {

std::atomic<bool> pedida{false};

void AlInterrumpir(int senal) {
  pedida.store(true);
  std::signal(senal, AlInterrumpir);  // some systems reset the handler on delivery
}

}  // namespace

CapturaInterrupcion::CapturaInterrupcion() {
  pedida.store(false);
  std::signal(SIGINT, AlInterrumpir);
}

CapturaInterrupcion::~CapturaInterrupcion() { std::signal(SIGINT, SIG_DFL); }

bool TomaInterrupcion() { return pedida.exchange(false); }

}  // namespace orba::plataforma
