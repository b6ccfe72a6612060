/*
 * Imports articles into v_ma_articulos, and also into v_ma_precios for company files. Both tables
 * are written through key-based writers held by one Importador. ImportaArticulos reads AR_ARTIC
 * with k = 0 and then each listed company with k = i + 1. ImportaArticulosArchivo converts the
 * records of a single file with the window's Forma. Convierte cuts a record by the Forma's layout
 * and builds a row in kColumnas order. It then writes that row through the record's Escribe or,
 * for the wizard, directly with its own failure handling.
 */
#include "commercial/Articulos.h"

#include <optional>
#include <span>
#include <vector>

#include "commercial/Comun.h"
#include "commercial/IndiceCuentas.h"
#include "commercial/PorArchivo.h"
#include "conversion/Convertidor.h"
#include "db/EscritorPorClave.h"
#include "legacy/Campos.h"
#include "util/Utilidades.h"

namespace orba::comercial {

namespace U = Utilidades;
using legacy::Conv;

namespace {

constexpr const char* kRutina = "ImportaArticulos";

// Indexes into both kLayout and kLayoutArchivo, whose entries are in the same order.
enum Indice {
  kCodigo,
  kDescripcion,
  kTipo,
  kRubro,
  kSuspendido,
  kExento,
  kUnidad,
  kProveedor,
  kCosto,
  kPrecio1,
  kPrecio2,
  kPrecio3,
  kPrecio4,
  kImpuestos,
};

// Record layout of the article files.
constexpr legacy::Campo kLayout[] = {
    {5, 20, "IdArticulo", Conv::Texto},   {25, 50, "Descripcion", Conv::Texto},
    {90, 5, "IdTipo", Conv::Texto},       {95, 4, "IdRubro", Conv::Texto},
    {112, 1, "Suspendido", Conv::Numero}, {113, 1, "Exento", Conv::Numero},
    {120, 3, "IdUnidad", Conv::Texto},    {142, 6, "CUENTAPROVEEDOR", Conv::Texto},
    {148, 12, "Costo", Conv::Importe},    {170, 12, "Precio1", Conv::Importe},
    {182, 12, "Precio2", Conv::Importe},  {194, 12, "Precio3", Conv::Importe},
    {206, 12, "Precio4", Conv::Importe},  {218, 12, "Impuestos", Conv::Importe},
};

// The per-file window's layout: after four dropped characters, prices and taxes two positions
// earlier.
constexpr legacy::Campo kLayoutArchivo[] = {
    {5, 20, "IdArticulo", Conv::Texto},   {25, 50, "Descripcion", Conv::Texto},
    {90, 5, "IdTipo", Conv::Texto},       {95, 4, "IdRubro", Conv::Texto},
    {112, 1, "Suspendido", Conv::Numero}, {113, 1, "Exento", Conv::Numero},
    {120, 3, "IdUnidad", Conv::Texto},    {142, 6, "CUENTAPROVEEDOR", Conv::Texto},
    {148, 12, "Costo", Conv::Importe},    {168, 12, "Precio1", Conv::Importe},
    {180, 12, "Precio2", Conv::Importe},  {192, 12, "Precio3", Conv::Importe},
    {204, 12, "Precio4", Conv::Importe},  {216, 12, "Impuestos", Conv::Importe},
};

// What the wizard's import and the per-file window's differ in.
struct Forma {
  std::span<const legacy::Campo> layout;
  const char* unidadEnBlanco;  // the unit of a blank unit code; null: NULL
  bool manejoPropio;           // failed writes listed and skipped without asking
};
// In the wizard, a blank unit becomes "UD" and failed writes are rejected without stopping the
// record. In the window, a blank unit is NULL and writes go through Escribe.
constexpr Forma kAsistente = {kLayout, "UD", true};
constexpr Forma kVentana = {kLayoutArchivo, nullptr, false};

// Convierte pushes values in exactly this order; IdArticulo is the key column and is not in this
// list.
const std::vector<std::string> kColumnas = {
    "Descripcion", "IdTipo",  "IdRubro", "Suspendido", "Exento",  "IdUnidad", "CUENTAPROVEEDOR",
    "Costo",       "Precio1", "Precio2", "Precio3",    "Precio4", "Impuestos"};

// The row built at the price write follows this order: company, four prices, currency "1", list
// type "V".
const std::vector<std::string> kColumnasPrecio = {"Nombre",  "Precio1",  "Precio2",  "Precio3",
                                                  "Precio4", "IdMoneda", "TipoLista"};

// The text of a text field of the layout, without a copy.
const std::string& TextoDe(const std::optional<Valor>& v) {
  // The static empty string lets absent or non-text values return a reference that stays valid.
  static const std::string kVacio;
  const auto* t = v ? std::get_if<std::string>(&v->Dato_()) : nullptr;
  return t ? *t : kVacio;
}

// k is 0 for the main file and i + 1 for company i; it drives the prefix, whether the file may be
// missing, and price rows.
struct Archivo {
  int k;
  std::string base;
  std::string prefijo;
};

class Importador {
 public:
  Importador(Contexto& ctx, const std::filesystem::path& dir, std::string titulo,
             const Forma& forma = kAsistente)
      : ctx_(ctx),
        forma_(forma),
        dir_(dir),
        titulo_(U::Trim(titulo)),
        articulos_(ctx.db, "v_ma_articulos", {"IdArticulo"}, kColumnas),
        precios_(ctx.db, "v_ma_precios", {"Idlista", "IdArticulo"}, kColumnasPrecio) {}

  // One article file; ARTICULO.ERR keeps the failed writes of every file of the run.
  void Lee(const Archivo& a) {
    std::string nombre = a.base + ".SEC";
    conversion::Fuente fuente = conversion::EnRanuras(kRutina, nombre, kLargoArticulo);
    fuente.archivoErrores = "ARTICULO.ERR";
    fuente.lineaErrores = conversion::LineaErrores::Propia;
    // Only the main file must exist; a missing company file is skipped.
    fuente.puedeFaltar = a.k > 0;
    conversion::Convierte(ctx_, dir_, fuente,
                          [&](std::string_view cuerpo, conversion::RegistroEnCurso& r) {
                            Convierte(cuerpo, a, nombre, r);
                          });
  }

  // Converts one record of the per-file window's file.
  void Convierte(std::string_view cuerpo, Desenlace& d) { Convierte(cuerpo, {0, "", ""}, "", d); }

 private:
  void Convierte(std::string_view cuerpo, const Archivo& a, const std::string& nombre,
                 Desenlace& d) {
    // The notice reads the amounts where the wizard's layout has them, in either form.
    std::string ilegibles;
    auto v = legacy::ConvierteTodos(cuerpo, forma_.layout, ilegibles);
    if (forma_.layout.data() != std::data(kLayout))
      ilegibles = legacy::ImportesIlegibles(cuerpo, kLayout);
    std::string clave = ClaveArticulo(TextoDe(v[kCodigo]), a.k, a.prefijo);
    const std::string& unidad = TextoDe(v[kUnidad]);
    const std::string& proveedor = TextoDe(v[kProveedor]);
    // The description is copied, not referenced, because v[kDescripcion] is moved into the row
    // below.
    const std::string descripcion = TextoDe(v[kDescripcion]);
    std::vector<std::optional<Valor>> fila;
    fila.reserve(kColumnas.size());
    fila.push_back(std::move(v[kDescripcion]));
    fila.emplace_back(CodigoONulo(TextoDe(v[kTipo])));
    fila.emplace_back(CodigoONulo(TextoDe(v[kRubro])));
    fila.push_back(v[kSuspendido]);
    fila.push_back(v[kExento]);
    // A unit such as "UN" is formatted to 4; a blank unit becomes forma_.unidadEnBlanco or NULL.
    fila.emplace_back(!unidad.empty()         ? Valor(U::FormatoCodigo(unidad, 4))
                      : forma_.unidadEnBlanco ? Valor(forma_.unidadEnBlanco)
                                              : Valor());
    // The title "21101" and provider "    12" give "21101" followed by FormatoCuatroDigitos of 12.
    fila.emplace_back(proveedor.empty()
                          ? Valor()
                          : Valor(titulo_ + FormatoCuatroDigitos(U::ValorInicial(proveedor))));
    for (Indice i : {kCosto, kPrecio1, kPrecio2, kPrecio3, kPrecio4, kImpuestos})
      fila.push_back(v[i]);
    // The row is written under the untrimmed 25-wide key, while reports show the trimmed one.
    std::string claveRecortada = U::Trim(clave);
    d.Clave(claveRecortada);
    d.Nombre(descripcion);
    if (!ilegibles.empty())
      d.Aviso(legacy::kImporteIlegible, {claveRecortada, descripcion, ilegibles});
    std::vector<Valor> k = {Valor(clave)};
    if (!forma_.manejoPropio) {
      // The window form stops here: it writes no price row.
      d.Escribe([&]() -> std::optional<ErrorEjecucion> { return articulos_.Escribe(k, fila); });
      return;
    }
    // A failed article write is recorded, but the price row of a company file is still attempted.
    if (auto e = articulos_.Escribe(k, fila)) Falla(*e, clave, descripcion, d);
    if (a.k > 0) {
      // The list code comes from the trimmed file name. The company name is that file name with
      // its last four characters dropped, so "SUR.SEC" gives "SUR", and a name shorter than four
      // gives an empty company.
      std::string lista = U::FormatoCodigo(U::Trim(nombre), 4);
      std::string empresa = U::Trim(nombre);
      empresa = empresa.substr(0, empresa.size() >= 4 ? empresa.size() - 4 : 0);
      std::vector<Valor> kp = {Valor(lista), Valor(clave)};
      std::vector<std::optional<Valor>> precio = {Valor(empresa), v[kPrecio1], v[kPrecio2],
                                                  v[kPrecio3],    v[kPrecio4], Valor("1"),
                                                  Valor("V")};
      if (auto e = precios_.Escribe(kp, precio)) Falla(*e, clave, descripcion, d);
    }
    // The record is marked done only when neither write was rejected.
    if (!d.Rechazado()) d.Hecho();
  }

  void Falla(const ErrorEjecucion& e, const std::string& clave, const std::string& descripcion,
             Desenlace& d) {
    d.Rechaza(e, {U::Trim(clave), descripcion});
  }

  Contexto& ctx_;
  const Forma& forma_;
  std::filesystem::path dir_;
  std::string titulo_;
  EscritorPorClave articulos_, precios_;
};

}  // namespace

std::string ClaveArticulo(std::string_view codigo, int k, std::string_view prefijo) {
  std::string c = U::Trim(codigo);
  std::string p = U::Trim(prefijo);
  // Code " 123 " with k = 2 and prefix "B" becomes "B.123". With k = 1, or a blank prefix, the
  // code stays alone.
  if (k > 1 && !p.empty()) c = p + "." + c;
  return U::FormatoCodigo(c, 25);
}

void ImportaArticulos(Contexto& ctx, const std::filesystem::path& dirDatos,
                      const std::string& tituloProveedor,
                      const std::vector<EmpresaArticulos>& empresas) {
  // One Importador serves every file, so its writers and the shared error file span the whole run.
  Importador imp(ctx, dirDatos, tituloProveedor);
  imp.Lee({0, "AR_ARTIC", ""});
  for (size_t i = 0; i < empresas.size(); ++i)
    imp.Lee({static_cast<int>(i) + 1, empresas[i].nombre, empresas[i].prefijo});
}

void ImportaArticulosArchivo(Contexto& ctx, std::string_view ruta,
                             const std::string& tituloProveedor) {
  // The window form reads from ".", and each line drops four characters instead of using slots.
  Importador imp(ctx, ".", tituloProveedor, kVentana);
  ConvierteRuta(ctx, ruta, conversion::SinPrefijo("CmdArticulos_Click", "", 4),
                "Proceso Finalizado!!!",
                [&](std::string_view cuerpo, Desenlace& d) { imp.Convierte(cuerpo, d); });
}

}  // namespace orba::comercial
