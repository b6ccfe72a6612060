#include "platform/Consola.h"

namespace orba::plataforma {

std::vector<std::string> ArgumentosPrograma(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

// A POSIX terminal takes the program's bytes as they are.
void PreparaConsola() {}

}  // namespace orba::plataforma
