#pragma once
// Small pieces every commercial converter shares: finding its source file under the error
// convention, the text of converted values, codes that are NULL when blank, and the record
// outcome that goes to the run report.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "db/ErrorDB.h"
#include "db/Valor.h"
#include "startup/Contexto.h"
#include "startup/utilidades/Operador.h"

namespace orba {
class Sentencia;
}

namespace orba::comercial {

// Separator between the items of an error-file line (the one the payroll files use).
inline constexpr std::string_view kSeparadorErrores = "\t";

// The source file `nombre` of the data directory (letter case ignored). When it is missing the
// error dialog is shown under the routine's name: Retry looks again, any other answer notes the
// missing file in the report and gives nothing. `comoAviso` notes it as a notice instead
// (without the dialog): for files that may be absent.
std::optional<std::filesystem::path> BuscaFuente(Contexto& ctx, const std::filesystem::path& dir,
                                                 std::string_view nombre, std::string_view rutina,
                                                 bool comoAviso = false);

// A message box of the run ("FINALIZADO", ...), kept in the report too.
void MensajeCorrida(Contexto& ctx, const std::string& texto);

// A converter that cannot start: its report entry says why and that it was left; nothing is
// written. Returns false.
bool NoComienza(Contexto& ctx, std::string_view rutina, const std::string& motivo);

// Prepared statements of a writer: the error when the statement is not there (the error of
// preparing it, or no connection), and running one to its end (it is then ready again).
std::optional<ErrorDB> NoPreparada(const std::optional<ErrorDB>& alPreparar, const Sentencia* s);
std::optional<ErrorDB> CorreSentencia(Sentencia& s);

// Shows the start of a record (legacy bytes) in the progress detail, decoding only when it is
// not ASCII.
void MuestraDetalle(Progreso& progreso, std::string_view crudo);

// Text of a converted value ("" for none or NULL).
std::string Texto(const std::optional<Valor>& v);

// The 4-wide (or `ancho`-wide) form of a code, or NULL when the code is blank.
Valor CodigoONulo(std::string_view codigo, int ancho = 4);

// What became of one source record, for the run report: written unless a rule skipped it or
// one of its writes failed (then rejected with the first failure's text).
class Desenlace {
 public:
  void Omite(const char* regla) { regla_ = regla; }  // the rule's fixed text
  void Rechaza(const ErrorEjecucion& e) {
    if (motivo_.empty()) motivo_ = MotivoRechazo(e);
  }
  bool Rechazado() const { return !motivo_.empty(); }
  // Adds the record to the current converter of the report.
  void Cuenta(Informe& informe) const;

 private:
  std::string_view regla_;
  std::string motivo_;
};

}  // namespace orba::comercial
