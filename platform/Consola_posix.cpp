#include "platform/Consola.h"

namespace orba::plataforma {

std::vector<std::string> ArgumentosPrograma(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

// The environment is already the program's text.
void EntornoUtf8() {}

// A POSIX terminal takes the program's bytes as they are.
void PreparaConsola() {}

}  // namespace orba::plataforma
