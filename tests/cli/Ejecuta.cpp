#include "cli/Ejecuta.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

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

bool OrbamigInterrumpido(const std::vector<std::string>& args,
                         const std::filesystem::path& directorio, int milisegundos) {
  std::string programa = Herramienta("orbamig").string();
  std::vector<std::string> copia = args;
  std::vector<char*> argv = {programa.data()};
  for (std::string& a : copia) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int nulo = open("/dev/null", O_RDWR);
    dup2(nulo, 0), dup2(nulo, 1), dup2(nulo, 2);
    if (chdir(directorio.c_str()) != 0) _exit(127);
    execv(programa.c_str(), argv.data());
    _exit(127);
  }
  auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(milisegundos);
  int estado = 0;
  while (std::chrono::steady_clock::now() < fin) {
    if (waitpid(pid, &estado, WNOHANG) == pid) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &estado, 0);
  return WIFSIGNALED(estado);
}

}  // namespace orba::prueba
