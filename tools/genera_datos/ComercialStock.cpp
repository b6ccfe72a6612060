// Stock balances file (AR_STOCK.SEC): the opening balance of each article in its warehouses.
#include <fmt/format.h>

#include "tools/genera_datos/Azar.h"
#include "tools/genera_datos/Comercial.h"

namespace orba::genera::comercial {

namespace {

constexpr int kCuerpoStock = 80;  // line mode

struct Saldo {
  std::string articulo, deposito, fecha, cantidad, unidad;
};
using S = Saldo;
constexpr Campo<S> kStock[] = {
    {1, 24, "article code", [](const S& s) { return s.articulo; }},
    {25, 3, "warehouse code", [](const S& s) { return s.deposito; }},
    {29, 8, "date (YYYYMMDD)", [](const S& s) { return s.fecha; }},
    {37, 12, "balance quantity", [](const S& s) { return s.cantidad; }, Alinea::Derecha},
    {70, 3, "unit code", [](const S& s) { return s.unidad; }},
};

constexpr const char* kFecha = "20060731";

}  // namespace

Escrito EscribeStock(const Parametros& p) {
  ArchivoSec sec(DirectorioComercial(p), "AR_STOCK.SEC");
  auto escribe = [&](const Saldo& s) { sec.Escribe(Arma<S>(kStock, s, kCuerpoStock)); };
  for (int n = 1; n <= CantidadArticulos(p); ++n) {
    const Articulo a = DatosArticulo(p, n);
    Azar azar(p.semilla, "stock", static_cast<uint64_t>(n));
    const std::string cantidad = n == 1 ? "0.00" : Importe(azar.Entre(1, 5000) * 50);
    escribe({a.codigo, "1", kFecha, cantidad, a.unidad});
    if (n % 3 == 0) {
      escribe({a.codigo, "2", kFecha, Importe(azar.Entre(1, 500) * 100), a.unidad});
    }
  }
  const Articulo a = DatosArticulo(p, 2);
  escribe({a.codigo, "2", kFecha, "-5.00", a.unidad});     // negative balance
  escribe({a.codigo, "1", kFecha, "3.00-", a.unidad});     // negative, sign after the number
  escribe({a.codigo, "", kFecha, "7.00", a.unidad});       // blank warehouse: the default one
  escribe({a.codigo, "2", "00000000", "1.00", a.unidad});  // not a date
  escribe({"ART99999", "1", kFecha, "4.00", "UD"});        // article missing from the articles
  return sec.Cierra();
}

}  // namespace orba::genera::comercial
