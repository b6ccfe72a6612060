/*
 * Keeps the program directory in one mutex-guarded variable: AsignaDirectorio sets it, and
 * Directorio, when it is still empty, fills it with the executable's directory and keeps it.
 * DirectorioArchivos returns that directory when writable, else DirectorioUsuario, which passes
 * its directory to CreaDirectorioPrivado on every call.
 */
#include "util/Aplicacion.h"

#include <cstdlib>
#include <mutex>

#include "platform/Sistema.h"

namespace orba {

namespace fs = std::filesystem;

namespace {

std::mutex mutex_;
fs::path directorio_;

}  // namespace

void Aplicacion::AsignaDirectorio(const fs::path& dir) {
  std::lock_guard lock(mutex_);
  directorio_ = dir;
}

fs::path Aplicacion::Directorio() {
  std::lock_guard lock(mutex_);
  if (directorio_.empty()) directorio_ = plataforma::DirectorioEjecutable();
  return directorio_;
}

fs::path Aplicacion::DirectorioUsuario() {
  fs::path dir;
  if (const char* v = std::getenv("ORBAMIG_DATOS_USUARIO"); v != nullptr && *v != '\0') {
    dir = v;
  } else {
    dir = plataforma::DirectorioDatosUsuarioNativo();
  }
  plataforma::CreaDirectorioPrivado(dir);
  return dir;
}

fs::path Aplicacion::DirectorioArchivos() {
  fs::path programa = Directorio();
  if (plataforma::DirectorioEscribible(programa)) return programa;
  return DirectorioUsuario();
}

}  // namespace orba
