#pragma once
// A database reached through the driver manager: an embedded database file (created with the
// whole schema) opened through the SQLite ODBC driver registered in this folder's odbcinst.ini,
// attached to a DB_Dll of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "corrida/Operador.h"
#include "db/DB_Dll.h"
#include "db/odbc/ConexionOdbc.h"
#include "soporte/DirectorioTemporal.h"

namespace orba::prueba {

// The ODBC connection string of a database file through the project's SQLite driver.
std::string CadenaSQLiteOdbc(const std::filesystem::path& archivo);

class BaseOdbc : public ConDirectorioTemporal {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs a statement on the connection and fails the test when it reports errors.
  void Ejecuta(const std::string& sql);
  // The first column of the first row of a query ("<nada>" when there is none).
  std::string Uno(std::string sql);

  std::filesystem::path archivo;
  std::shared_ptr<odbc::ConexionOdbc> con;
  DB_Dll db;
  OperadorGuion operador;
};

}  // namespace orba::prueba
