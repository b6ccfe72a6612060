/*
 * Checks the start date and builds the journal-entry object. ConversionVentas then turns each
 * fixed-length AR_FCMOV.SEC record into entries through the converter core, and the run ends with
 * its messages. The new-code state is emptied on both sides of the walk.
 */
#include "commercial/Ventas.h"

#include <fmt/format.h>

#include <memory>

#include "commercial/Comun.h"
#include "commercial/ConversionVentas.h"
#include "commercial/NuevosCodigos.h"
#include "conversion/Convertidor.h"

namespace orba::comercial {

namespace {

constexpr const char* kRutina = "ImportaVentas";

std::unique_ptr<Lbc_Asiento> CreaAsiento(Contexto& ctx, std::string& error) {
  try {
    return std::make_unique<Lbc_Asiento>(ctx.db);
  } catch (const ErrorConversion& e) {
    error = e.what();
    return nullptr;
  }
}

}  // namespace

bool ImportaVentas(Contexto& ctx, const std::filesystem::path& dir, const OpcionesVentas& o) {
  std::optional<Fecha> desde = FechaDesdeDma(o.fhDesde);
  // Checked before anything is built or any file is opened.
  if (!desde) return NoComienza(ctx, kRutina, "fecha desde inválida: '" + o.fhDesde + "'");
  std::string error;
  std::unique_ptr<Lbc_Asiento> asiento = CreaAsiento(ctx, error);
  if (!asiento) return NoComienza(ctx, kRutina, error);
  VaciaNuevosCodigos();
  conversion::Fuente f = conversion::EnRanuras(kRutina, "AR_FCMOV.SEC", kLargoVenta);
  f.archivoErrores = "Ventas.ERR";
  f.tabla = "MV_ASIENTOS";
  ConversionVentas ventas(ctx, dir, o, *desde, *asiento);
  bool sigue = conversion::Convierte(
      ctx, dir, f,
      [&](std::string_view c, conversion::RegistroEnCurso& r) { ventas.Registro(c, r); });
  VaciaNuevosCodigos();
  // The missing-account message is shown once, after the walk, with the total count rather than
  // once per voucher.
  if (ventas.SinCuenta() > 0)
    MensajeCorrida(ctx,
                   fmt::format("{}\n({} comprobantes sin cuenta contable no se escribieron; ver "
                               "Ventas.ERR)",
                               kSinCuentaContable, ventas.SinCuenta()));
  MensajeCorrida(ctx, kFinVentas);
  return sigue;
}

}  // namespace orba::comercial
