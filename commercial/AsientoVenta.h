#pragma once
// One record of the sales movement file and the journal entry it becomes: the client line on
// the voucher's side, the mask's accounts (or, for a receipt, the accounts of the money
// received) on the other side, the VAT-book columns of an invoice and the payment application.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commercial/Mascaras.h"
#include "util/Valor.h"

namespace orba::comercial {

inline constexpr size_t kLargoVenta = 1031;  // slot of AR_FCMOV.SEC, line end included

// The fields of a record the conversion uses, in layout order.
enum CampoVenta : int {
  kCliente,
  kSucursalOrigen,
  kNumeroOrigen,
  kLetraOrigen,
  kTipo,
  kSucursal,
  kNumero,
  kLetra,
  kFecha,
  kVencimiento,
  kDescuento,
  kImporte,
  kAlicuotaIva,
  kAlicuotaIvaAdicional,
  kNeto,
  kNoGravado,
  kPercepcion,
  kIngresosBrutos,
  kPercepcionCobro,
  kGananciasRetenidas,
  kIva,
  kIvaRecargo,
  kRetencionIbCobro,
  kTipoOrigen,
  kTotal,
  kAnulado,
  kMotivoVenta,
  kNombre,
  kCondicionIva,
  kCuit,
  kAplicado,
  kEfectivo,
  kChequesRecibidos,
  kDocumentos,
  kVendedor,
  kMotivoAlternativo,
  kChequesTerceros,
  kCamposVenta
};

// A record's fields, cut and converted.
class Venta {
 public:
  explicit Venta(std::string_view cuerpo);
  // Trimmed text of a field (the client name without the bytes 0 and 255).
  const std::string& Texto(CampoVenta c) const { return textos_[c]; }
  // An amount; the annulled voucher's amounts read 0 except the perception and the discount.
  Moneda Importe(CampoVenta c) const;
  // The voucher date (YYYYMMDD), nothing when it is not a valid date; the due date likewise.
  const std::optional<Fecha>& FechaComprobante() const { return fecha_; }
  const std::optional<Fecha>& Vencimiento() const { return vencimiento_; }
  bool Anulado() const { return textos_[kAnulado] == "1"; }
  // Type, branch, number and letter together: what groups the records of one payment.
  std::string Clave() const;
  // The voucher as the error file names it: "FV 0001-00000012A".
  std::string Nombre() const;

 private:
  std::array<std::string, kCamposVenta> textos_;
  std::array<Moneda, kCamposVenta> importes_{};
  std::optional<Fecha> fecha_, vencimiento_;
};

// The accounts of the wizard for receipts.
struct CuentasCobranza {
  std::string efectivo, cheques, documentos, descuento, anticipo;
};

struct LineaAsiento {
  std::string cuenta;
  Moneda importe;
  char lado;  // 'D' or 'H'
};

struct Aplicacion {
  std::string cuenta, tc, sucursal, numero, letra;
  std::string tcOrigen, sucursalOrigen, numeroOrigen, letraOrigen;
  Moneda importe;
};

// The first line's VAT-book data (amounts already with the voucher's sign).
struct LibroIva {
  std::string cuenta, nombre, cuit, condicionIva;
  Moneda total, netoGravado, netoNoGravado, iva, ivaRecargo, ganancias, ingresosBrutos, percepcion,
      alicuota, alicuotaRecargo;
};

struct AsientoVenta {
  Fecha fecha;
  std::string periodo;  // the voucher's year
  std::string tc, sucursal, numero, letra, detalle, vendedor;
  std::optional<Fecha> vencimiento;
  std::optional<LibroIva> libro;     // on the first line, for invoices and notes only
  std::vector<LineaAsiento> lineas;  // the lines to write, in order
};

// The entry of a voucher (its number not blank) with its mask and the client's account.
AsientoVenta ArmaAsiento(const Venta& v, const Mascara& m, const std::string& cuentaCliente,
                         const CuentasCobranza& cuentas);

// The payment application a record adds ("PV" and "NV", not annulled, positive amount), with
// the account of the voucher's credit line as this run built it. Nothing when the record adds
// none; `motivo` is set when its amount is not a plain number (the application is rejected).
std::optional<Aplicacion> ArmaAplicacion(const Venta& v, const std::string& cuentaCredito,
                                         std::string& motivo);

// The account of the entry's first credit line; empty when it has none.
std::string CuentaCredito(const AsientoVenta& a);

}  // namespace orba::comercial
