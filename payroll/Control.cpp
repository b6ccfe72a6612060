// Payroll control: one row of p_mv_ctrolliq per company and run, with the period, payment and
// deposit data, the run type and whether the run is closed.
#include <fmt/format.h>

#include <array>
#include <cmath>

#include "payroll/Convertidores.h"
#include "payroll/Escritura.h"
#include "payroll/Formatos.h"
#include "util/Utilidades.h"

namespace orba::sueldos {

namespace {

using legacy::Conv;

// clang-format off
constexpr legacy::Campo kControl[] = {
    {  1,   4, "Empresa",          Conv::Codigo, 15},
    {  5,   3, "Nro_Liq",          Conv::Importe},
    // 8 (2) year and 10 (2) month of Periodo_Liq: period rule
    { 12,   6, "Fecha_Pago",       Conv::FechaA},
    { 18,   6, "Fecha_Deposito",   Conv::FechaA},
    // 24 (2) year and 26 (2) month of Periodo_Deposito: period rule
    { 48,  20, "Lugar_Pago"},
    { 68,   1, "Tipo_Liq"},          // run-type table
    { 75,  20, "Descripcion"},
    {106,   6, "Imp_Red_Recibo",   Conv::Importe},
    {112,   6, "Imp_Red_Concepto", Conv::Importe},
    {718, 120, "Observaciones"},
    {838,   2, "Cerrado",          Conv::FlagSI},
};
// clang-format on

constexpr std::array<const char*, 7> kTiposLiquidacion = {"1Q", "2Q", "ME", "2M", "AG", "LN", "VA"};

const std::vector<std::string> kOrden = {
    "Empresa",          "Nro_Liq",        "Periodo_Liq",      "Descripcion", "Fecha_Pago",
    "Lugar_Pago",       "Fecha_Deposito", "Periodo_Deposito", "Tipo_Liq",    "Imp_Red_Recibo",
    "Imp_Red_Concepto", "Observaciones",  "Cerrado"};

}  // namespace

std::span<const legacy::Campo> FormatoControl() { return kControl; }

// Month (two digits) "/" year: a year above 20 is 19xx, otherwise 20xx.
std::string Periodo(std::string_view anio, std::string_view mes) {
  std::string a = Utilidades::Trim(anio);
  double m = Utilidades::ValorInicial(Utilidades::Trim(mes));
  std::string prefijo = Utilidades::ValorInicial(a) > 20 ? "19" : "20";
  return fmt::format("{:02}/{}{}", static_cast<long>(std::lround(m)), prefijo, a);
}

bool NumeroLiquidacion(std::string_view campo) {
  std::string_view t = Utilidades::Recortada(campo);
  return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
}

// The run type of a digit 1 to 7; nothing (NULL) for anything else.
Valor TipoLiquidacion(std::string_view digito) {
  std::string t = Utilidades::Trim(digito);
  if (t.size() == 1 && t[0] >= '1' && t[0] <= '7') return kTiposLiquidacion[t[0] - '1'];
  return Valor();
}

void ImportaControl(Corrida& corrida) {
  const Fuente& fuente = FuenteControl();
  EscrituraFila escritura(corrida.ctx.db, "p_mv_ctrolliq", {"Empresa", "Nro_Liq"}, kOrden);
  CorreConvertidor(corrida, fuente, [&](std::string_view cuerpo, RegistroEnCurso& r) {
    if (TextoCampo(cuerpo, 1, 4).empty()) return r.Omite("empresa en blanco");
    if (!NumeroLiquidacion(legacy::Corta(cuerpo, 5, 3))) return r.Rechaza(kLiquidacionNoNumerica);
    FilaConvertida fila(cuerpo, kControl);
    AvisaImportes(cuerpo, kControl, r);
    fila.Pone("Periodo_Liq", Periodo(CrudoCampo(cuerpo, 8, 2), CrudoCampo(cuerpo, 10, 2)));
    fila.Pone("Periodo_Deposito", Periodo(CrudoCampo(cuerpo, 24, 2), CrudoCampo(cuerpo, 26, 2)));
    fila.Pone("Tipo_Liq", TipoLiquidacion(CrudoCampo(cuerpo, 68, 1)));
    r.Escribe([&] { return escritura.Escribe(fila); });
  });
}

}  // namespace orba::sueldos
