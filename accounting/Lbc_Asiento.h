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
};

// The record type that shares the numbering of the empty one: chr(255) followed by "RS", as
// the database holds it (UTF-8).
inline constexpr std::string_view kTipoRegResumen = "\xC3\xBFRS";

}  // namespace orba
