#pragma once
// The system configuration values: key/value rows of the configuration table (columns CLAVE,
// VALOR, valoraux). LeeConfiguracion reads one key; CargaConfiguracion, run once at the end of
// start-up, loads the fixed set below.
#include <cstdint>
#include <string>

#include "util/Moneda.h"

namespace orba {

class DB_Dll;

struct ValoresConfiguracion {
  std::string gTablaConfiguracion;  // empty: "TA_CONFIGURACION"
  bool MostrarStockenConsultas = false;
  std::string TituloClientes;
  std::string TituloProveedores;
  std::string ArchivoTareas;  // program directory + "CVDOCTareas.cvl"
  bool EXIGECLAVECONSULTALIKEARTICULOS = false;
  bool UsaConsultaLike = false;
  std::string CantidadDecimales;
  bool UsaMultilesMonedas = false;
  bool UsaFacturaProforma = false;
  bool USACCOSTO = false;
  bool USA_STK_STOCK_UDKG = false;
  std::string UNegocio;      // business unit of the logged user ("   1" when it has none)
  bool VerProforma = false;  // read from the user's row when UsaFacturaProforma is on
  std::string UNIDADDEMEDIDA_M3;
  std::string UNIDADDEMEDIDA_BL;
  std::string UNIDADDEMEDIDA_KG;
  int16_t PERIODO = 0;
  bool VALIDACODIGOBARRA = false;
  bool ModuloOrdenDeTrabajo = true;
  bool V_ModificaCPrecio = true;
  bool C_ModificaCPrecio = true;
  bool MADERERA = true;
  std::string MAD_TIRAS, MAD_P2, MAD_ML, MAD_M2, MAD_HOJAS, MAD_ML_P2, MAD_M2_P2, MAD_ML_M2;
  std::string CuentaCtroDist;
  Moneda MaxDto;
  Moneda MaxDtoProforma;
  bool PideClave_StockNeg = true;
  bool PideClave_MarkUpBase = true;
  bool PideClave_LimiteCredito = true;
  bool SS_BloqueoActivo = false;
  bool UTILIZARFECHADIA = false;
  int16_t CONDIVAEMPRESA = 0;
  std::string Top_Default;
};
ValoresConfiguracion& Configuracion();

// The value of a key: a single blank " " when the key is absent (the auxiliary value is then
// left unchanged), else the null-safe VALOR, with `valorAux` receiving valoraux. The statement
// is sent in upper case except for the keys "[FECHA DESDE]" and "[FECHA HASTA]".
// The statement that reads one key of the table (empty name: "TA_CONFIGURACION").
std::string SentenciaConfiguracion(const std::string& tabla, const std::string& clave);

std::string LeeConfiguracion(DB_Dll& db, const std::string& Clave, std::string& valorAux);
std::string LeeConfiguracion(const std::string& Clave, std::string& valorAux);
std::string LeeConfiguracion(const std::string& Clave);

// Loads every configuration value; a key that fails keeps its previous value. Also sets the
// colours gColorFondo and gColorLetra of the start-up globals.
void CargaConfiguracion(DB_Dll& db, const std::string& gPathSistema);

}  // namespace orba
