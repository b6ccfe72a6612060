/*
 * Creates a uniquely named temporary directory and removes it, with its content, on destruction.
 * Also provides byte-exact file writing and reading, line reading that drops a CR before each LF,
 * and an environment guard that restores the previous value or absence. Its progress recorder
 * keeps one stage per Comienza.
 */
#include "soporte/DirectorioTemporal.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#ifdef _WIN32
#include <process.h>
#define ORBA_PID _getpid()
#else
#include <unistd.h>
#define ORBA_PID getpid()
#endif

namespace orba::prueba {

namespace fs = std::filesystem;

DirectorioTemporal::DirectorioTemporal() {
  static std::atomic<unsigned> contador{0};
  std::random_device azar;
  // The name joins the process id, a process-wide counter and a random number. Since
  // create_directory fails on an existing path, a taken name is never reused, and after 100 failed
  // tries the constructor throws.
  for (int intento = 0; intento < 100; ++intento) {
    fs::path p = fs::temp_directory_path() /
                 ("orbamig-prueba-" + std::to_string(ORBA_PID) + "-" + std::to_string(contador++) +
                  "-" + std::to_string(azar() % 100000));
    std::error_code ec;
    if (fs::create_directory(p, ec)) {
      ruta_ = p;
      return;
    }
  }
  throw std::runtime_error("no se pudo crear un directorio temporal");
}

DirectorioTemporal::~DirectorioTemporal() {
  std::error_code ec;
  // The error_code form keeps the destructor from throwing when removal fails.
  fs::remove_all(ruta_, ec);
}

void EscribeArchivo(const fs::path& ruta, std::string_view bytes) {
  if (ruta.has_parent_path()) fs::create_directories(ruta.parent_path());
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string LeeArchivo(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

std::vector<std::string> LeeLineas(const fs::path& ruta) {
  std::vector<std::string> r;
  std::istringstream in(LeeArchivo(ruta));
  for (std::string l; std::getline(in, l);) {
    // Drops the CR left by a CR LF line end.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    r.push_back(l);
  }
  return r;
}

namespace {

void Pone(const std::string& nombre, const std::optional<std::string>& valor) {
#ifdef _WIN32
  // An empty value removes the variable here, matching unsetenv on the other branch.
  _putenv_s(nombre.c_str(), valor ? valor->c_str() : "");
#else
  if (valor) {
    setenv(nombre.c_str(), valor->c_str(), 1);
  } else {
    unsetenv(nombre.c_str());
  }
#endif
}

}  // namespace

VariableEntorno::VariableEntorno(std::string nombre, std::optional<std::string> valor)
    : nombre_(std::move(nombre)) {
  // An unset variable leaves anterior_ empty, so the destructor removes it again.
  if (const char* v = std::getenv(nombre_.c_str())) anterior_ = v;
  Pone(nombre_, valor);
}

VariableEntorno::~VariableEntorno() { Pone(nombre_, anterior_); }

ProgresoGrabador::Etapa& ProgresoGrabador::Actual() {
  // A call before any Comienza opens an unnamed stage instead of failing.
  if (etapas.empty()) etapas.emplace_back();
  return etapas.back();
}

void ProgresoGrabador::Comienza(std::string_view tarea, uint64_t total) {
  etapas.push_back({std::string(tarea), total, 0, {}, false});
}

void ProgresoGrabador::Detalle(std::string_view texto) { Actual().detalles.emplace_back(texto); }

void ProgresoGrabador::Avance(uint64_t n) { Actual().ultimo = n; }

void ProgresoGrabador::Termina() { Actual().terminada = true; }

}  // namespace orba::prueba
