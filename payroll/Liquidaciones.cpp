// Payroll runs: the run lines go to p_mv_liquidaciones one by one; then, inside a transaction,
// the run headers of P_MV_LIQUIDACIONESCAB: one per company, run and employee of the lines
// stored, completed from the employee's row (Cabeceras.h).
#include "db/DB_Dll.h"
#include "payroll/Cabeceras.h"
#include "payroll/Convertidores.h"
#include "payroll/Escritura.h"
#include "payroll/Formatos.h"
#include "util/Utilidades.h"

namespace orba::sueldos {

namespace {

using legacy::Conv;

// clang-format off
constexpr legacy::Campo kLiquidacion[] = {
    { 1,  4, "Empresa",        Conv::Codigo, 15},
    { 5,  3, "Nro_Liq",        Conv::Importe},
    { 8,  8, "Legajo",         Conv::Codigo, 15},
    {16,  2, "prioridad",      Conv::Importe},
    {18,  3, "Concepto"},        // stored trimmed, not formatted
    {25,  6, "Cantidad",       Conv::Importe},
    {31, 10, "Importe",        Conv::Importe},  // negated for concepts beginning with "6"
    {41, 10, "Valor_Unitario", Conv::Importe},
};
// clang-format on

const std::vector<std::string> kOrden = {"Empresa",  "Nro_Liq",  "Legajo",         "prioridad",
                                         "Concepto", "Cantidad", "Valor_Unitario", "Importe"};

// The line is looked up by its concept as stored (trimmed), so a later line of the same key
// overwrites it.
const std::vector<std::string> kClave = {"Empresa", "Nro_Liq", "Legajo", "Concepto"};

bool Omitible(std::string_view cuerpo) {
  if (cuerpo.size() < 18) return true;
  return TextoCampo(cuerpo, 1, 4).empty() || TextoCampo(cuerpo, 18, 3).empty() ||
         TextoCampo(cuerpo, 8, 8).empty();
}

// The headers have a report entry of their own: rows written, or the database's description.
void Cabeceras(Contexto& ctx, CabecerasLiquidacion& cabeceras) {
  ctx.informe.Comienza("ImportaLiquidaciones (cabeceras)", "P_MV_LIQUIDACIONESCAB");
  ctx.progreso.Comienza("ImportaLiquidaciones (cabeceras)", cabeceras.Distintas());
  std::optional<ErrorEjecucion> error;
  int64_t filas = cabeceras.Escribe(ctx, error);
  if (error) {
    ctx.operador.Mensaje(error->descripcion, "");
    ctx.informe.Leido();
    ctx.informe.Rechazado(error->descripcion);
  } else {
    ctx.informe.Leido(filas);
    ctx.informe.Escrito(filas);
  }
  ctx.progreso.Termina();
  ctx.informe.Termina();
}

// A line stored: its company, run and employee as bound (the first three values of the layout).
void Anota(CabecerasLiquidacion& cabeceras, const FilaConvertida& fila) {
  const auto &empresa = fila.En(0), &nroLiq = fila.En(1), &legajo = fila.En(2);
  if (empresa && nroLiq && legajo) cabeceras.Anota(*empresa, *nroLiq, *legajo);
}

// Whether the lines of the converter's last report entry were kept: a unit rolled back (a read
// cut short, a failed commit) revokes every row it counted as written.
bool LineasGuardadas(const Contexto& ctx) {
  const auto& entradas = ctx.informe.Convertidores();
  return !entradas.empty() && entradas.back().escritos > 0;
}

}  // namespace

std::span<const legacy::Campo> FormatoLiquidacion() { return kLiquidacion; }

void ImportaLiquidaciones(Corrida& corrida) {
  const Fuente& fuente = FuenteLiquidaciones();
  Contexto& ctx = corrida.ctx;
  // The lines and the headers derived from them are stored together or not at all.
  conversion::Unidad unidad(ctx, fuente.rutina);
  EscrituraFila escritura(ctx.db, "p_mv_liquidaciones", kClave, kOrden);
  CabecerasLiquidacion cabeceras;
  bool sigue = CorreConvertidor(corrida, fuente, [&](std::string_view cuerpo, RegistroEnCurso& r) {
    if (Omitible(cuerpo)) return r.Omite("empresa, liquidación, legajo o concepto en blanco");
    if (!NumeroLiquidacion(legacy::Corta(cuerpo, 5, 3))) return r.Rechaza(kLiquidacionNoNumerica);
    FilaConvertida fila(cuerpo, kLiquidacion);
    AvisaImportes(cuerpo, kLiquidacion, r);
    if (cuerpo[17] == '6') {
      fila.Pone("Importe", -std::get<Moneda>(fila["Importe"]->Dato_()));
    }
    r.Escribe([&] {
      auto error = escritura.Escribe(fila);
      if (!error) Anota(cabeceras, fila);
      return error;
    });
  });
  if (!LineasGuardadas(ctx)) cabeceras = {};  // nothing of this run's lines is stored
  if (sigue) Cabeceras(ctx, cabeceras);
  unidad.Confirma();
}

}  // namespace orba::sueldos
