#pragma once
// The workstation's environment: the two texts that name the workstation and its user.
#include <string>

namespace orba {

class Entorno {
 public:
  // Host name of the workstation.
  static std::string Estacion();
  // Operating-system name of the user running the program.
  static std::string Usuario();
};

}  // namespace orba
