// orbamig: the command-line front end.
#include <exception>
#include <iostream>

#include "app/cli/Principal.h"
#include "platform/Consola.h"

int main(int argc, char** argv) {
  try {
    orba::plataforma::PreparaConsola();
    orba::plataforma::EntornoUtf8();
    std::vector<std::string> args = orba::plataforma::ArgumentosPrograma(argc, argv);
    std::vector<char*> punteros;
    // The strings stay in args for the whole call, and the array ends in nullptr like argv.
    for (std::string& a : args) punteros.push_back(a.data());
    punteros.push_back(nullptr);
    return orba::cli::Principal(argc, punteros.data());
  } catch (const std::exception& e) {
    std::cerr << "orbamig: error inesperado: " << e.what() << std::endl;
    // Any exception that escapes the command ends with status 3 after one message.
    return 3;
  }
}
