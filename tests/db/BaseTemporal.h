#pragma once
// A fresh embedded database in a temporary directory, opened by its own DB_Dll with a scripted
// operator.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "corrida/Operador.h"
#include "db/DB_Dll.h"

namespace orba::prueba {

class BaseTemporal : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs a statement and fails the test when it reports an error.
  void Ejecuta(std::string sql);
  // The first column of the first row of a query, as text ("" when no row).
  std::string Uno(std::string sql);

  std::filesystem::path dir;
  std::filesystem::path archivo;
  OperadorGuion operador;
  DB_Dll db;
};

}  // namespace orba::prueba
