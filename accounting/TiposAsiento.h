#pragma once
// Types the accounting-entry rules hand to their callers (and those their operations name): the
// error that leaves an operation, the voucher book found by DatosComprobante and the outcome of the
// subsidiary journal.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "corrida/Operador.h"

namespace orba {

class Progreso;
class Recordset;
class Valor;
struct Fecha;

// An error that leaves an operation: a statement the database refused, or a value that does
// not convert. `mostrado` is set when the operator has already been asked about it (the
// recordset's own error dialog), so the operation's handler does not ask twice.
class ErrorContable : public std::runtime_error {
 public:
  ErrorContable(ErrorEjecucion e, bool yaMostrado)
      : std::runtime_error(e.descripcion), error(std::move(e)), mostrado(yaMostrado) {}
  ErrorEjecucion error;
  bool mostrado;
};

// The voucher book (talonario) the last DatosComprobante found; 0 when none.
int32_t& gTalonario();

// What GeneraAuxiliarSubdiarios did: every entry done (Completo), stopped by the operator with
// the entries done so far kept (Abortado), or rolled back after an error (Fallido: the user's
// previous rows stand).
struct ResultadoSubdiarios {
  enum Estado { Completo, Abortado, Fallido } estado = Completo;
  int64_t asientos = 0;  // entries written
  int64_t filas = 0;     // rows written
};

}  // namespace orba
