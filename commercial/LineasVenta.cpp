// The lines of a sales voucher's entry.
#include <fmt/format.h>

#include <span>
#include <utility>

#include "commercial/AsientoVenta.h"
#include "commercial/Comun.h"
#include "util/Utilidades.h"

namespace orba::comercial {

namespace U = Utilidades;

namespace {

using Par = std::pair<const std::string*, CampoVenta>;  // account, amount field

char Opuesto(char lado) { return lado == 'D' ? 'H' : 'D'; }

struct Armado {
  const Venta& v;
  AsientoVenta& a;
  char lado;

  // A line is written when its amount is positive, or always for an annulled voucher.
  void Linea(const std::string& cuenta, Moneda importe, char deLado) {
    if (importe > Moneda() || v.Anulado()) a.lineas.push_back({U::Trim(cuenta), importe, deLado});
  }
  // The lines on the other side; their amounts added up as they are produced.
  Moneda Contrapartidas(std::span<const Par> pares) {
    Moneda suma;
    for (const auto& [cuenta, campo] : pares) {
      Linea(*cuenta, v.Importe(campo), Opuesto(lado));
      suma = suma + v.Importe(campo);
    }
    return suma;
  }
};

LibroIva Libro(const Venta& v, const std::string& cuentaCliente) {
  const std::string& tipo = v.Texto(kTipo);
  int signo = tipo == "NV" || tipo == "PV" ? -1 : 1;
  auto con = [&](CampoVenta c) { return signo < 0 ? -v.Importe(c) : v.Importe(c); };
  LibroIva l;
  l.cuenta = cuentaCliente;
  l.nombre = v.Texto(kNombre);
  l.cuit = v.Texto(kCuit);
  l.condicionIva = U::FormatoCodigo(v.Texto(kCondicionIva), 4);
  l.total = con(kTotal);
  l.netoGravado = con(kNeto);
  l.netoNoGravado = con(kNoGravado);
  l.iva = con(kIva);
  l.ivaRecargo = con(kIvaRecargo);
  l.ganancias = con(kGananciasRetenidas);
  l.ingresosBrutos = con(kIngresosBrutos);
  l.percepcion = con(kPercepcion);
  l.alicuota = v.Importe(kAlicuotaIva);
  l.alicuotaRecargo = v.Importe(kAlicuotaIvaAdicional);
  return l;
}

// A receipt: the client line takes the sum of the money received; a difference between that
// sum and the lines goes to the advance (short) or discount (over) account.
void Recibo(Armado& x, const Mascara& m, const std::string& cliente, const CuentasCobranza& c) {
  const Par pares[] = {{&c.efectivo, kEfectivo},
                       {&c.cheques, kChequesRecibidos},
                       {&c.documentos, kDocumentos},
                       {&c.cheques, kChequesTerceros},
                       {&m[kIngBrutos], kRetencionIbCobro},
                       {&m[kPercepcionIva], kPercepcionCobro},
                       {&m[kGanancias], kGananciasRetenidas},
                       {&c.descuento, kDescuento}};
  Moneda total;
  for (const auto& p : pares) total = total + x.v.Importe(p.second);
  x.Linea(cliente, total, x.lado);
  Moneda suma = x.Contrapartidas(pares);
  if (suma < total) x.Linea(c.anticipo, total - suma, x.lado);
  if (suma > total) x.Linea(c.descuento, suma - total, Opuesto(x.lado));
}

}  // namespace

AsientoVenta ArmaAsiento(const Venta& v, const Mascara& m, const std::string& cuentaCliente,
                         const CuentasCobranza& c) {
  AsientoVenta a;
  a.fecha = v.FechaComprobante().value_or(Fecha{});
  a.periodo = fmt::format("{:04d}", a.fecha.anio);
  a.tc = m[kNuevoComprobante];
  a.sucursal = ConCeros(v.Texto(kSucursal), 4);
  a.numero = ConCeros(v.Texto(kNumero), 8);
  a.letra = v.Texto(kLetra);
  a.detalle = v.Anulado() ? "ANULADO (**" + v.Texto(kTotal) + "**)" : "Ventas";
  a.vendedor = U::FormatoCodigo(v.Texto(kVendedor), 4);
  a.vencimiento = v.Vencimiento();
  Armado x{v, a, m[kDebeHaber].empty() ? 'D' : m[kDebeHaber][0]};
  if (U::Trim(m[kNuevoComprobante]) == "CB") {
    Recibo(x, m, cuentaCliente, c);
    return a;
  }
  // The client line carries the total as read, also for an annulled voucher.
  x.Linea(cuentaCliente, v.Anulado() ? U::ValorNumerico(v.Texto(kTotal)) : v.Importe(kTotal),
          x.lado);
  const std::string& tipo = v.Texto(kTipo);
  bool factura = tipo == "FV" || tipo == "DV" || tipo == "NV";
  if (factura && !a.lineas.empty()) a.libro = Libro(v, cuentaCliente);
  const Par pares[] = {{&m[kNetoGravado], kNeto},
                       {&m[kNetoNoGravado], kNoGravado},
                       {&m[kIvaRi], kIva},
                       {&m[kIvaRni], kIvaRecargo},
                       {&m[kPercepcionIva], kPercepcion},
                       {&m[kIngBrutos], kIngresosBrutos}};
  x.Contrapartidas(pares);
  return a;
}

}  // namespace orba::comercial
