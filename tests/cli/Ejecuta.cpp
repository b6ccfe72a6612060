#include "cli/Ejecuta.h"

#include <sqlite3.h>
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

int64_t CuentaFilas(const std::filesystem::path& base, const std::string& tabla) {
  sqlite3* db = nullptr;
  int64_t n = -1;
  sqlite3_stmt* st = nullptr;
  std::string sql = "SELECT COUNT(*) FROM " + tabla;
  if (sqlite3_open_v2(base.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    n = sqlite3_column_int64(st, 0);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return n;
}

}  // namespace orba::prueba
