/*
 * Cuts one record of the sales movement file into trimmed text fields, parsed amounts and two
 * dates, and builds the payment application that a receipt or credit note adds. The Venta
 * constructor walks kLayoutVentas once, keeping each slice's text in textos_ and, for amount and
 * date rows, also filling importes_ or the date optionals. Importe reads importes_ through the
 * annulment mask kAnulables, while Clave and Nombre join type, branch, number and letter, raw or
 * zero-padded. ArmaAplicacion takes a Venta and the credit account that CuentaCredito picks from a
 * built entry, and reports a rejection reason through its out parameter.
 */
#include "commercial/AsientoVenta.h"

#include <fmt/format.h>

#include "commercial/Comun.h"
#include "legacy/Campos.h"
#include "util/Utilidades.h"

namespace orba::comercial {

namespace U = Utilidades;

namespace {

// Picks what the constructor does beyond keeping the text: Importe also parses the text into
// importes_, and Fecha also fills fecha_ or vencimiento_.
enum class Clase { Texto, Importe, Fecha };

// One row of the layout: pos and largo cut the slice, campo indexes textos_ and importes_, and
// clase defaults to Texto so plain text rows can leave it out.
struct CampoLayout {
  int pos;
  int largo;
  CampoVenta campo;
  Clase clase = Clase::Texto;
};

constexpr auto I = Clase::Importe;
constexpr auto F = Clase::Fecha;

// Record layout of AR_FCMOV.SEC (positions in the body after the length prefix).
constexpr CampoLayout kLayoutVentas[] = {
    {2, 6, kCliente},
    {14, 4, kSucursalOrigen},
    {18, 8, kNumeroOrigen},
    {26, 1, kLetraOrigen},
    {27, 2, kTipo},
    {29, 4, kSucursal},
    {33, 8, kNumero},
    {41, 1, kLetra},
    {42, 8, kFecha, F},
    {50, 8, kVencimiento, F},
    {69, 11, kDescuento, I},
    {80, 11, kImporte, I},
    {91, 5, kAlicuotaIva, I},
    {96, 5, kAlicuotaIvaAdicional, I},
    {101, 11, kNeto, I},
    {112, 11, kNoGravado, I},
    {123, 11, kPercepcion, I},
    {134, 11, kIngresosBrutos, I},
    {145, 11, kPercepcionCobro, I},
    {156, 11, kGananciasRetenidas, I},
    {167, 11, kIva, I},
    {178, 11, kIvaRecargo, I},
    {189, 11, kRetencionIbCobro, I},
    {201, 2, kTipoOrigen},
    {204, 11, kTotal, I},
    {218, 1, kAnulado},
    {219, 2, kMotivoVenta},
    {221, 40, kNombre},
    {327, 2, kCondicionIva},
    {329, 15, kCuit},
    {358, 11, kAplicado, I},
    {375, 11, kEfectivo, I},
    {386, 11, kChequesRecibidos, I},
    {397, 11, kDocumentos, I},
    {412, 6, kVendedor},
    {453, 4, kMotivoAlternativo},
    {659, 11, kChequesTerceros, I},
};

// The amounts an annulled voucher reads as 0 (the perception and the discount keep theirs).
constexpr CampoVenta kAnulables[] = {kTotal,
                                     kImporte,
                                     kNeto,
                                     kNoGravado,
                                     kIva,
                                     kIvaRecargo,
                                     kRetencionIbCobro,
                                     kPercepcionCobro,
                                     kGananciasRetenidas,
                                     kIngresosBrutos};

// A plain decimal number: an optional sign, digits, an optional decimal point and digits.
bool EsNumeroPlano(std::string_view t) {
  // The sign is dropped before splitting, so "-12.50" checks entera "12" and decimales "50".
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) t.remove_prefix(1);
  size_t punto = t.find('.');
  std::string_view entera = t.substr(0, punto);
  // Without a point, entera is the whole text and decimales is empty.
  std::string_view decimales = punto == std::string_view::npos ? "" : t.substr(punto + 1);
  auto digitos = [](std::string_view s) {
    return s.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // An empty part passes digitos, so "12." and ".5" are accepted; requiring one part to be
  // non-empty rejects "", "-" and ".".
  return !(entera.empty() && decimales.empty()) && digitos(entera) && digitos(decimales);
}

// A blank origin takes the application's own type; FV, NV and DV, compared in upper case, become
// FC, NC and ND ("fv" -> "FC"); any other type is returned as read, not upper-cased ("xx" stays
// "xx").
std::string TipoOrigen(std::string_view origen, const std::string& tc) {
  std::string t = U::Mayusculas(origen);
  if (t.empty()) return tc;
  if (t == "FV") return "FC";
  if (t == "NV") return "NC";
  if (t == "DV") return "ND";
  return std::string(origen);
}

}  // namespace

Venta::Venta(std::string_view cuerpo) {
  for (const CampoLayout& c : kLayoutVentas) {
    std::string_view crudo = legacy::Corta(cuerpo, c.pos, c.largo);
    // Only the client name drops the bytes 0 and 255 before decoding; the check lets a name
    // without them skip the two copies.
    if (c.campo == kNombre && (crudo.find('\0') != crudo.npos || crudo.find('\xFF') != crudo.npos))
      textos_[c.campo] = legacy::DecodificaTexto(
          U::QuitaCaracter(U::QuitaCaracter(crudo, '\0'), '\xFF'), false, true);
    else
      textos_[c.campo] = legacy::DecodificaTexto(crudo, false, true);
    // Amounts come from the decoded text; fields of other classes keep the zero that importes_{}
    // gives them.
    if (c.clase == Clase::Importe) importes_[c.campo] = U::ValorNumerico(textos_[c.campo]);
    if (c.clase == Clase::Fecha) {
      // The dates are converted again from the raw body, not from the decoded text; a failed
      // conversion leaves the optional empty. Only kFecha and kVencimiento are Fecha rows, so the
      // ternary covers every case.
      auto v = legacy::Convierte(cuerpo, {c.pos, c.largo, "", legacy::Conv::FechaA});
      (c.campo == kFecha ? fecha_ : vencimiento_) =
          v ? std::optional<Fecha>(std::get<Fecha>(v->Dato_())) : std::nullopt;
    }
  }
}

Moneda Venta::Importe(CampoVenta c) const {
  // Only the ten fields in kAnulables read as zero; kPercepcion, kDescuento and the rest keep
  // their parsed value even when annulled.
  if (Anulado())
    for (CampoVenta a : kAnulables)
      if (a == c) return Moneda();
  return importes_[c];
}

// Raw, unpadded texts joined by "|"; Registro compares this key to tell whether a PV record
// continues the current payment, e.g. "PV|1|12|A".
std::string Venta::Clave() const {
  return textos_[kTipo] + "|" + textos_[kSucursal] + "|" + textos_[kNumero] + "|" + textos_[kLetra];
}

std::string Venta::Nombre() const {
  // Unlike Clave, branch and number are padded here: type "FV", branch "1", number "12", letter
  // "A" gives "FV 0001-00000012A".
  return textos_[kTipo] + " " + ConCeros(textos_[kSucursal], 4) + "-" +
         ConCeros(textos_[kNumero], 8) + textos_[kLetra];
}

// The first 'H' line in the entry's order; later credit lines are not looked at.
std::string CuentaCredito(const AsientoVenta& a) {
  for (const LineaAsiento& l : a.lineas)
    if (l.lado == 'H') return l.cuenta;
  return {};
}

std::optional<Aplicacion> ArmaAplicacion(const Venta& v, const std::string& cuentaCredito,
                                         std::string& motivo) {
  const std::string& tipo = v.Texto(kTipo);
  // Any other type, or an annulled PV or NV, adds nothing and leaves motivo untouched.
  if ((tipo != "PV" && tipo != "NV") || v.Anulado()) return std::nullopt;
  // An NV applies its total and a PV its applied amount; the raw text is read instead of Importe
  // so that a value that is not a number can be reported.
  const std::string& texto = v.Texto(tipo == "NV" ? kTotal : kAplicado);
  if (!EsNumeroPlano(texto)) {
    motivo = "importe aplicado no numérico: '" + texto + "'";
    return std::nullopt;
  }
  Moneda importe = U::ValorNumerico(texto);
  // A zero or negative amount adds nothing and sets no reason.
  if (importe <= Moneda()) return std::nullopt;
  // The account is checked after the amount, so a record with nothing to apply never reports a
  // missing credit line.
  if (cuentaCredito.empty()) {
    motivo = "la aplicación no tiene cuenta: el asiento no tiene línea al haber";
    return std::nullopt;
  }
  Aplicacion a;
  a.cuenta = cuentaCredito;
  // PV applies as CB and NV as NC; this type also stands in for a blank origin type.
  a.tc = tipo == "PV" ? "CB" : "NC";
  a.sucursal = ConCeros(v.Texto(kSucursal), 4);
  a.numero = ConCeros(v.Texto(kNumero), 8);
  a.letra = v.Texto(kLetra);
  a.tcOrigen = TipoOrigen(v.Texto(kTipoOrigen), a.tc);
  a.sucursalOrigen = ConCeros(v.Texto(kSucursalOrigen), 4);
  a.numeroOrigen = ConCeros(v.Texto(kNumeroOrigen), 8);
  a.letraOrigen = v.Texto(kLetraOrigen);
  a.importe = importe;
  return a;
}

}  // namespace orba::comercial
