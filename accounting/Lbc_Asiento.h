#pragma once
// The accounting-entry rules class: a service with one remembered value (the current fiscal
// period) that the conversions consult about the journal entries of MV_ASIENTOS, the fiscal
// years of MV_EJERCICIOS, vouchers and accounts. It reads the database through the shared
// DB_Dll; recordsets are opened forward-only and read-only and released before returning.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "accounting/TiposAsiento.h"

namespace orba {

class DB_Dll;

// A value that does not convert to the type asked for (the platform's "type mismatch").
class ErrorConversion : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Lbc_Asiento {
 public:
  // Creation: loads PeriodoActual from the configuration key "PERIODO". An absent or blank
  // key gives 0; a value that is not a 16-bit integer throws ErrorConversion.
  explicit Lbc_Asiento(DB_Dll& db);

  // The current fiscal period, the key of MV_EJERCICIOS (PERIODO).
  int16_t PeriodoActual = 0;

  // The next free entry number of an operative month: the greatest [NUMERO ASIENTO] of that
  // month and period plus 1, or 1 when there is none. Without a record type (or a blank one),
  // entries whose record type is empty or chr(255)+"RS" share one numbering; with one, only
  // entries of that record type count. The period defaults to PeriodoActual. When the query
  // fails and the operator does not retry it, the result is 0 (no number).
  int32_t UltimoNumeroAsiento(std::string_view Mes, std::optional<std::string> Tipo_Reg = {},
                              std::optional<std::string> Periodo = {});

  // The statement UltimoNumeroAsiento sends (month and period as given, record type trimmed).
  static std::string SentenciaUltimoNumero(std::string_view mes, std::string_view periodo,
                                           std::string_view tipoReg);

 protected:
  DB_Dll& db_;

  // Further operations of the class are declared below.

 public:
  // ---- Entry numbers and formats ----
  // Month of the date as two digits, "-", the entry number as seven digits: 03-0000123.
  // Throws ErrorContable when the number is not numeric.
  static std::string FormatDisplayNroAsiento(const Valor& NroAsiento, const Fecha& Fecha);
  // 03-0000123 gives "123".
  static std::string FormatNroAsiento(const std::string& Nro_Con_Formato);
  // An entry number as typed ("03-123", "0312") in the formatted form; under three
  // characters (without "-") it is returned unchanged.
  static std::string FMTNroAsiento(const std::string& NroAsiento);
  // 03-0000123 gives "3123": as text (kind absent, 8 or any other), or as a 32-bit integer
  // (kinds 2 and 3; an empty number gives 0; a value that is no integer throws ErrorContable).
  static Valor EliminaCarNroAsiento(const std::string& QueAsiento, std::optional<int> Tipo = {},
                                    const std::string& CHar = "-");
  // Check digit of an account code (weights 9, 7, 5, 3, 1), 0..99.
  static int16_t CalculoDV(std::string_view Cuenta);
  // Last day of the month (28..31); 0 for a month outside 1-12 or a year that is no number.
  static int16_t UltimoDiaMes(const std::string& Mes, const std::string& Anio);

  // ---- Fiscal years and periods (none of these writes) ----
  void EjercicioRango(std::string& FhDesde, std::string& FhHasta,
                      std::optional<int16_t> Periodo = {});
  // May entries be recorded in the period? A non-empty Periodo becomes PeriodoActual. The
  // optional outputs are written when given.
  bool ValidaEstadoPeriodoActual(std::string& Mensaje, const std::string& Periodo,
                                 bool* lCierre = nullptr, bool* lCancelacion = nullptr,
                                 bool* lNoCreado = nullptr);
  // Last date of the last fiscal year; the empty date (all zero) when there is none.
  Fecha FechaHastaUltimoPeriodo();
  // True when neither end date falls in another fiscal year (the year lPeriodo may hold them).
  bool ValidaRangoFechaEjercicio(const std::string& Fecha_Desde, const std::string& Fecha_Hasta,
                                 const std::optional<std::string>& lPeriodo = {});
  // Is the year before QueEjercicio closed? -1 stands for PeriodoActual (written back).
  bool EjercicioAnteriorCerrado(std::string& QueEjercicio);
  // Entries of the period dated on or outside the two dates?
  bool ExistenMovFueraPeriodo(const std::string& Periodo, const std::string& NFecha_Desde,
                              const std::string& NFecha_Hasta);
  // The last adjustment entry of the current period (empty texts and 0 when none).
  void UltimoAjuste(std::string& Fecha, std::string& Periodo, int32_t& NroAsiento);
  // Checks a typed date against the operative dates; sets lhayError and Mensaje when it is not
  // one (never clears the flag). Always returns the empty text.
  std::string FechaValidada(const std::string& Campo, std::string& Mensaje, bool& lhayError);

  // ---- Vouchers, accounts and fixed assets (none of these writes) ----
  // May this voucher number be booked? A booked number of a type whose numbering may change
  // asks the operator to take the next one (Numero is raised).
  bool ValidaComprobante(const std::string& TC, const std::string& Sucursal, std::string& Numero,
                         const std::string& Letra, std::string& Mensaje, std::string& MesOP,
                         std::string& NroAsiento, const std::string& FechaAsto,
                         const std::string& Cuenta);
  // Point of sale and next number of the voucher type for the letter L (sets gTalonario()).
  void DatosComprobante(const std::string& TC, std::string& suc, std::string& Nro, std::string& L,
                        const std::string& Uneg);
  std::string DeterminaLetra(const std::string& COND_IVA_CLIEN);
  bool ComprobanteEntrada(const std::string& TC);
  bool ValidaSubdiarioTC(const std::string& Subdiario, const std::string& TC);
  bool ValidaTCRegistraciones(const std::string& TC);
  // Is the date still open in the journal (no summary entry covers it)?
  bool ValidaFechaSubdiario(const std::string& Fecha, const std::string& Subdiario);
  bool AsientoResumenAnulado(const std::string& Subdiario, const std::string& NroAsiento_ConFomato);
  // lrcsaux, when given, receives the open recordset.
  bool ExisteEnMVAsientos(const std::string& TC, const std::string& suc, const std::string& Nro,
                          const std::string& L, const std::optional<std::string>& Proveedor = {},
                          Recordset* lrcsaux = nullptr);
  bool ExisteEnMVAsientos2(const std::string& TC, const std::string& suc, const std::string& Nro,
                           const std::string& L, const std::string& TipoReg,
                           const std::string& NroAsiento, const std::string& MesOP,
                           const std::string& Periodo,
                           const std::optional<std::string>& Proveedor = {},
                           Recordset* lrcsaux = nullptr);
  bool CuentaImputable(const std::string& Cuenta);
  // The outputs that are given receive the account's data (not for a closed account).
  bool ExisteCuentas(const std::string& Valor_Buscado, bool* Tipo = nullptr,
                     std::string* NombreLeido = nullptr, bool* BiendeUso = nullptr,
                     bool* Ajustable = nullptr);
  // Leaves LRsTmp open on the account's commercial data.
  bool ExisteDatosAdicionales(const std::string& Valor_Buscado, Recordset& LRsTmp);
  std::string UltimoIDBienDeUso();
  std::string UltimoIDNovedadBienDeUso(const std::string& CodigoBien);

  // ---- Subsidiary journal ----
  // Replaces the logged user's rows of AUX_SUBDIARIOS with the entries of the journal type
  // TipoSub dated in the range, one row per debit/credit line pair, in one transaction.
  ResultadoSubdiarios GeneraAuxiliarSubdiarios(const std::string& Fecha_Desde,
                                               const std::string& Fecha_Hasta,
                                               const std::string& TipoSub, Progreso& progreso,
                                               std::optional<bool> EsArchivoLegal = {});
};

// The record type that shares the numbering of the empty one: chr(255) followed by "RS", as
// the database holds it (UTF-8).
inline constexpr std::string_view kTipoRegResumen = "\xC3\xBFRS";

}  // namespace orba
