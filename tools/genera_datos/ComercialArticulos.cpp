// Articles: the main article file (AR_ARTIC.SEC), the article files of the companies of the
// group, the price-list text file (LISTA.TXT) and the fixed-position price file (AR_PRECI.SEC).
#include <fmt/format.h>

#include <fstream>
#include <stdexcept>

#include "tools/genera_datos/Azar.h"
#include "tools/genera_datos/Comercial.h"

namespace orba::genera::comercial {

namespace {

struct Producto {
  const char* descripcion;
  const char* rubro;   // article groups table
  const char* unidad;  // units table
  const char* tipo;    // article types table
};
constexpr Producto kProductos[] = {
    {"Harina 000 x 1 kg", "1", "KG", "1"},
    {"Azúcar común x 1 kg", "1", "KG", "1"},
    {"Aceite de girasol x 900 ml", "1", "UD", "1"},
    {"Yerba mate x 500 g", "1", "UD", "1"},
    {"Café molido x 250 g", "1", "UD", "1"},
    {"Té en saquitos x 25", "1", "CJ", "1"},
    {"Vino tinto Malbec x 750 ml", "2", "UD", "1"},
    {"Agua mineral sin gas x 2 l", "2", "LT", "1"},
    {"Jabón en polvo x 800 g", "3", "UD", "1"},
    {"Lavandina x 1 l", "3", "LT", "1"},
    {"Pan francés", "4", "KG", "2"},
    {"Pan dulce con frutas", "4", "UD", "1"},
    {"Leche entera x 1 l", "5", "LT", "1"},
    {"Dulce de leche x 400 g", "5", "UD", "1"},
    {"Queso cremoso (horma)", "5", "KG", "1"},
    {"Reparto a domicilio", "1", "UD", "3"},
};

constexpr int kCuerpoPrecios = 46;  // two-digit length prefix

using A = Articulo;
std::string Monto(int64_t c) { return Importe(c); }

// Amounts are left-aligned and at most 10 characters long, so that a reader that starts two
// characters early (the per-file window) cuts the same value.
constexpr Campo<A> kArticulo[] = {
    {5, 20, "article code", [](const A& a) { return a.codigo; }},
    {25, 50, "description", [](const A& a) { return a.descripcion; }},
    {90, 5, "article type code", [](const A& a) { return a.tipo; }},
    {95, 4, "article group code", [](const A& a) { return a.rubro; }},
    {112, 1, "suspended flag", [](const A& a) { return a.suspendido; }},
    {113, 1, "exempt flag", [](const A& a) { return a.exento; }},
    {120, 3, "unit code", [](const A& a) { return a.unidad; }},
    {142, 6, "supplier code", [](const A& a) { return a.proveedor; }},
    {148, 12, "cost", [](const A& a) { return Monto(a.costo); }},
    {170, 12, "price 1", [](const A& a) { return Monto(a.precios[0]); }},
    {182, 12, "price 2", [](const A& a) { return Monto(a.precios[1]); }},
    {194, 12, "price 3", [](const A& a) { return Monto(a.precios[2]); }},
    {206, 12, "price 4", [](const A& a) { return Monto(a.precios[3]); }},
    {218, 12, "taxes", [](const A& a) { return Monto(a.impuestos); }},
};

struct Precio {
  std::string lista, articulo;
  int64_t precio;
  std::string conIva;
};
constexpr Campo<Precio> kPrecio[] = {
    {1, 3, "list code", [](const Precio& p) { return p.lista; }},
    {4, 15, "article code", [](const Precio& p) { return p.articulo; }},
    {23, 11, "price", [](const Precio& p) { return Importe(p.precio); }, Alinea::Derecha},
    {45, 2, "with-IVA flag", [](const Precio& p) { return p.conIva; }},
};

// Articles of company file k (0-based): codes 1..15N of the main file shifted by k * 10N, so
// the first company shares codes with the main file and neighbouring companies share codes
// with each other.
int ArticuloDeEmpresa(const Parametros& p, size_t k, int i) {
  return static_cast<int>(k) * 10 * p.escala + i;
}

Escrito EscribeArchivo(const Parametros& p, const std::string& nombre, int desde, int hasta) {
  ArchivoSec sec(DirectorioComercial(p), nombre, kRanuraArticulos);
  const int largo = LargoCuerpo(kRanuraArticulos);
  for (int n = desde; n <= hasta; ++n) {
    sec.Escribe(Arma<A>(kArticulo, DatosArticulo(p, n), largo));
  }
  return sec.Cierra();
}

Escrito EscribeListaTexto(const Parametros& p) {
  const auto ruta = DirectorioComercial(p) / "LISTA.TXT";
  std::ofstream salida(ruta, std::ios::binary | std::ios::trunc);
  Escrito e{"LISTA.TXT", 0, 0};
  for (int n = 1; n <= CantidadArticulos(p); n += 2) {
    const Articulo a = DatosArticulo(p, n);
    const std::string linea = fmt::format("MAY,{},{}\r\n", a.codigo, Importe(a.precios[1]));
    salida << linea;
    ++e.registros;
    e.bytes += linea.size();
  }
  if (!salida.flush()) {
    throw std::runtime_error("error al escribir " + ruta.string());
  }
  return e;
}

Escrito EscribePrecios(const Parametros& p) {
  ArchivoSec sec(DirectorioComercial(p), "AR_PRECI.SEC");
  const char* listas[] = {"01", "B", "C", "1", "A"};  // 1, 2, 3, A and 01 are not imported
  for (int n = 1; n <= CantidadArticulos(p); n += 3) {
    const Articulo a = DatosArticulo(p, n);
    const char* lista = listas[static_cast<size_t>(n) % std::size(listas)];
    sec.Escribe(Arma<Precio>(kPrecio, {lista, a.codigo, a.precios[2], n % 2 ? "SI" : "NO"},
                             kCuerpoPrecios));
  }
  return sec.Cierra();
}

}  // namespace

int CantidadArticulos(const Parametros& p) { return 60 * p.escala; }

std::string CodigoArticulo(int n) { return fmt::format("ART{:05}", n); }

Articulo DatosArticulo(const Parametros& p, int n) {
  Azar azar(p.semilla, "articulo", static_cast<uint64_t>(n));
  const Producto& prod = kProductos[static_cast<size_t>(n - 1) % std::size(kProductos)];
  Articulo a;
  a.codigo = CodigoArticulo(n);
  a.descripcion = prod.descripcion;
  a.tipo = prod.tipo;
  a.rubro = prod.rubro;
  a.unidad = prod.unidad;
  a.proveedor = Numero(azar.Entre(1, CantidadProveedores(p)));
  a.suspendido = azar.Porcentaje(5) ? "1" : "0";
  a.exento = std::string_view(prod.tipo) == "3" ? "1" : "0";
  a.costo = azar.Entre(100, 5000) * 10;
  for (size_t i = 0; i < a.precios.size(); ++i) {
    a.precios[i] = a.costo * static_cast<int64_t>(150 - 10 * i) / 100;
  }
  a.impuestos = a.costo * 21 / 100;
  // Articles with a blank field, the same in every file that holds them.
  if (n == 2) {
    a.unidad = "";  // blank unit: "UD"
  } else if (n == 3) {
    a.rubro = "";  // blank group: NULL
  } else if (n == 4) {
    a.proveedor = "";  // blank supplier: NULL account
  }
  return a;
}

std::vector<Escrito> EscribeArticulos(const Parametros& p) {
  std::vector<Escrito> v;
  v.push_back(EscribeArchivo(p, "AR_ARTIC.SEC", 1, CantidadArticulos(p)));
  for (size_t k = 0; k < kArchivosEmpresas.size(); ++k) {
    v.push_back(EscribeArchivo(p, std::string(kArchivosEmpresas[k]) + ".SEC",
                               ArticuloDeEmpresa(p, k, 1), ArticuloDeEmpresa(p, k, 15 * p.escala)));
  }
  v.push_back(EscribeListaTexto(p));
  v.push_back(EscribePrecios(p));
  return v;
}

}  // namespace orba::genera::comercial
