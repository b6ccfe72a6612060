// Commercial reference tables file (AR_TABLA.SEC).
#include "tools/genera_datos/Comercial.h"

namespace orba::genera::comercial {

namespace {

// Writes the fixed commercial reference tables, one entry per record, in array order.
// TablasReferencia hands the same array to other code, so both see identical entries. The entries
// include deliberate oddities: table code 7 written as "07", " 7" and "7 "; a table 99; and key
// 04/2 repeated at the end with a new description. Each record holds a 2-character table code, a
// 4-character entry code, a 50-character description and a 10-character extra value.
constexpr int kCuerpoTablas = 100;  // line mode, three-digit length prefix

// Table codes: 1 provinces, 2 IVA conditions (never written), 3 purchase/sale conditions
// (extra value = days), 4 banks, 7 article groups, 8 units, 10 warehouses, 12 motives,
// 18 document types, 81 article types; 99 belongs to no table.
constexpr Entrada kTablas[] = {
    {"01", "1", "Capital Federal", ""},
    {"01", "2", "Buenos Aires", ""},
    {"01", "3", "Córdoba", ""},
    {"01", "4", "Santa Fe", ""},
    {"01", "5", "Mendoza", ""},
    {"01", "6", "Tucumán", ""},
    {"01", "7", "Neuquén", ""},
    {"01", "8", "Entre Ríos", ""},
    {"01", "9", "Santiago del Estero", ""},
    {"02", "1", "Responsable Inscripto", ""},
    {"02", "2", "Responsable no Inscripto", ""},
    {"02", "3", "Consumidor Final", ""},
    {"02", "4", "Exento", ""},
    {"02", "5", "Monotributo", ""},
    {"03", "1", "Contado", "0"},
    {"03", "2", "Cuenta corriente 30 días", "30"},
    {"03", "3", "Cuenta corriente 60 días", "60"},
    {"03", "4", "A convenir", ""},
    {"04", "1", "Banco de la Nación Argentina", ""},
    {"04", "2", "Banco Galicia", ""},
    {"04", "3", "Banco de Córdoba", ""},
    {"07", "1", "Almacén", ""},
    {"07", "2", "Bebidas", ""},
    {" 7", "3", "Limpieza", ""},
    {"7 ", "4", "Panificados", ""},
    {"07", "5", "Lácteos", ""},
    {"08", "UD", "Unidad", ""},
    {"08", "KG", "Kilogramo", ""},
    {"08", "LT", "Litro", ""},
    {"08", "CJ", "Caja", ""},
    {"10", "1", "Depósito Central", ""},
    {"10", "2", "Sucursal Norte", ""},
    {"12", "1", "Venta mostrador", ""},
    {"12", "2", "Venta mayorista", ""},
    {"12", "3", "Devolución", ""},
    {"18", "1", "D.N.I.", ""},
    {"18", "2", "L.E.", ""},
    {"18", "3", "L.C.", ""},
    {"18", "80", "C.U.I.T.", ""},
    {"81", "1", "Mercadería de reventa", ""},
    {"81", "2", "Materia prima", ""},
    {"81", "3", "Servicio", ""},
    {"99", "1", "Tabla desconocida", ""},
    {"04", "2", "Banco de Galicia y Buenos Aires", ""},  // same key again: overwrites
};

// Description covers columns 7–56 and extra value starts at 58, so column 57 always stays blank.
constexpr Campo<Entrada> kTabla[] = {
    {1, 2, "table code", [](const Entrada& e) { return std::string(e.codigoTabla); }},
    {3, 4, "entry code", [](const Entrada& e) { return std::string(e.codigo); }},
    {7, 50, "description", [](const Entrada& e) { return std::string(e.descripcion); }},
    {58, 10, "extra value", [](const Entrada& e) { return std::string(e.extra); }},
};

}  // namespace

// The span views a static array and stays valid for the whole run.
std::span<const Entrada> TablasReferencia() { return kTablas; }

// Writing in array order keeps the duplicate 04/2 entry after the original one.
Escrito EscribeTablas(const Parametros& p) {
  ArchivoSec sec(DirectorioComercial(p), "AR_TABLA.SEC");
  for (const auto& e : kTablas) {
    sec.Escribe(Arma<Entrada>(kTabla, e, kCuerpoTablas));
  }
  return sec.Cierra();
}

}  // namespace orba::genera::comercial
