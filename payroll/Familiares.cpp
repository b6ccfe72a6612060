// Family members: one row of p_ma_familiar per member, identified by company, employee,
// document number, surname and first name together. Every record is converted (no key skip,
// no check against the employees).
#include "payroll/Convertidores.h"
#include "payroll/Escritura.h"
#include "payroll/Formatos.h"
#include "util/Utilidades.h"

namespace orba::sueldos {

namespace {

using legacy::Conv;

// clang-format off
constexpr legacy::Campo kFamiliar[] = {
    {  1,  4, "IDEmpresa",       Conv::Codigo, 15},
    {  5,  8, "Legajo",          Conv::Codigo, 15},
    { 13, 27, "Nombre"},
    { 40,  4, "IdTipoDocumento", Conv::Codigo, 4},
    { 44, 12, "NroDocumento"},
    { 56,  6, "AcargoDesde",     Conv::FechaA},
    { 62,  4, "IdParentesco",    Conv::Codigo, 4},
    { 97,  6, "FechaNacimiento", Conv::FechaA},
    {103,  4, "IdPais",          Conv::Codigo, 4},
    {107,  1, "Sexo"},
    {108,  3, "IdEstadoCivil",   Conv::Codigo, 4},
    {112,  1, "Discapacitado"},  // true for "1" or "S" (case ignored)
    {114,  1, "Escolaridad"},
    {115,  1, "Cursa",           Conv::Numero},
    {116, 30, "Apellido"},
    {146, 30, "ApellidoCasada"},
};
// clang-format on

const std::vector<std::string> kOrden = {
    "IDEmpresa",      "Legajo",          "Apellido",     "Nombre",
    "ApellidoCasada", "IdTipoDocumento", "NroDocumento", "FechaNacimiento",
    "AcargoDesde",    "IdParentesco",    "IdPais",       "Sexo",
    "IdEstadoCivil",  "Discapacitado",   "Escolaridad",  "Cursa"};

bool Discapacitado(const std::optional<Valor>& v) {
  std::string t = Utilidades::Mayusculas(v ? v->Texto() : "");
  return t == "1" || t == "S";
}

}  // namespace

std::span<const legacy::Campo> FormatoFamiliar() { return kFamiliar; }

void ImportaFamiliares(Corrida& corrida) {
  const Fuente& fuente = FuenteFamiliares();
  EscrituraFila escritura(corrida.ctx.db, "p_ma_familiar",
                          {"IDEmpresa", "Legajo", "NroDocumento", "Apellido", "Nombre"}, kOrden);
  int discapacitado = -1;  // the flag's position, the same in every row of the layout
  CorreConvertidor(corrida, fuente, [&](std::string_view cuerpo, RegistroEnCurso& r) {
    r.Clave(CrudoCampo(cuerpo, 5, 8));
    FilaConvertida fila(cuerpo, kFamiliar);
    if (discapacitado < 0) discapacitado = fila.Indice("Discapacitado");
    fila.PoneEn(discapacitado, Discapacitado(fila.En(discapacitado)));
    r.Escribe([&] { return escritura.Escribe(fila); });
  });
}

}  // namespace orba::sueldos
