#pragma once
// Fixtures of the commercial tests: legacy records built from fields at positions, and an
// embedded database in a temporary directory with a scripted operator.
#include <gtest/gtest.h>

#include <filesystem>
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

  DB_Dll db;
  OperadorGuion operador;
  ProgresoNulo progreso;
  Informe informe;
  Contexto ctx{db, operador, progreso, informe};
};

}  // namespace orba::prueba
