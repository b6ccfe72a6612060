// Purchase movement file (AR_PRMOV.SEC): supplier invoices, credit notes and payments with the
// invoice they settle.
#include <fmt/format.h>

#include <map>

#include "tools/genera_datos/Azar.h"
#include "tools/genera_datos/Comercial.h"

namespace orba::genera::comercial {

namespace {

// Builds the synthetic purchase movements file from the seed. EscribeCompras runs 50 × escala
// blocks. Each block reseeds Azar from the seed, "compras" and the block number, so a block comes
// out the same whatever other blocks do. Each block writes one supplier invoice (FC), and in some
// blocks a payment (PG) or credit note (NC) whose origin fields point back to that invoice.
// Voucher numbers come from a counter per type held in numeros_, so the order of writes fixes
// them. Especiales appends fixed edge cases after all blocks, and Cierra must be the last call.
constexpr auto D = Alinea::Derecha;
constexpr auto Z = Alinea::Ceros;
constexpr Dia kPrimerDia{2006, 8, 1};
// Blocks spread evenly over these days: with 50 blocks, block 49 lands 49 × 517 / 50 = 506 days
// after kPrimerDia.
constexpr int kDiasDelPeriodo = 517;

struct Compra {
  std::string proveedor, tipo, letra = "A", omitir = "0", origenTipo, origenLetra;
  int sucursal = 1, numero = 0, origenSucursal = 0, origenNumero = 0;
  Dia fecha;
  int64_t importe = 0;  // at 198 for credit notes, at 379 for the rest
};
using P = Compra;
// Picks which of the two amount columns (198 or 379) the record fills; the other is written blank.
bool EsCredito(const P& c) { return c.tipo == "NC"; }

// Numbers are 7 digits followed by the letter (the 8-character number fields of the reader
// stop at the letter). A credit note's amount (198-208) covers the origin type (201-202):
// it is kept to 6 characters, right-aligned, so that 201-202 stay blank.
constexpr Campo<P> kCompra[] = {
    {2, 6, "supplier code", [](const P& c) { return c.proveedor; }},
    {8, 4, "origin branch", [](const P& c) { return Numero(c.origenSucursal); }, Z},
    {12, 7, "origin number", [](const P& c) { return Numero(c.origenNumero); }, Z},
    {19, 1, "origin letter", [](const P& c) { return c.origenLetra; }},
    {20, 2, "voucher type", [](const P& c) { return c.tipo; }},
    {23, 4, "branch", [](const P& c) { return Numero(c.sucursal); }, Z},
    {27, 7, "voucher number", [](const P& c) { return Numero(c.numero); }, Z},
    {34, 1, "voucher letter", [](const P& c) { return c.letra; }},
    {42, 8, "voucher date", [](const P& c) { return FechaAmd(c.fecha); }},
    {198, 11, "amount, credit notes",
     [](const P& c) { return EsCredito(c) ? Importe(c.importe) : ""; }, D},
    {201, 2, "origin voucher type", [](const P& c) { return EsCredito(c) ? "" : c.origenTipo; }},
    {212, 1, "skip flag", [](const P& c) { return c.omitir; }},
    {213, 2, "motive", [](const P&) { return std::string("1"); }},
    {379, 11, "amount, other vouchers",
     [](const P& c) { return EsCredito(c) ? "" : Importe(c.importe); }, D},
};

// Holds the open output file and the per-type numbering shared by every block and the special
// records.
class Compras {
 public:
  explicit Compras(const Parametros& p)
      : p_(p), sec_(DirectorioComercial(p), "AR_PRMOV.SEC", kRanuraMovimientos) {}

  // Block 1 gets a payment 15 days after the invoice for its full amount. Block 2 gets a credit
  // note 5 days after it. The payment test comes first, so block 7 (7 % 3 == 1, 7 % 5 == 2) gets
  // only a payment. Blocks matching neither test write the invoice alone.
  void Bloque(int b, int bloques) {
    Azar azar(p_.semilla, "compras", static_cast<uint64_t>(b));
    const int proveedor = static_cast<int>(azar.Entre(1, CantidadProveedores(p_)));
    const Dia dia = SumaDias(kPrimerDia, static_cast<int>(int64_t{b} * kDiasDelPeriodo / bloques));
    const P factura = Nuevo(proveedor, "FC", dia, azar.Entre(5000, 800000));
    Escribe(factura);
    if (b % 3 == 1) {
      P pago = Nuevo(proveedor, "PG", SumaDias(dia, 15), factura.importe);
      Origen(pago, factura);
      Escribe(pago);
    } else if (b % 5 == 2) {
      P credito = Nuevo(proveedor, "NC", SumaDias(dia, 5), azar.Entre(100, 99999));
      Origen(credito, factura);
      Escribe(credito);
    }
  }

  void Especiales() {
    Escribe(Nuevo(1, "PG", {2006, 9, 1}, 12345));  // origin number zero: applied to itself
    P omitido = Nuevo(1, "PG", {2006, 9, 2}, 5000);
    omitido.omitir = "1";  // skip flag
    Escribe(omitido);
    Escribe(Nuevo(1, "PG", {2006, 9, 3}, 0));  // zero amount: not applied
  }

  Escrito Cierra() { return sec_.Cierra(); }

 private:
  // Numbers each type separately: the first FC is 1 and the first PG is 1. Branch 1 and letter "A"
  // stay at their defaults.
  P Nuevo(int proveedor, const char* tipo, const Dia& dia, int64_t importe) {
    P c;
    c.proveedor = Numero(proveedor);
    c.tipo = tipo;
    c.fecha = dia;
    c.importe = importe;
    c.numero = ++numeros_[c.tipo];
    return c;
  }

  // Copies only the invoice's key (type, branch, number, letter). Its amount is not copied.
  static void Origen(P& c, const P& f) {
    c.origenTipo = f.tipo;
    c.origenSucursal = f.sucursal;
    c.origenNumero = f.numero;
    c.origenLetra = f.letra;
  }

  // Every record is padded or cut to the body length of the movements slot.
  void Escribe(const P& c) { sec_.Escribe(Arma<P>(kCompra, c, LargoCuerpo(kRanuraMovimientos))); }

  const Parametros& p_;
  ArchivoSec sec_;
  // Last number handed out per voucher type string.
  std::map<std::string, int> numeros_;
};

}  // namespace

// Special records come after the blocks, so their PG numbers continue after the block payments.
Escrito EscribeCompras(const Parametros& p) {
  Compras compras(p);
  const int bloques = 50 * p.escala;
  for (int b = 0; b < bloques; ++b) {
    compras.Bloque(b, bloques);
  }
  compras.Especiales();
  return compras.Cierra();
}

}  // namespace orba::genera::comercial
