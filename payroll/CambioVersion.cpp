#include "payroll/CambioVersion.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <set>
#include <vector>

#include "db/DB_Dll.h"
#include "legacy/Secuencializar.h"
#include "payroll/Convertidores.h"
#include "startup/utilidades/Utilidades.h"

namespace orba::sueldos {

namespace {

using Convertidor = void (*)(Corrida&);

// Whether every report entry from `desde` on read its whole source.
bool LeyoTodo(const Informe& informe, size_t desde) {
  const auto& conv = informe.Convertidores();
  for (size_t i = desde; i < conv.size(); ++i) {
    if (conv[i].faltaArchivo || conv[i].abandonado || !conv[i].fallas.empty()) return false;
  }
  return true;
}

// The fixed concepts all write p_ta_conc_legajo: it is emptied once, before the three run, and
// the three fill it in one unit. Unless all three sources were read whole the table keeps its
// previous rows.
void ConceptosFijos(Corrida& corrida) {
  Informe& informe = corrida.ctx.informe;
  conversion::Unidad unidad(corrida.ctx, "ConceptosFijos");
  size_t desde = informe.Convertidores().size();
  if (auto error = EjecutaSentencia(corrida.ctx, "truncate table p_ta_conc_legajo")) {
    informe.Mensaje("truncate table p_ta_conc_legajo: " + error->descripcion);
    informe.Falla("truncate table p_ta_conc_legajo: " + error->descripcion);
  }
  ImportaConceptosEmpresa(corrida);
  ImportaConceptosLegajos(corrida);
  ImportaConceptosSubsidios(corrida);
  if (LeyoTodo(informe, desde)) {
    unidad.Confirma();
  } else {
    unidad.Deshace("faltan conceptos fijos: P_Ta_Conc_Legajo conserva su contenido anterior");
  }
}

// The converters of each box, in the order they run.
const std::vector<Convertidor>& ConvertidoresDe(int box) {
  static const std::vector<std::vector<Convertidor>> kGrupos = {
      {ImportaTablas},
      {ImportaConceptos, ImportaFormulas},
      {ImportaConvenios},
      {ImportaLegajos},
      {ImportaFamiliares},
      {ImportaEmpresas},
      {ImportaControl, ImportaLiquidaciones},
      {ConceptosFijos},
  };
  return kGrupos.at(box);
}

// The dump batch of the Btrieve files, run before the converters when asked for.
void Secuencializa(Corrida& corrida, const ControlesCambioVersion& c) {
  legacy::ParametrosVolcado p;
  p.asistente = legacy::AsistenteVolcado::Sueldos;
  p.directorioSistema = c.directorio;
  p.directorioDatos = c.datos;
  p.nt = c.nt;
  p.pausar = c.pausar;
  for (int box = 0; box < kCantidadGrupos; ++box) p.tablas[box] = c.tablas[box];
  legacy::Secuencializar(p, corrida.ctx);
}

// Boxes whose converters need the employees in place.
constexpr int kDependenDeLegajos[] = {kLegajos, kFamiliares, kLiquidaciones, kConceptosFijos};

std::string ComoCompletar(const ControlesCambioVersion& controles, const Casillas& repite) {
  if (controles.ordenCompleta) {
    return "Para completar la corrida ejecute:\n  " + controles.ordenCompleta(repite);
  }
  std::vector<std::string> nombres;
  for (int box : OrdenDeGrupos(repite)) nombres.emplace_back(kNombresGrupos[box]);
  return fmt::format("Para completar la corrida marque {} y ejecute nuevamente.",
                     fmt::join(nombres, ", "));
}

// Employees skipped because their company was missing, while the company file holds it and
// EMPRESAS was not ticked: says so, with the one run that completes the conversion (the
// companies and every ticked box that depends on the employees).
void AvisaLegajosSinEmpresa(const Corrida& corrida, const ControlesCambioVersion& controles) {
  if (corrida.legajosSinEmpresa.empty() || controles.tablas[kEmpresas]) return;
  std::set<std::string> enArchivo = EmpresasDelArchivo(corrida);
  uint64_t omitidos = 0;
  for (const auto& [empresa, legajos] : corrida.legajosSinEmpresa) {
    if (enArchivo.contains(Utilidades::Mayusculas(empresa))) omitidos += legajos;
  }
  if (omitidos == 0) return;
  Casillas repite{};
  repite[kEmpresas] = true;
  for (int box : kDependenDeLegajos) repite[box] = controles.tablas[box];
  std::string texto = fmt::format(
      "Se omitieron {} legajos porque su empresa no existe en P_MA_EMPRESAS: las EMPRESAS "
      "están en el archivo de empresas pero no se importaron. {}",
      omitidos, ComoCompletar(controles, repite));
  corrida.ctx.operador.Mensaje(texto, kTituloCambioVersion);
  corrida.ctx.informe.Mensaje(texto);
}

}  // namespace

std::string DirectorioDatos(const ControlesCambioVersion& controles) {
  using namespace Utilidades;
  std::string sistema = NormalizaPath(Trim(controles.directorio));
  std::string dir = NormalizaPath(SeparaPath(sistema).directorio);
  return NormalizaPath(dir + controles.datos);
}

bool GrupoDisponible(int box) { return box >= 0 && box < kCantidadGrupos; }

std::vector<int> OrdenDeGrupos(const Casillas& tablas) {
  bool empresasPrimero = tablas[kEmpresas] && tablas[kLegajos];
  std::vector<int> orden;
  for (int box = 0; box < kCantidadGrupos; ++box) {
    if (!tablas[box] || (box == kEmpresas && empresasPrimero)) continue;
    if (box == kLegajos && empresasPrimero) orden.push_back(kEmpresas);
    orden.push_back(box);
  }
  return orden;
}

int CorreCambioVersion(Contexto& ctx, const ControlesCambioVersion& controles) {
  Corrida corrida{ctx, DirectorioDatos(controles), {}};
  if (controles.secuencializar) Secuencializa(corrida, controles);
  for (int box : OrdenDeGrupos(controles.tablas)) {
    if (!GrupoDisponible(box)) continue;
    for (Convertidor c : ConvertidoresDe(box)) c(corrida);
  }
  AvisaLegajosSinEmpresa(corrida, controles);
  ctx.operador.Mensaje("FINALIZADO", "");
  ctx.informe.Mensaje("FINALIZADO");
  return ctx.informe.Estado();
}

}  // namespace orba::sueldos
