#pragma once
// The sales vouchers conversion: AR_FCMOV.SEC to journal entries of MV_ASIENTOS (with their
// fiscal years and payment applications). Each voucher is written all-or-nothing; a voucher
// already in MV_ASIENTOS is not written again, so a second run adds only new vouchers.
#include <filesystem>
#include <string>

#include "commercial/AsientoVenta.h"
#include "corrida/Contexto.h"

namespace orba::comercial {

struct OpcionesVentas {
  std::string fhDesde = "01/08/2006";  // vouchers dated before it are skipped
  CuentasCobranza cuentas{"111010001", "111010002", "111010002", "42101", "21209"};
};

// The final message of the run.
inline constexpr const char* kFinVentas = "Ventas: Proceso  Finalizado!!!";
// The message shown (once per run, with the count) when vouchers had no client account.
inline constexpr const char* kSinCuentaContable =
    "Error Grave... No se pudo obtener la Cuenta Contable, Configure una Cuenta para Consumidor "
    "Final y vuelva a Intentarlo!!!";

// Converts the data directory's AR_FCMOV.SEC with the masks of its MASCARAS.DAT and the client
// translation of its NEWCOD.TXT. A voucher without a mask of its type, or without a client
// account, is not written: it is listed in "Ventas.ERR" with its reason and counted rejected.
// False when the operator left the conversion.
bool ImportaVentas(Contexto& ctx, const std::filesystem::path& dir, const OpcionesVentas& o);

}  // namespace orba::comercial
