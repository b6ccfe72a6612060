#pragma once
// The lines of one journal entry paired for the two-column journal: the side with more lines
// (debit on a tie) drives, each of its lines is one row, and the other side's lines fill the
// first rows.
#include <string>
#include <vector>

#include "db/Recordset.h"
#include "util/Valor.h"

namespace orba {

struct LineaAsiento {
  Valor fecha;
  Valor tc, sucursal, numero, letra;
  Valor cabimporte;
  Valor detalle;
  std::string cuenta;
  Valor importe;
};

struct ParAsiento {
  const LineaAsiento* guia = nullptr;  // the driving line: the row's date, voucher and concept
  const LineaAsiento* debe = nullptr;
  const LineaAsiento* haber = nullptr;
};

// A line of MV_ASIENTOS at the recordset's current row.
LineaAsiento LeeLinea(const Recordset& rs);

std::vector<ParAsiento> Empareja(const std::vector<LineaAsiento>& debe,
                                 const std::vector<LineaAsiento>& haber);

// The driving line's columns of an AUX_SUBDIARIOS row: date (as a date), voucher, amount and
// concept.
void AsignaCabecera(Recordset& aux, const LineaAsiento& guia);

}  // namespace orba
