#pragma once
// Shared test helpers: a temporary directory removed at the end of the test, small file
// helpers, an environment-variable guard and a progress recorder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "corrida/Progreso.h"

namespace orba::prueba {

// A fresh, empty directory under the system's temporary directory; removed with everything in
// it when the object goes away.
class DirectorioTemporal {
 public:
  DirectorioTemporal();
  ~DirectorioTemporal();
  DirectorioTemporal(const DirectorioTemporal&) = delete;
  DirectorioTemporal& operator=(const DirectorioTemporal&) = delete;

  const std::filesystem::path& Ruta() const { return ruta_; }
  std::filesystem::path operator/(std::string_view nombre) const { return ruta_ / nombre; }

 private:
  std::filesystem::path ruta_;
};

// Fixture giving each test its own temporary directory `dir`.
class ConDirectorioTemporal : public ::testing::Test {
 protected:
  DirectorioTemporal dir;
};

// Writes the bytes exactly as given (creating parent directories).
void EscribeArchivo(const std::filesystem::path& ruta, std::string_view bytes);
// The whole file as bytes; empty when it cannot be read.
std::string LeeArchivo(const std::filesystem::path& ruta);
// The lines of a file without their line ends (CR LF or LF).
std::vector<std::string> LeeLineas(const std::filesystem::path& ruta);

// Sets (or, with nothing, removes) an environment variable for the guard's lifetime.
class VariableEntorno {
 public:
  VariableEntorno(std::string nombre, std::optional<std::string> valor);
  ~VariableEntorno();
  VariableEntorno(const VariableEntorno&) = delete;
  VariableEntorno& operator=(const VariableEntorno&) = delete;

 private:
  std::string nombre_;
  std::optional<std::string> anterior_;
};

// Records every progress call.
class ProgresoGrabador : public Progreso {
 public:
  struct Etapa {
    std::string tarea;
    uint64_t total = 0;
    uint64_t ultimo = 0;  // last record number reported
    std::vector<std::string> detalles;
    bool terminada = false;
  };
  std::vector<Etapa> etapas;

  void Comienza(std::string_view tarea, uint64_t total) override;
  void Detalle(std::string_view texto) override;
  void Avance(uint64_t n) override;
  void Termina() override;

 private:
  Etapa& Actual();
};

}  // namespace orba::prueba
