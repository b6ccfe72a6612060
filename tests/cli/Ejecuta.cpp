/*
 * Runs the build's tools as child processes for the tests and reads what they leave behind.
 * Ejecuta builds a shell command line with every piece quoted, feeds /dev/null as input, sends
 * output and errors to files in a temporary directory, and reads them back once the shell returns.
 * LanzaOrbamig instead forks and execs orbamig directly with the caller's descriptors.
 * OrbamigInterrumpido starts orbamig that way, polls it, and kills it at a deadline. CuentaFilas
 * opens an SQLite file read-only to count the rows of a table.
 */
#include "cli/Ejecuta.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "soporte/DirectorioTemporal.h"

namespace orba::prueba {

namespace {

// Single quotes make the shell take everything literally; an embedded quote becomes '\'' (close,
// escaped quote, reopen), so it's turns into 'it'\''s'.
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
  // The capture directory lives until return, so both files are read back before it is removed.
  DirectorioTemporal captura;
  // The cd comes first so the program runs with `directorio` as its working directory, and &&
  // keeps the program from running if the cd fails.
  std::string orden = "cd " + Comillas(directorio.string()) + " && " + Comillas(programa.string());
  for (const std::string& a : args) orden += " " + Comillas(a);
  orden += " </dev/null >" + Comillas((captura / "salida").string()) + " 2>" +
           Comillas((captura / "errores").string());
  int r = std::system(orden.c_str());
  Resultado res;
  // std::system returns a wait status; a child ended by a signal is not WIFEXITED and is reported
  // as -1.
  res.estado = WIFEXITED(r) ? WEXITSTATUS(r) : -1;
  res.salida = LeeArchivo(captura / "salida");
  res.errores = LeeArchivo(captura / "errores");
  return res;
}

Resultado Orbamig(const std::vector<std::string>& args, const std::filesystem::path& directorio) {
  return Ejecuta(Herramienta("orbamig"), args, directorio);
}

int64_t CuentaFilas(const std::filesystem::path& base, const std::string& tabla) {
  sqlite3* db = nullptr;
  int64_t n = -1;
  sqlite3_stmt* st = nullptr;
  std::string sql = "SELECT COUNT(*) FROM " + tabla;
  // Any failure in open, prepare or step leaves n at -1; finalize and close below take a null
  // handle harmlessly, and close also releases a handle that open returned on failure.
  if (sqlite3_open_v2(base.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    n = sqlite3_column_int64(st, 0);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return n;
}

pid_t LanzaOrbamig(const std::vector<std::string>& args, const std::filesystem::path& directorio,
                   int entrada, int salida, int errores) {
  std::string programa = Herramienta("orbamig").string();
  // execv needs non-const char*, so the arguments are copied and argv is built before fork; the
  // child then only redirects, changes directory and execs.
  std::vector<std::string> copia = args;
  std::vector<char*> argv = {programa.data()};
  for (std::string& a : copia) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    // Every descriptor given as -1 gets this /dev/null handle.
    int nulo = open("/dev/null", O_RDWR);
    dup2(entrada >= 0 ? entrada : nulo, 0);
    dup2(salida >= 0 ? salida : nulo, 1);
    dup2(errores >= 0 ? errores : nulo, 2);
    // Exit status 127 tells the parent the program never started, either because chdir failed or
    // because execv returned.
    if (chdir(directorio.c_str()) != 0) _exit(127);
    execv(programa.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

bool OrbamigInterrumpido(const std::vector<std::string>& args,
                         const std::filesystem::path& directorio, int milisegundos) {
  pid_t pid = LanzaOrbamig(args, directorio, -1, -1, -1);
  auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(milisegundos);
  int estado = 0;
  while (std::chrono::steady_clock::now() < fin) {
    // With WNOHANG, waitpid returns the pid only once the child has ended; ending before the
    // deadline counts as not interrupted.
    if (waitpid(pid, &estado, WNOHANG) == pid) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The blocking waitpid reaps the killed child. If it exited just before the kill, its status
  // shows a normal exit and the result is false.
  kill(pid, SIGKILL);
  waitpid(pid, &estado, 0);
  return WIFSIGNALED(estado);
}

}  // namespace orba::prueba
