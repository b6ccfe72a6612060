#pragma once
// Fixture of the entry rules' database tests: an embedded database whose connection records
// every statement sent, a scripted operator, and rows of fiscal years, entries and settings
// written in a few words.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounting/Lbc_Asiento.h"
#include "corrida/Operador.h"
#include "db/ConexionEspia.h"
#include "db/DB_Dll.h"
#include "soporte/DirectorioTemporal.h"

namespace orba::prueba {

class BaseContable : public ConDirectorioTemporal {
 protected:
  void SetUp() override;
  void TearDown() override;

  void Ejecuta(std::string sql);
  std::vector<std::vector<std::string>> Filas(std::string sql);
  void Configura(const std::string& clave, const std::string& valor);
  // A fiscal year with its dates as dd/mm/yyyy.
  void Ejercicio(const std::string& periodo, const std::string& desde, const std::string& hasta,
                 bool cerrado = false, bool cancelacion = false, bool cierre = false);

  // One line of MV_ASIENTOS (the columns the entry rules read).
  struct Linea {
    std::string periodo = "2006";
    int mes = 3;
    int numero = 1;
    std::string fecha = "15/03/2006";
    std::string dh = "D";
    std::string cuenta = "1101";
    double importe = 100;
    std::string tipoReg;
    std::string tc = "  FC";
    std::string sucursal = "0001";
    std::string nro = "00000001";
    std::string letra = "A";
    std::string detalle = "Ventas";
  };
  void Asiento(const Linea& l);
  // A line of entry `numero` (March 2006 unless changed afterwards).
  static Linea L(int numero, const std::string& dh, const std::string& cuenta, double importe);

  // The statements sent since the last call.
  std::vector<std::string> Enviadas();

  DB_Dll db;
  OperadorGuion operador;
  std::shared_ptr<ConexionEspia> espia;
  std::shared_ptr<Conexion> real;        // the engine's connection behind the spy
  std::unique_ptr<Lbc_Asiento> asiento;  // created after the settings of each test
  Lbc_Asiento& A();
};

}  // namespace orba::prueba
