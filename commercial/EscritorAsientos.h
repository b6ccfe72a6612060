#pragma once
// Writing sales entries: the lines of MV_ASIENTOS, the applications of mv_aplicacion, the
// fiscal years of MV_EJERCICIOS, the existence check that keeps a second run from writing a
// voucher twice, and entry numbers. Rows go through prepared statements with bound values.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "accounting/Lbc_Asiento.h"
#include "commercial/AsientoVenta.h"
#include "db/Conexion.h"
#include "db/DB_Dll.h"

namespace orba::comercial {

// The next entry number of each month: the table is asked once per month and period
// (UltimoNumeroAsiento), then the run counts on from there, so numbering costs the same for
// the first voucher and the millionth. Only this run writes the table while it lasts.
class NumeradorAsientos {
 public:
  explicit NumeradorAsientos(Lbc_Asiento& asiento) : asiento_(asiento) {}
  // The number of the month's next entry; 0 when the table could not be asked.
  int32_t Siguiente(const std::string& periodo, int mes);
  // The entry with that number was stored.
  void Usado(const std::string& periodo, int mes, int32_t numero);

 private:
  Lbc_Asiento& asiento_;
  std::map<std::pair<std::string, int>, int32_t> ultimo_;
};

class EscritorAsientos {
 public:
  explicit EscritorAsientos(DB_Dll& db);
  ~EscritorAsientos();

  // Whether MV_ASIENTOS holds a line of that voucher (tc, branch, number and letter).
  std::optional<ErrorDB> Existe(const AsientoVenta& a, bool& existe);
  // Creates the fiscal year of the period in MV_EJERCICIOS when it is missing.
  std::optional<ErrorDB> Ejercicio(const std::string& periodo);
  // Line `i` of the entry (Secuencia i + 1), with the VAT-book columns on the first line.
  std::optional<ErrorDB> Linea(const AsientoVenta& a, size_t i, int32_t numero);
  std::optional<ErrorDB> Aplica(const Aplicacion& ap);

 private:
  DB_Dll& db_;
  std::unique_ptr<Sentencia> existe_, linea_, aplica_;
  std::optional<ErrorDB> error_;  // of preparing the statements
};

}  // namespace orba::comercial
