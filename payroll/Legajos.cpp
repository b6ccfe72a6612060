// Employees: one row of p_ma_legajos per employee of an existing company.
#include <string_view>

#include "db/DB_Dll.h"
#include "payroll/Convertidores.h"
#include "payroll/EmpresasExistentes.h"
#include "payroll/Escritura.h"
#include "payroll/Formatos.h"
#include "util/Utilidades.h"

namespace orba::sueldos {

namespace {

using legacy::Conv;

// clang-format off
constexpr legacy::Campo kLegajo[] = {
    {   1,  4, "IDEmpresa",            Conv::Codigo, 15},  // company key
    {   5,  8, "Legajo",               Conv::Codigo, 15},  // employee number
    {  13, 25, "Apellido"},
    {  38, 25, "Nombre"},
    {  63, 25, "Calle"},
    {  88,  5, "Nro",                  Conv::Importe},
    {  93, 30, "Localidad"},
    { 123,  4, "IdProvincia",          Conv::Codigo, 4},
    { 127,  5, "CodPostal"},
    { 132,  4, "IdTipoDocumento",      Conv::Codigo, 4},
    { 136, 12, "NumeroDocumento"},
    { 148,  4, "IdEstadoCivil",        Conv::Codigo, 4},
    { 152,  4, "IdPais",               Conv::Codigo, 4},
    { 156,  6, "FechaNacimiento",      Conv::FechaA},
    { 162, 25, "LugarNacimiento"},
    { 192,  4, "IdSind_Categoria",     Conv::Codigo, 4},
    { 196,  4, "IdSind_Cargo",         Conv::Codigo, 4},
    { 200,  3, "IdObraSocial",         Conv::Codigo, 3},
    { 203,  3, "IdSindicato",          Conv::Codigo, 3},
    { 206,  6, "FechaIngreso",         Conv::FechaB},
    { 212,  6, "Fechaegreso",          Conv::FechaB},
    { 218,  4, "IdMotivoEgreso",       Conv::Codigo, 4},
    { 222,  6, "FechaCasamiento",      Conv::FechaB},
    { 228, 20, "LugarCasamiento"},
    { 248, 10, "SueldoNeto",           Conv::Importe},
    { 258,  2, "Jornalizado",          Conv::FlagSI},
    { 260,  3, "HorasMensuales",       Conv::Importe},
    { 263, 15, "SueldoBasico",         Conv::Importe},
    { 288, 20, "Telefonos"},
    { 308,  2, "AportaSindicato",      Conv::FlagSI},
    { 310,  6, "FechaIngresoAnterior", Conv::FechaA},
    { 316,  1, "Sexo"},
    {1024, 13, "NroCuil"},
};
// clang-format on

}  // namespace

// The layout is also listed with the registered formats.
std::span<const legacy::Campo> FormatoLegajo() { return kLegajo; }

void ImportaLegajos(Corrida& corrida) {
  const Fuente& fuente = FuenteLegajos();
  // Rows are keyed by company and employee number, and every column of the layout is written in
  // layout order.
  EscrituraFila escritura(corrida.ctx.db, "p_ma_legajos", {"IDEmpresa", "Legajo"},
                          legacy::Columnas(kLegajo));
  EmpresasExistentes empresas(corrida.ctx.db);
  CorreConvertidor(corrida, fuente, [&](std::string_view cuerpo, RegistroEnCurso& r) {
    // TextoCampo trims the field, so an all-blank company or employee field reads as empty.
    std::string empresa = TextoCampo(cuerpo, 1, 4);
    std::string legajo = TextoCampo(cuerpo, 5, 8);
    // A record with a blank company or employee number writes nothing and is counted as skipped
    // for this reason.
    if (empresa.empty() || legajo.empty()) return r.Omite("empresa o legajo en blanco");
    if (!empresas.Existe(empresa)) {
      // Each skipped employee adds one to its trimmed company code in the run's shared map.
      ++corrida.legajosSinEmpresa[empresa];
      return r.Omite("empresa inexistente en P_MA_EMPRESAS");
    }
    // The key set here is the one the error file and the error dialog show for this record.
    r.Clave(legajo);
    // The dialog tells employee 7 of one company from employee 7 of another.
    r.Nombre(TextoCampo(cuerpo, 38, 25) + " (empresa " + empresa + ")");
    FilaConvertida fila(cuerpo, kLegajo);
    // Unreadable amounts in Nro, SueldoNeto, HorasMensuales and SueldoBasico are stored as 0. The
    // notice raised here is counted only if the row is then stored and the record is not rejected.
    AvisaImportes(cuerpo, kLegajo, r);
    // The row is converted before the step runs, so the error convention covers only the database
    // write.
    r.Escribe([&] { return escritura.Escribe(fila); });
  });
}

}  // namespace orba::sueldos
