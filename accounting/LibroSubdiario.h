#pragma once
// The subsidiary journal as the work table AUX_SUBDIARIOS holds it for one user, read back and
// printed for people: each entry with its debit and credit columns side by side, account
// names, totals per entry and for the range, and whether each entry balances. As text for the
// terminal or as a standalone HTML page.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "util/Fecha.h"
#include "util/Moneda.h"

namespace orba {

class DB_Dll;

struct LadoRenglon {
  std::string cuenta;
  std::string nombre;
  std::optional<Moneda> importe;  // none: no line on this side of the row
};

struct AsientoSubdiario {
  std::string periodo;
  int mes = 0;
  int64_t numero = 0;
  std::optional<Fecha> fecha;
  std::string comprobante;  // "FC 0001-00000123A"
  std::string concepto;
  std::vector<std::pair<LadoRenglon, LadoRenglon>> renglones;  // debit, credit
  Moneda debe;
  Moneda haber;
  bool Balancea() const { return debe == haber; }
  std::string Numero() const;  // 03-0000123
};

struct LibroSubdiario {
  std::string tipo;  // the journal type (TIPO_REG)
  std::string desde, hasta;
  std::vector<AsientoSubdiario> asientos;
  Moneda debe;
  Moneda haber;
  int Desbalanceados() const;
};

// The user's rows of AUX_SUBDIARIOS in the order they were written, one entry per run of rows
// of the same period, month and number. Throws ErrorContable when they cannot be read.
std::vector<AsientoSubdiario> LeeAsientosSubdiario(DB_Dll& db, const std::string& usuario);

// Adds the entries' totals and the range's.
void Totaliza(LibroSubdiario& libro);

void ImprimeSubdiario(std::ostream& salida, const LibroSubdiario& libro);
void ImprimeSubdiarioHtml(std::ostream& salida, const LibroSubdiario& libro);

// An amount with two decimals and "." as decimal point: 1234.50, -3.00.
std::string Importe(const Moneda& m);

}  // namespace orba
