#include "cli/Ejecuta.h"

#include <sys/wait.h>

#include <cstdlib>

#include "soporte/DirectorioTemporal.h"

namespace orba::prueba {

namespace {

std::string Comillas(const std::string& s) {
  std::string r = "'";
  for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}

}  // namespace

std::filesystem::path Herramienta(const std::string& nombre) {
  return std::filesystem::path(ORBAMIG_BINARY_DIR) / nombre;
}

Resultado Ejecuta(const std::filesystem::path& programa, const std::vector<std::string>& args,
                  const std::filesystem::path& directorio) {
  DirectorioTemporal captura;
  std::string orden = "cd " + Comillas(directorio.string()) + " && " + Comillas(programa.string());
  for (const std::string& a : args) orden += " " + Comillas(a);
  orden += " </dev/null >" + Comillas((captura / "salida").string()) + " 2>" +
           Comillas((captura / "errores").string());
  int r = std::system(orden.c_str());
  Resultado res;
  res.estado = WIFEXITED(r) ? WEXITSTATUS(r) : -1;
  res.salida = LeeArchivo(captura / "salida");
  res.errores = LeeArchivo(captura / "errores");
  return res;
}

Resultado Orbamig(const std::vector<std::string>& args, const std::filesystem::path& directorio) {
  return Ejecuta(Herramienta("orbamig"), args, directorio);
}

}  // namespace orba::prueba
