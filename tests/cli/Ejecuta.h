#pragma once
// Runs the built orbamig (or another tool of the build) in a directory, with no terminal on
// standard input, and captures what it printed; counts the rows it left in an embedded database.
#include <sys/types.h>

#include <cstdint>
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
// Rows of the table in the embedded database file; -1 when it cannot be read.
int64_t CuentaFilas(const std::filesystem::path& base, const std::string& tabla);
// Starts orbamig in the directory with the given descriptors as its standard input, output and
// error (-1: /dev/null); its process id.
pid_t LanzaOrbamig(const std::vector<std::string>& args, const std::filesystem::path& directorio,
                   int entrada, int salida, int errores);
// Runs orbamig in the directory (output discarded) and kills it (SIGKILL) after `milisegundos`
// unless it ended before. True when it was killed.
bool OrbamigInterrumpido(const std::vector<std::string>& args,
                         const std::filesystem::path& directorio, int milisegundos);

}  // namespace orba::prueba
