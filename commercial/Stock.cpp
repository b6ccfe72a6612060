/*
 * Creates opening-balance stock movements from AR_STOCK.SEC under one stock motive, with a default
 * warehouse for records that lack one. ImportaStock rejects a blank warehouse or motive and
 * formats both 4-wide. Referencias then makes sure each has its reference row, under the error
 * convention. Only after that does it build the EscritorStock, count earlier movements and hand
 * each line to Registro through the converter core. The run ends with a warning when earlier
 * movements existed.
 */
#include "commercial/Stock.h"

#include <fmt/format.h>

#include "commercial/Comun.h"
#include "commercial/SaldoStock.h"
#include "conversion/Convertidor.h"
#include "corrida/ConvencionError.h"
#include "platform/Sistema.h"
#include "util/Utilidades.h"

namespace orba::comercial {

namespace U = Utilidades;

namespace {

constexpr const char* kRutina = "ImportaStock";

// Adds the reference row (code, "Saldo Inicial") when the table has no row of that code.
std::optional<ErrorEjecucion> Referencia(DB_Dll& db, const std::string& tabla,
                                         const std::string& columna, const std::string& codigo) {
  // Returning early when the code already exists makes this step repeatable, so a second run adds
  // no second reference row.
  if (db.ExisteEnTabla(tabla, codigo, columna)) return std::nullopt;
  // Single quotes in the code are doubled so it stays one SQL literal: O'K becomes 'O''K'.
  std::string sql = "Select * from " + tabla + " where " + columna + "= '" +
                    U::Reemplaza(codigo, "'", "''") + "'";
  Recordset rs;
  db.AbrirRecordset(sql, rs, kDynamic, kOptimistic);
  // When the recordset did not open and no database error is queued, a default ErrorEjecucion is
  // still returned, so the caller sees a failure rather than nothing.
  if (!rs.Abierto()) return db.Errores().empty() ? ErrorEjecucion{} : db.Errores().front();
  rs.AddNew();
  rs.Asigna(columna, Valor(codigo));
  rs.Asigna("Descripcion", Valor(kSaldoInicial));
  std::optional<ErrorEjecucion> e;
  if (!rs.Update()) e = db.Errores().empty() ? ErrorEjecucion{} : db.Errores().front();
  // The recordset is closed on the failed-update path too, before the error is returned.
  db.CierraRecordset(rs);
  return e;
}

bool Referencias(Contexto& ctx, const std::string& deposito, const std::string& motivo) {
  auto paso = [&](const char* tabla, const char* columna, const std::string& codigo) {
    return EjecutaConConvencion(ctx.operador, kRutina, [&] {
             return Referencia(ctx.db, tabla, columna, codigo);
           }) != Resultado::Abandonar;
  };
  // The && skips the motive when the operator abandons at the warehouse; any other outcome of the
  // convention lets the run go on.
  return paso("V_TA_DEPOSITO", "IDDeposito", deposito) &&
         paso("V_TA_MotivoStock", "IDMotivoStock", motivo);
}

// Falls back to 1900-01-01 when the local date text does not parse.
Fecha Hoy() { return FechaDesdeIso(plataforma::HoraLocal("%Y-%m-%d")).value_or(Fecha{1900, 1, 1}); }

// One record: the article's data, then its movement; a failure is listed with the article's
// code and description and the run goes on.
void Registro(EscritorStock& escritor, const SaldoStock& s, conversion::RegistroEnCurso& r) {
  r.Clave(U::Trim(s.articulo));
  DatosArticulo d;
  auto e = escritor.Articulo(s.articulo, d);
  // The movement is attempted only after the article lookup succeeds, and it receives the data
  // that lookup filled in.
  if (!e) e = escritor.Movimiento(s, d);
  if (e) return r.Rechaza(*e, {U::Trim(s.articulo), d.descripcion, e->descripcion});
  r.Hecho();
}

}  // namespace

bool ImportaStock(Contexto& ctx, const std::filesystem::path& dir, const std::string& deposito,
                  const std::string& motivo) {
  if (U::Trim(deposito).empty()) return NoComienza(ctx, kRutina, "falta el depósito por defecto");
  if (U::Trim(motivo).empty()) return NoComienza(ctx, kRutina, "falta el motivo de stock");
  std::string dep = U::FormatoCodigo(deposito, 4), mot = U::FormatoCodigo(motivo, 4);
  if (!Referencias(ctx, dep, mot)) return NoComienza(ctx, kRutina, "abandonado por el operador");
  EscritorStock escritor(ctx.db, mot);
  // Counted before the walk, so the closing warning counts only rows that were already there.
  int64_t anteriores = escritor.Anteriores();
  conversion::Fuente f = conversion::EnLineas(kRutina, "AR_STOCK.SEC");
  f.archivoErrores = "SldStock.ERR";
  f.lineaErrores = conversion::LineaErrores::Propia;
  f.tabla = "V_MV_STOCK";
  // Taken once, so every record of the run gets the same date.
  const Fecha hoy = Hoy();
  bool sigue = conversion::Convierte(ctx, dir, f, [&](std::string_view c, auto& r) {
    Registro(escritor, LeeSaldo(c, dep, hoy), r);
  });
  if (anteriores > 0)
    ctx.informe.Aviso(
        fmt::format("V_MV_STOCK ya tenía {} movimientos de saldo inicial del "
                    "motivo '{}': los de esta corrida se agregaron a ellos",
                    anteriores, U::Trim(mot)));
  return sigue;
}

}  // namespace orba::comercial
