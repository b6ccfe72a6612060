// Sales movement file (AR_FCMOV.SEC): invoices, debit and credit notes, receipts with their
// applications, written in blocks of vouchers of one client, in date order.
#include <fmt/format.h>

#include <map>

#include "tools/genera_datos/Azar.h"
#include "tools/genera_datos/Comercial.h"

namespace orba::genera::comercial {

namespace {

// Builds the synthetic sales movements file from the seed. EscribeVentas runs 150 × escala blocks.
// Each block reseeds Azar from the seed, "ventas" and the block number, rebuilds a random client
// through Cliente, and places the block on a day spread over the period. b % 10 then chooses what
// to write: lone invoices, invoices settled by a receipt or a credit note, or other note types.
// numeros_ numbers vouchers per type and letter across all blocks, so the order of calls fixes
// every number. Especiales appends edge cases with its own generator, and Cierra must come last.
constexpr auto D = Alinea::Derecha;
constexpr auto Z = Alinea::Ceros;
constexpr Dia kPrimerDia{2006, 8, 1};  // the wizard's default first voucher date
constexpr int kDiasDelPeriodo = 517;   // up to 2007-12-31

struct Comprobante {
  std::string cliente, tipo, letra = "A", anulado = "0", motivo = "1", motivoAlternativo;
  int sucursal = 1, numero = 0;
  Dia fecha, vencimiento;
  int64_t descuento = 0, netoGravado = 0, netoNoGravado = 0, percepcion = 0, iva = 0;
  int64_t percepcionCobro = 0, ganancias = 0, retencionIb = 0, total = 0, aplicado = 0;
  int64_t efectivo = 0, cheques = 0, documentos = 0, chequesTerceros = 0;
  std::string origenTipo, origenLetra;
  int origenSucursal = 0, origenNumero = 0;
  std::string nombre, condicionIva, cuit, vendedor;
};
using V = Comprobante;
// Every amount column passes through Importe via this helper.
std::string Monto(int64_t c) { return Importe(c); }
// Zero becomes blank, so a voucher with number 0 leaves its number field empty.
std::string Num(int n) { return n == 0 ? std::string() : Numero(n); }

// Branch and origin number are zero-filled, but the voucher number is right-aligned with spaces.
// The total fills both the amount (80) and voucher total (204) columns. The two IVA rates are
// constant text.
constexpr Campo<V> kVenta[] = {
    {2, 6, "client code", [](const V& v) { return v.cliente; }},
    {14, 4, "origin branch", [](const V& v) { return Numero(v.origenSucursal); }, Z},
    {18, 8, "origin number", [](const V& v) { return Numero(v.origenNumero); }, Z},
    {26, 1, "origin letter", [](const V& v) { return v.origenLetra; }},
    {27, 2, "voucher type", [](const V& v) { return v.tipo; }},
    {29, 4, "branch", [](const V& v) { return Numero(v.sucursal); }, Z},
    {33, 8, "voucher number", [](const V& v) { return Num(v.numero); }, D},
    {41, 1, "voucher letter", [](const V& v) { return v.letra; }},
    {42, 8, "voucher date", [](const V& v) { return FechaAmd(v.fecha); }},
    {50, 8, "due date",
     [](const V& v) { return v.vencimiento.anio ? FechaAmd(v.vencimiento) : ""; }},
    {69, 11, "discount amount", [](const V& v) { return Monto(v.descuento); }, D},
    {80, 11, "amount", [](const V& v) { return Monto(v.total); }, D},
    {91, 5, "IVA rate", [](const V&) { return std::string("21.00"); }, D},
    {96, 5, "additional IVA rate", [](const V&) { return std::string("10.50"); }, D},
    {101, 11, "net taxed amount", [](const V& v) { return Monto(v.netoGravado); }, D},
    {112, 11, "net untaxed amount", [](const V& v) { return Monto(v.netoNoGravado); }, D},
    {123, 11, "IVA perception", [](const V& v) { return Monto(v.percepcion); }, D},
    {134, 11, "gross-income tax", [](const V&) { return Monto(0); }, D},
    {145, 11, "IVA perception on payment", [](const V& v) { return Monto(v.percepcionCobro); }, D},
    {156, 11, "income-tax withholding", [](const V& v) { return Monto(v.ganancias); }, D},
    {167, 11, "IVA amount", [](const V& v) { return Monto(v.iva); }, D},
    {178, 11, "additional IVA amount", [](const V&) { return Monto(0); }, D},
    {189, 11, "gross-income withholding on payment",
     [](const V& v) { return Monto(v.retencionIb); }, D},
    {201, 2, "origin voucher type", [](const V& v) { return v.origenTipo; }},
    {204, 11, "voucher total", [](const V& v) { return Monto(v.total); }, D},
    {218, 1, "annulled flag", [](const V& v) { return v.anulado; }},
    {219, 2, "motive", [](const V& v) { return v.motivo; }},
    {221, 40, "client name", [](const V& v) { return v.nombre; }},
    {327, 2, "client IVA condition", [](const V& v) { return v.condicionIva; }},
    {329, 15, "client tax number", [](const V& v) { return v.cuit; }},
    {358, 11, "applied amount", [](const V& v) { return Monto(v.aplicado); }, D},
    {375, 11, "cash received", [](const V& v) { return Monto(v.efectivo); }, D},
    {386, 11, "cheques received", [](const V& v) { return Monto(v.cheques); }, D},
    {397, 11, "documents received", [](const V& v) { return Monto(v.documentos); }, D},
    {412, 6, "seller code", [](const V& v) { return v.vendedor; }},
    {453, 4, "alternative motive", [](const V& v) { return v.motivoAlternativo; }},
    {659, 11, "cheques of other drawers", [](const V& v) { return Monto(v.chequesTerceros); }, D},
};

class Ventas {
 public:
  explicit Ventas(const Parametros& p)
      : p_(p), sec_(DirectorioComercial(p), "AR_FCMOV.SEC", kRanuraMovimientos) {}

  // With 150 blocks, block 149 falls 149 × 517 / 150 = 513 days after kPrimerDia.
  void Bloque(int b, int bloques) {
    Azar azar(p_.semilla, "ventas", static_cast<uint64_t>(b));
    const Cuenta c = Cliente(p_, static_cast<int>(azar.Entre(1, CantidadClientes(p_))));
    const Dia dia = SumaDias(kPrimerDia, static_cast<int>(int64_t{b} * kDiasDelPeriodo / bloques));
    // Remainders 0, 2 and 6 fall to default and write a lone invoice. Remainder 4 settles two
    // same-day invoices with one receipt. Remainder 8 adds withholdings to the receipt.
    switch (b % 10) {
      case 1:
        Cobra(c, {Factura(azar, c, dia)}, dia, false);
        break;
      case 3:
        Credito(c, Factura(azar, c, dia), dia);
        break;
      case 4:
        Cobra(c, {Factura(azar, c, dia), Factura(azar, c, dia)}, dia, false);
        break;
      case 5:
        Escribe(Nota(azar, c, dia, "DV"));
        break;
      case 7:
        Escribe(Nota(azar, c, dia, "FP"));
        break;
      case 8:
        Cobra(c, {Factura(azar, c, dia)}, dia, true);
        break;
      case 9: {
        // Nota only builds the record, so the motive fields can be changed before it is written.
        V v = Nota(azar, c, dia, "FV");
        v.motivo = "";
        v.motivoAlternativo = "2";  // motive taken from the alternative field
        Escribe(v);
        break;
      }
      default:
        Factura(azar, c, dia);
    }
  }

  // The generator is keyed without an index, so these records do not depend on the block count.
  void Especiales() {
    Azar azar(p_.semilla, "ventas-especiales");
    const Cuenta c = Cliente(p_, 1);
    V anulada = Nota(azar, c, {2006, 9, 4}, "FV");
    anulada.anulado = "1";
    Escribe(anulada);
    Escribe(Nota(azar, c, {2006, 7, 15}, "FV"));  // before the first voucher date
    Cuenta consumidor = Cliente(p_, 2);
    consumidor.codigo = "";  // final consumer
    Escribe(Nota(azar, consumidor, {2006, 10, 2}, "FV"));
    Escribe(Nota(azar, c, {2006, 10, 3}, "FN"));  // a type the conversion skips
    V sinNumero = Nota(azar, c, {2006, 10, 4}, "FV");
    // Nota has already taken a number, so the FV/A counter still advances even though this record
    // shows none.
    sinNumero.numero = 0;  // blank number: no lines
    sec_.Escribe(Arma<V>(kVenta, sinNumero, LargoCuerpo(kRanuraMovimientos)));
  }

  Escrito Cierra() { return sec_.Cierra(); }

 private:
  // Letter "A" goes to clients with IVA condition "1" and "B" to the rest, so numbering splits by
  // that letter. Client code, name, tax number, seller and motive are copied onto the voucher.
  V Base(const Cuenta& c, const Dia& dia, const char* tipo) {
    V v;
    v.cliente = c.codigo;
    v.tipo = tipo;
    v.letra = c.condicionIva == "1" ? "A" : "B";
    v.fecha = dia;
    v.nombre = c.nombre;
    v.condicionIva = c.condicionIva;
    v.cuit = c.documento;
    v.vendedor = c.vendedor;
    v.motivo = c.motivo;
    return v;
  }

  // Example: netoGravado 100000 gives iva 21000. On a letter-A voucher, 30% of draws add a
  // perception of 3000, for a total of 124000 plus any untaxed part. Without a due date,
  // vencimiento keeps its default value.
  V Nota(Azar& azar, const Cuenta& c, const Dia& dia, const char* tipo) {
    V v = Base(c, dia, tipo);
    v.numero = ++numeros_[Clave(v)];
    v.netoGravado = azar.Entre(1000, 500000);
    v.netoNoGravado = azar.Porcentaje(20) ? azar.Entre(100, 5000) : 0;
    v.iva = v.netoGravado * 21 / 100;
    v.percepcion = v.letra == "A" && azar.Porcentaje(30) ? v.netoGravado * 3 / 100 : 0;
    v.total = v.netoGravado + v.netoNoGravado + v.iva + v.percepcion;
    if (azar.Porcentaje(70)) {
      v.vencimiento = SumaDias(dia, 30);
    }
    return v;
  }

  // Returns the written invoice so a credit note or receipt can point its origin fields at it.
  V Factura(Azar& azar, const Cuenta& c, const Dia& dia) {
    V v = Nota(azar, c, dia, "FV");
    Escribe(v);
    return v;
  }

  // A credit note for a tenth of the invoice, applied to it.
  void Credito(const Cuenta& c, const V& factura, const Dia& dia) {
    // Example: an invoice netoGravado of 100005 gives 10000 (integer division), iva 2100, total
    // 12100. The whole total is recorded as applied.
    V v = Base(c, SumaDias(dia, 3), "NV");
    v.numero = ++numeros_[Clave(v)];
    v.netoGravado = factura.netoGravado / 10;
    v.iva = v.netoGravado * 21 / 100;
    v.total = v.netoGravado + v.iva;
    Origen(v, factura);
    v.aplicado = v.total;
    Escribe(v);
  }

  // One receipt settling the invoices, one record per invoice applied.
  void Cobra(const Cuenta& c, const std::vector<V>& facturas, const Dia& dia, bool retenciones) {
    // Receipts use letter "X", so they have their own number sequence. They are dated 10 days
    // after the invoices.
    V r = Base(c, SumaDias(dia, 10), "PV");
    r.letra = "X";
    r.numero = ++numeros_[Clave(r)];
    int64_t total = 0;
    for (const auto& f : facturas) {
      total += f.total;
    }
    r.total = total;
    // Example: a total of 100000 with withholdings gives 2000 gross-income, 1000 income tax, 50000
    // in cheques and 47000 in cash.
    r.retencionIb = retenciones ? total * 2 / 100 : 0;
    r.ganancias = retenciones ? total / 100 : 0;
    r.cheques = total / 2;
    r.efectivo = total - r.cheques - r.retencionIb - r.ganancias;
    // Each record repeats the receipt number and its receipt-wide totals, changing only the origin
    // and the applied amount.
    for (const auto& f : facturas) {
      Origen(r, f);
      r.aplicado = f.total;
      Escribe(r);
    }
  }

  static void Origen(V& v, const V& f) {
    v.origenTipo = f.tipo;
    v.origenSucursal = f.sucursal;
    v.origenNumero = f.numero;
    v.origenLetra = f.letra;
  }

  // Packs the first two type characters and the letter into one int, so FV/A and FV/B count
  // separately. Needs a type of at least two characters and a non-empty letter.
  static int Clave(const V& v) { return (v.tipo[0] * 256 + v.tipo[1]) * 256 + v.letra[0]; }

  void Escribe(const V& v) { sec_.Escribe(Arma<V>(kVenta, v, LargoCuerpo(kRanuraMovimientos))); }

  const Parametros& p_;
  ArchivoSec sec_;
  std::map<int, int> numeros_;  // last number per voucher type and letter
};

}  // namespace

// Special records come after all blocks, so their numbers continue each type's sequence.
Escrito EscribeVentas(const Parametros& p) {
  Ventas ventas(p);
  const int bloques = 150 * p.escala;
  for (int b = 0; b < bloques; ++b) {
    ventas.Bloque(b, bloques);
  }
  ventas.Especiales();
  return ventas.Cierra();
}

}  // namespace orba::genera::comercial
