/*
 * Windows console queries: _isatty on the C runtime streams, the visible window width of the
 * console on standard error, and a hidden line read with ENABLE_ECHO_INPUT cleared. The saved
 * console mode is restored once the line has been read.
 */
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>

#include "platform/Terminal.h"

namespace orba::plataforma {

bool EsTerminal(Flujo flujo) {
  FILE* f = flujo == Flujo::Entrada ? stdin : flujo == Flujo::Salida ? stdout : stderr;
  return _isatty(_fileno(f)) != 0;
}

int AnchoTerminal() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info)) {
    // This is the width of the visible window, not of the buffer; Right and Left are both
    // inclusive, hence the +1.
    return info.srWindow.Right - info.srWindow.Left + 1;
  }
  return 80;
}

std::optional<std::string> LeeLineaOculta() {
  HANDLE entrada = GetStdHandle(STD_INPUT_HANDLE);
  DWORD modo = 0;
  // GetConsoleMode fails on redirected input, and then the mode is left alone.
  bool consola = GetConsoleMode(entrada, &modo) != 0;
  if (consola) SetConsoleMode(entrada, modo & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
  std::string linea;
  bool ok = static_cast<bool>(std::getline(std::cin, linea));
  if (consola) {
    SetConsoleMode(entrada, modo);
    // A newline goes to stderr because the user's Enter was not echoed.
    std::cerr << '\n';
  }
  if (!ok) return std::nullopt;
  return linea;
}

}  // namespace orba::plataforma
