#pragma once
// One record of the stock balances file and the stock movement it becomes: a balance of 0 or
// more is an entry ("IR"), a negative one an exit ("VS"), each kind numbered on its own.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "db/Conexion.h"
#include "db/DB_Dll.h"
#include "util/Valor.h"

namespace orba::comercial {

struct SaldoStock {
  std::string articulo;  // 25-wide
  std::string deposito;  // 4-wide; the default warehouse when blank
  Fecha fecha;           // YYYYMMDD; today when not a valid date
  Moneda cantidad;
};

// Cuts a record of AR_STOCK.SEC; `deposito` is the 4-wide default warehouse.
SaldoStock LeeSaldo(std::string_view cuerpo, const std::string& deposito, const Fecha& hoy);

// Running numbers of the movements, counted separately for "IR" and for "VS".
class NumeracionStock {
 public:
  // The kind and number of the next movement of that quantity.
  std::pair<const char*, int> Proximo(Moneda cantidad) const;
  // That movement was stored: the number is taken.
  void Usado(Moneda cantidad) { ++(cantidad < Moneda() ? salidas_ : entradas_); }

 private:
  int entradas_ = 0, salidas_ = 0;
};

// An article's data as the movements carry them (empty when the article is missing).
struct DatosArticulo {
  std::string descripcion, unidad;  // unit 4-wide
  Valor cuentaProveedor;            // NULL when empty
};

// The article lookup and the movement insert, with bound values.
class EscritorStock {
 public:
  EscritorStock(DB_Dll& db, std::string motivo);
  ~EscritorStock();
  std::optional<ErrorDB> Articulo(const std::string& articulo, DatosArticulo& datos);
  // Writes the movement with the next number of its kind (taken only when it is stored).
  std::optional<ErrorDB> Movimiento(const SaldoStock& s, const DatosArticulo& d);
  // Opening-balance movements of the motive already in V_MV_STOCK.
  int64_t Anteriores();

 private:
  DB_Dll& db_;
  std::string motivo_;
  NumeracionStock numeros_;
  void CargaArticulos(Conexion& c);

  std::unique_ptr<Sentencia> articulo_, inserta_;
  std::optional<ErrorDB> error_;
  std::unordered_map<std::string, DatosArticulo> articulos_;  // code as stored -> its data
};

}  // namespace orba::comercial
