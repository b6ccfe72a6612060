// Companies: one row of p_ma_empresas per company of the company file.
#include <array>

#include "legacy/BuscaArchivo.h"
#include "legacy/LectorSecuencial.h"
#include "payroll/Convertidores.h"
#include "payroll/Escritura.h"
#include "payroll/Formatos.h"
#include "util/Utilidades.h"

namespace orba::sueldos {

namespace {

using legacy::Conv;

// clang-format off
constexpr legacy::Campo kEmpresa[] = {
    {  1,  4, "IDEmpresa",        Conv::Codigo, 15},  // record key
    {  5, 30, "NombreEmpresa"},
    { 35, 30, "Calle"},
    { 65, 30, "Localidad"},
    { 95,  5, "CodigoPostal"},
    {100, 30, "Actividad"},
    {130, 30, "Observaciones"},
    {180, 20, "NroInscJub"},
    {240, 20, "NroInscSind"},
    {270, 20, "NroInscMTrab"},
    {373, 10, "NroInscOBSocial"},
    {383, 10, "NroInscSubsidios"},
    {399, 11, "CUIT"},
    {410, 11, "Telefono"},
    {430,  4, "IdProvincia",      Conv::Codigo, 4},
};
// clang-format on

const std::vector<std::string> kOrden = {
    "IDEmpresa",  "NombreEmpresa", "Calle",        "Localidad",       "CodigoPostal",
    "Telefono",   "CUIT",          "Actividad",    "Observaciones",   "IdProvincia",
    "NroInscJub", "NroInscSind",   "NroInscMTrab", "NroInscOBSocial", "NroInscSubsidios"};

}  // namespace

std::span<const legacy::Campo> FormatoEmpresa() { return kEmpresa; }

// Reads the company file in fixed slots of the source's length and collects the upper-cased text
// of bytes 1 to 4 of each record; duplicate codes collapse in the set.
std::set<std::string> EmpresasDelArchivo(const Corrida& corrida) {
  std::set<std::string> codigos;
  auto ruta = legacy::BuscaArchivo(corrida.dirDatos, FuenteEmpresas().archivo);
  // A missing company file gives an empty set rather than an error.
  if (!ruta) return codigos;
  auto lector = legacy::LectorSecuencial::Ranuras(*ruta, FuenteEmpresas().largo);
  legacy::Registro reg;
  while (lector.Siguiente(reg)) {
    std::string codigo = Utilidades::Mayusculas(TextoCampo(reg.cuerpo, 1, 4));
    // Blank codes are left out, so a file whose records all have blank codes also gives an empty
    // set.
    if (!codigo.empty()) codigos.insert(codigo);
  }
  return codigos;
}

// One row of p_ma_empresas per record, written through an EscrituraFila keyed on IDEmpresa, which
// the layout converts as a code of width 15.
void ImportaEmpresas(Corrida& corrida) {
  const Fuente& fuente = FuenteEmpresas();
  EscrituraFila escritura(corrida.ctx.db, "p_ma_empresas", {"IDEmpresa"}, kOrden);
  CorreConvertidor(corrida, fuente, [&](std::string_view cuerpo, RegistroEnCurso& r) {
    // A record with a blank code is omitted before any conversion.
    if (TextoCampo(cuerpo, 1, 4).empty()) return r.Omite("código de empresa en blanco");
    FilaConvertida fila(cuerpo, kEmpresa);
    r.Escribe([&] { return escritura.Escribe(fila); });
  });
}

}  // namespace orba::sueldos
