#pragma once
// Fixture of the payroll converter tests: an embedded database in a temporary directory, a
// scripted operator, the run's working state, and legacy records built from fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "corrida/Contexto.h"
#include "corrida/Informe.h"
#include "corrida/Operador.h"
#include "db/DB_Dll.h"
#include "payroll/Esqueleto.h"
#include "soporte/DirectorioTemporal.h"
#include "soporte/Registros.h"

namespace orba::prueba {

// Fixed slots of `largo` bytes (line end included), one per body.
std::string Ranuras(const std::vector<std::string>& cuerpos, size_t largo);

class BaseSueldos : public ConDirectorioTemporal {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path Datos() const { return dir.Ruta(); }
  void Archivo(const std::string& nombre, const std::string& contenido);
  // The lines of a file of the data directory.
  std::vector<std::string> Lineas(const std::string& nombre);

  // Rows of a query, each as the texts of its columns ("<NULL>" for NULL).
  std::vector<std::vector<std::string>> Filas(std::string sql);
  std::string Uno(std::string sql);
  void Ejecuta(std::string sql);

  // The report entry of a routine (the last one of that name).
  const ResumenConvertidor& Resumen(std::string_view rutina);

  DB_Dll db;
  OperadorGuion operador;
  ProgresoNulo progreso;
  Informe informe;
  Contexto ctx{db, operador, progreso, informe};
  sueldos::Corrida corrida{ctx, "", {}};
};

}  // namespace orba::prueba
