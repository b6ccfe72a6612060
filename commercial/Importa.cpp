/*
 * Backs the per-file import window's buttons. Each button either hands its path, the number of
 * leading characters to drop and a per-record converter to ConvierteRuta, or delegates to the
 * articles or applications importer. Prices are converted here: each line is cut by
 * kLayoutPrecios, lists in the excluded set are skipped, and every other line becomes one insert
 * into v_ma_precios, run through the record's Escribe.
 */
#include "commercial/Importa.h"

#include "commercial/Aplicaciones.h"
#include "commercial/Articulos.h"
#include "commercial/Comun.h"
#include "commercial/PorArchivo.h"
#include "commercial/Tablas.h"
#include "db/DB_Dll.h"
#include "util/Utilidades.h"

namespace orba::comercial {

namespace U = Utilidades;
using legacy::Conv;

namespace {

// AR_TABLA.SEC after its four dropped characters: the extra value starts at 57.
constexpr legacy::Campo kLayoutTablas[] = {
    {1, 2, "tabla", Conv::Numero},
    {3, 4, "codigo", Conv::Crudo},
    {7, 50, "Descripcion", Conv::Texto},
    {57, 10, "CantidadDias", Conv::Texto},
};

// These constants index the values ConvierteTodos returns, which follow the field order of
// kLayoutPrecios, so the two must stay in step.
enum { kLista, kArticulo, kPrecio, kConIva };

// AR_PRECI.SEC after its three dropped characters.
constexpr legacy::Campo kLayoutPrecios[] = {
    {1, 3, "IdLista", Conv::Texto},
    {4, 15, "IdArticulo", Conv::Texto},
    {23, 11, "Precio", Conv::Texto},
    {45, 2, "ConIva", Conv::FlagSI},
};

// Lists that are not imported.
constexpr const char* kListasExcluidas[] = {"1", "2", "3", "A", "01"};

// Compares the converted text exactly against each excluded list.
bool ListaAceptada(const std::string& lista) {
  for (const char* l : kListasExcluidas)
    if (lista == l) return false;
  return true;
}

// One price row, its five prices equal.
std::string InsertaPrecio(const DB_Dll& db, const std::vector<std::optional<Valor>>& v) {
  std::string lista = Texto(v[kLista]);
  // The price is rendered once and repeated into all five price columns. IdLista is the list run
  // through FormatoCodigo to 4, Nombre is the list as read, and the article goes through
  // FormatoCodigo to 25.
  std::string precio = db.SQLValue(Valor(Texto(v[kPrecio])), "@");
  std::string sql =
      "INSERT INTO v_ma_precios (IdLista, TipoLista, Nombre, IdArticulo, Precio1, Precio2, "
      "Precio3, Precio4, Precio5, ConIva) VALUES (" +
      db.SQLValue(Valor(U::FormatoCodigo(lista, 4)), "'") + ",'V'," +
      db.SQLValue(Valor(lista), "'") + "," +
      db.SQLValue(Valor(U::FormatoCodigo(Texto(v[kArticulo]), 25)), "'");
  for (int i = 0; i < 5; ++i) sql += "," + precio;
  // ConIva is 1 only when the flag converted to a non-zero number; a missing flag gives 0.
  return sql + "," + (v[kConIva] && v[kConIva]->Numero() != 0 ? "1" : "0") + ")";
}

void ConviertePrecio(Contexto& ctx, std::string_view cuerpo, conversion::RegistroEnCurso& r) {
  // Blank lines and excluded lists are skipped with a reason. Accepted records are keyed "lista
  // artículo" for the report.
  if (U::Trim(cuerpo).empty()) return r.Omite("línea vacía");
  auto v = legacy::ConvierteTodos(cuerpo, kLayoutPrecios);
  if (!ListaAceptada(Texto(v[kLista]))) return r.Omite("lista 1, 2, 3, A o 01: no se importa");
  r.Clave(Texto(v[kLista]) + " " + Texto(v[kArticulo]));
  std::string sql = InsertaPrecio(ctx.db, v);
  r.Escribe([&] { return conversion::EjecutaSentencia(ctx, sql); });
}

}  // namespace

std::string ConexionActiva(const DB_Dll& db) {
  return "Base: " + db.gDBName + " Server: " + db.gServidor + " Usuario: " + db.gUsuario;
}

void CmdTablas_Click(Contexto& ctx, const ControlesImporta& c) {
  ConvierteRuta(ctx, c.TxtTablas, conversion::SinPrefijo("CmdTablas_Click", "", 4),
                "Proceso Finalizado",
                ConvertidorTablas(ctx.db, {kLayoutTablas, TablasDeCodigoArchivo}));
}

void CmdArticulos_Click(Contexto& ctx, const ControlesImporta& c) {
  ImportaArticulosArchivo(ctx, c.TxtArticulos, c.TxtTituloProveedor);
}

void CmdPrecios_Click(Contexto& ctx, const ControlesImporta& c) {
  // Drops three leading characters, which matches the offsets of kLayoutPrecios.
  ConvierteRuta(ctx, c.txtPrecios, conversion::SinPrefijo("CmdPrecios_Click", "", 3),
                "Proceso Finalizado!!!",
                [&](std::string_view cuerpo, conversion::RegistroEnCurso& r) {
                  ConviertePrecio(ctx, cuerpo, r);
                });
}

void CmdImpPagos_Click(Contexto& ctx, const ControlesImporta& c) {
  ImportaAplicaciones(ctx, kPagos, c.TxtImpPagos);
}

void ImpCobranzas_Click(Contexto& ctx, const ControlesImporta& c) {
  ImportaAplicaciones(ctx, kCobranzas, c.TxtImpCobranzas);
}

}  // namespace orba::comercial
