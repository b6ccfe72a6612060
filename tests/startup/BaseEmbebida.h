#pragma once
// A fresh embedded database in a temporary directory, opened by its own DB_Dll, with the
// start-up's shared values reset.
#include <gtest/gtest.h>

#include <string>

#include "corrida/Operador.h"
#include "db/DB_Dll.h"
#include "soporte/DirectorioTemporal.h"

namespace orba::prueba {

class BaseEmbebida : public ConDirectorioTemporal {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Opens the database file (created with the whole schema when missing).
  void Abre();
  void Ejecuta(std::string sql);

  std::string archivo;
  OperadorGuion operador;
  DB_Dll db;
};

}  // namespace orba::prueba
