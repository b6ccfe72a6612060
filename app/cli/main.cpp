// orbamig: the command-line front end.
#include <exception>
#include <iostream>

#include "app/cli/Principal.h"

int main(int argc, char** argv) {
  try {
    return orba::cli::Principal(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "orbamig: error inesperado: " << e.what() << std::endl;
    return 3;
  }
}
