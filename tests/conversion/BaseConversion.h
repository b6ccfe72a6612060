#pragma once
// Fixture of the converter-core tests: an embedded database behind a wrapper that fails on
// demand, a scripted operator, the run report, and a small converter that reloads
// P_TA_EstadoCivil from "ESTADOS.SEC" (one plain INSERT per record: key at 1, description at 25).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "conversion/Convertidor.h"
#include "db/DB_Dll.h"
#include "soporte/ConexionFallida.h"
#include "soporte/DirectorioTemporal.h"
#include "startup/Contexto.h"

namespace orba::prueba {

class BaseConversion : public ConDirectorioTemporal {
 protected:
  void SetUp() override;
  void TearDown() override { db.Cierra(); }

  std::filesystem::path Datos() const { return dir / "datos"; }
  // ESTADOS.SEC holding one line per key ("key,description" bodies).
  void Fuente(const std::vector<std::string>& claves);
  // Runs the test converter; false when the operator left it.
  bool Convierte(const conversion::Fuente& fuente);
  conversion::Fuente Recarga() const;  // empties the table first
  // The keys stored, in order.
  std::vector<std::string> Claves();
  int Cantidad();
  const ResumenConvertidor& Ultimo() const { return informe.Convertidores().back(); }

  DB_Dll db;
  std::shared_ptr<ConexionFallida> fallas;
  OperadorGuion operador;
  ProgresoNulo progreso;
  Informe informe;
  Contexto ctx{db, operador, progreso, informe};
};

}  // namespace orba::prueba
