/*
 * Terminal queries on POSIX: isatty on the standard descriptors, the TIOCGWINSZ size of standard
 * error, and a hidden line read from std::cin. ECHO is cleared in the terminal settings only while
 * that line is read, and the saved settings are restored afterwards.
 */
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <iostream>

#include "platform/Terminal.h"

namespace orba::plataforma {

bool EsTerminal(Flujo flujo) {
  int fd = flujo == Flujo::Entrada  ? STDIN_FILENO
           : flujo == Flujo::Salida ? STDOUT_FILENO
                                    : STDERR_FILENO;
  return isatty(fd) == 1;
}

int AnchoTerminal() {
  winsize w{};
  // A width of 0 or a failed ioctl falls back to 80 columns.
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &w) == 0 && w.ws_col > 0) return w.ws_col;
  return 80;
}

std::optional<std::string> LeeLineaOculta() {
  termios antes{};
  // Echo is changed only when stdin is a terminal and its settings were read, so there are always
  // valid settings to restore.
  bool terminal = isatty(STDIN_FILENO) == 1 && tcgetattr(STDIN_FILENO, &antes) == 0;
  if (terminal) {
    termios sinEco = antes;
    sinEco.c_lflag &= static_cast<tcflag_t>(~ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &sinEco);
  }
  std::string linea;
  bool ok = static_cast<bool>(std::getline(std::cin, linea));
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &antes);
    // A newline goes to stderr because the user's Enter was not echoed.
    std::cerr << '\n';
  }
  if (!ok) return std::nullopt;
  return linea;
}

}  // namespace orba::plataforma
