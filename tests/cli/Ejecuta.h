#pragma once
// Runs the built orbamig (or another tool of the build) in a directory, with no terminal on
// standard input, and captures what it printed.
#include <filesystem>
#include <string>
#include <vector>

namespace orba::prueba {

struct Resultado {
  int estado = -1;
  std::string salida;   // standard output
  std::string errores;  // standard error
};

std::filesystem::path Herramienta(const std::string& nombre);
Resultado Ejecuta(const std::filesystem::path& programa, const std::vector<std::string>& args,
                  const std::filesystem::path& directorio);
Resultado Orbamig(const std::vector<std::string>& args, const std::filesystem::path& directorio);
// Runs orbamig in the directory (output discarded) and kills it (SIGKILL) after `milisegundos`
// unless it ended before. True when it was killed.
bool OrbamigInterrumpido(const std::vector<std::string>& args,
                         const std::filesystem::path& directorio, int milisegundos);

}  // namespace orba::prueba
