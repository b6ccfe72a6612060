/*
 * Rebuilds mv_aplicacion from a movement file. Each line loses its first five characters, and
 * Corta cuts it into an Aplicacion using the layout of the chosen ReglasAplicacion. Aplica then
 * skips records by type, mark and amount, and looks up the settling voucher's account with
 * CuentaDelAsiento. Only then does Inserta build the insert, which runs through the record's
 * Escribe. Payments and collections share this path and differ only in their rule table.
 */
#include "commercial/Aplicaciones.h"

#include <optional>

#include "commercial/Comun.h"
#include "commercial/PorArchivo.h"
#include "commercial/Precios.h"
#include "db/DB_Dll.h"
#include "util/Utilidades.h"

namespace orba::comercial {

namespace U = Utilidades;
using legacy::Conv;

// Positions after the five dropped characters of each line.
const ReglasAplicacion kPagos = {"CmdImpPagos_Click",
                                 {"PG", "NC"},
                                 {"PG", "NCC"},
                                 "NC",
                                 'D',
                                 true,
                                 {{20, 2, "tipo", Conv::Crudo},
                                  {23, 4, "sucursal", Conv::Crudo},
                                  {27, 8, "numero", Conv::Crudo},
                                  {34, 1, "letra", Conv::Crudo},
                                  {8, 4, "sucursal origen", Conv::Crudo},
                                  {12, 8, "numero origen", Conv::Crudo},
                                  {19, 1, "letra origen", Conv::Crudo},
                                  {201, 2, "tipo origen", Conv::Texto},
                                  {212, 1, "marca", Conv::Texto},
                                  {198, 11, "importe", Conv::Crudo},
                                  {379, 11, "importe", Conv::Crudo}}};

// Collections search the 'H' side of the entry and take PV/NV as CB/NC. With origenCeroPropio
// false, a zero origin number is kept as read.
const ReglasAplicacion kCobranzas = {"ImpCobranzas_Click",
                                     {"PV", "NV"},
                                     {"CB", "NC"},
                                     "NV",
                                     'H',
                                     false,
                                     {{27, 2, "tipo", Conv::Crudo},
                                      {29, 4, "sucursal", Conv::Crudo},
                                      {33, 8, "numero", Conv::Crudo},
                                      {41, 1, "letra", Conv::Crudo},
                                      {14, 4, "sucursal origen", Conv::Crudo},
                                      {18, 8, "numero origen", Conv::Crudo},
                                      {26, 1, "letra origen", Conv::Crudo},
                                      {201, 2, "tipo origen", Conv::Texto},
                                      {218, 1, "marca", Conv::Texto},
                                      {204, 11, "importe", Conv::Crudo},
                                      {358, 11, "importe", Conv::Crudo}}};

std::string TipoOrigen(std::string_view campo, std::string_view convertido) {
  std::string t = U::Trim(campo);
  // A blank field falls back to the converted type; Inserta passes the written tc here.
  if (t.empty()) return U::Trim(convertido);
  static constexpr std::pair<const char*, const char*> kMapa[] = {
      {"FV", "FC"}, {"NV", "NC"}, {"DV", "ND"}, {"FP", "FPR"}};
  // The match ignores case, but an unmatched type keeps its case: " fv " gives "FC" while " xy "
  // gives "xy".
  for (const auto& [de, a] : kMapa)
    if (U::Mayusculas(t) == de) return a;
  return t;
}

namespace {

// A settling or settled voucher: branch, number and letter as written.
struct Comprobante {
  // Corta passes sucursal and numero through ConCeros with widths 4 and 8.
  std::string sucursal, numero, letra;
};

struct Aplicacion {
  std::string tipo, importe;
  Comprobante propio, origen;
  std::string tipoOrigen;
};

Aplicacion Corta(const ReglasAplicacion& reglas, std::string_view cuerpo) {
  // Each field is read with the layout entry at its CampoAplicacion index, so the enum order and
  // the layout order must agree.
  auto t = [&](CampoAplicacion c) { return legacy::ConvierteTexto(cuerpo, reglas.layout[c]); };
  Aplicacion a;
  a.tipo = t(kApTipo);
  a.propio = {ConCeros(t(kApSucursal), 4), ConCeros(t(kApNumero), 8), t(kApLetra)};
  a.origen = {ConCeros(t(kApSucursalOrigen), 4), ConCeros(t(kApNumeroOrigen), 8),
              t(kApLetraOrigen)};
  // For payments only: an origin whose leading value is zero makes the voucher its own origin.
  if (reglas.origenCeroPropio && U::ValorInicial(t(kApNumeroOrigen)) == 0) a.origen = a.propio;
  a.tipoOrigen = t(kApTipoOrigen);
  // For kPagos, an "NC" record reads its amount at 198 and any other type reads it at 379.
  a.importe = t(a.tipo == reglas.notaCredito ? kApImporteNota : kApImporteOtros);
  return a;
}

// Every failure carries the general error number, with the rule's routine name as its origin.
ErrorEjecucion Error(const ReglasAplicacion& reglas, std::string texto) {
  ErrorEjecucion e;
  e.numero = kErrGeneral;
  e.descripcion = std::move(texto);
  e.origen = reglas.rutina;
  return e;
}

// The account of the settling voucher's entry line on the searched side: empty when there is
// none; nothing when MV_ASIENTOS could not be read.
std::optional<std::string> CuentaDelAsiento(DB_Dll& db, const ReglasAplicacion& reglas,
                                            const std::string& tc, const Comprobante& c) {
  // Each value is quoted with SQLValue; the side is a single char taken from the rules, 'D' or
  // 'H'.
  std::string sql = "Select * from MV_Asientos where Tc = " + db.SQLValue(Valor(tc), "'") +
                    " AND SUCURSAL = " + db.SQLValue(Valor(c.sucursal), "'") +
                    " AND NUMERO = " + db.SQLValue(Valor(c.numero), "'") +
                    " AND LETRA = " + db.SQLValue(Valor(c.letra), "'") + " AND [DEBE-HABER] = '" +
                    reglas.lado + "'";
  Recordset rs;
  db.AbrirRecordset(sql, rs);
  // A query that could not open gives nullopt, and the caller rejects the record. No rows gives an
  // empty account, and the caller skips it.
  if (!rs.Abierto()) return std::nullopt;
  std::string cuenta = rs.Eof() ? std::string() : rs.Campo("Cuenta").Texto();
  db.CierraRecordset(rs);
  return cuenta;
}

std::string Inserta(const DB_Dll& db, const Aplicacion& a, const std::string& tc,
                    const std::string& cuenta, const std::string& importe) {
  // Every text column is quoted; the amount is appended unquoted as the numeric text from
  // PrecioNumerico.
  auto q = [&](const std::string& s) { return db.SQLValue(Valor(s), "'"); };
  return "insert into mv_aplicacion (cuenta,tc,sucursal,numero,letra,tco_origen,"
         "sucursal_origen,numero_origen,letra_origen,importe) VALUES (" +
         q(cuenta) + "," + q(tc) + "," + q(a.propio.sucursal) + "," + q(a.propio.numero) + "," +
         q(a.propio.letra) + "," + q(TipoOrigen(a.tipoOrigen, tc)) + "," + q(a.origen.sucursal) +
         "," + q(a.origen.numero) + "," + q(a.origen.letra) + "," + importe + ")";
}

void Aplica(Contexto& ctx, const ReglasAplicacion& reglas, std::string_view cuerpo,
            conversion::RegistroEnCurso& r) {
  Aplicacion a = Corta(reglas, cuerpo);
  // i selects the parallel entry of convertidos; in collections, "NV" gives i = 1 and tc "NC".
  int i = a.tipo == reglas.tipos[0] ? 0 : a.tipo == reglas.tipos[1] ? 1 : -1;
  if (i < 0) return r.Omite("otro tipo de comprobante");
  if (legacy::ConvierteTexto(cuerpo, reglas.layout[kApMarca]) == "1")
    return r.Omite("marcado \"1\": no se aplica");
  // The key is only set after these three checks, so records skipped for type, mark or amount
  // carry no key.
  if (U::ValorInicial(a.importe) <= 0) return r.Omite("importe cero o negativo");
  r.Clave(a.tipo + " " + a.propio.sucursal + "-" + a.propio.numero + a.propio.letra);
  Precio importe = PrecioNumerico(a.importe);
  // A positive leading value can still fail the full numeric parse; that record is rejected, not
  // skipped.
  if (!importe.valor) return r.Rechaza(Error(reglas, "importe no numérico: \"" + a.importe + "\""));
  std::string tc = reglas.convertidos[i];
  auto cuenta = CuentaDelAsiento(ctx.db, reglas, tc, a.propio);
  if (!cuenta) return r.Rechaza(Error(reglas, "no se pudo leer MV_ASIENTOS"));
  if (cuenta->empty()) return r.Omite("comprobante sin asiento (no convertido)");
  std::string sql = Inserta(ctx.db, a, tc, *cuenta, importe.valor->Texto());
  // The statement is built before Escribe, so the write callback only executes it.
  r.Escribe([&] { return conversion::EjecutaSentencia(ctx, sql); });
}

}  // namespace

void ImportaAplicaciones(Contexto& ctx, const ReglasAplicacion& reglas,
                         const std::filesystem::path& archivo) {
  conversion::Fuente fuente = conversion::SinPrefijo(reglas.rutina, "", 5);
  ConvierteRuta(ctx, archivo.string(), fuente, "Proceso Finalizado!!!",
                [&](std::string_view cuerpo, conversion::RegistroEnCurso& r) {
                  Aplica(ctx, reglas, cuerpo, r);
                });
}

}  // namespace orba::comercial
