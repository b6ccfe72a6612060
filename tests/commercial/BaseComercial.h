#pragma once
// Fixtures of the commercial tests: legacy records built from fields at positions, and an
// embedded database in a temporary directory with a scripted operator.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "corrida/Contexto.h"
#include "corrida/Informe.h"
#include "corrida/Operador.h"
#include "db/DB_Dll.h"
#include "soporte/DirectorioTemporal.h"
#include "soporte/Registros.h"

namespace orba::prueba {

// A fixed-length slot of `largo` bytes (line end included) holding the body.
std::string Ranura(const std::string& cuerpo, size_t largo);

// A path quoted for the shell.
std::string Citado(const std::filesystem::path& p);

class BaseComercial : public ConDirectorioTemporal {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The data directory (created) and a file in it.
  std::filesystem::path Datos() const { return dir / "DATOS"; }
  void Archivo(const std::string& nombre, const std::string& contenido);

  // Rows of a query, each as the texts of its columns ("<NULL>" for NULL).
  std::vector<std::vector<std::string>> Filas(std::string sql);
  std::string Uno(std::string sql);
  // Runs a statement; fails the test on error.
  void Ejecuta(std::string sql);

  // Runs orbamig's `orden` with `opciones` (quoted as a shell would need) on the test's
  // database, errors ignored, the report in informe.json; its exit status. What it printed goes
  // to `salida`, the report to `informeJson`.
  int Corre(const std::string& orden, const std::string& opciones);
  std::string salida;
  nlohmann::json informeJson;

  DB_Dll db;
  OperadorGuion operador;
  ProgresoNulo progreso;
  Informe informe;
  Contexto ctx{db, operador, progreso, informe};
};

}  // namespace orba::prueba
