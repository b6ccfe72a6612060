#pragma once
// The record layouts of the payroll converters and the rules particular to some fields.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/Fuente.h"
#include "legacy/Campos.h"
#include "util/Valor.h"

namespace orba::sueldos {

std::span<const legacy::Campo> FormatoEmpresa();
std::span<const legacy::Campo> FormatoLegajo();
std::span<const legacy::Campo> FormatoFamiliar();
std::span<const legacy::Campo> FormatoConcepto();
std::span<const legacy::Campo> FormatoConvenio();
std::span<const legacy::Campo> FormatoControl();
std::span<const legacy::Campo> FormatoLiquidacion();

// The source descriptors of the payroll files: file name, slot length, tables emptied first.
// The converters and the layout registry below both read them.
const conversion::Fuente& FuenteEmpresas();
const conversion::Fuente& FuenteLegajos();
const conversion::Fuente& FuenteFamiliares();
const conversion::Fuente& FuenteConceptos();
const conversion::Fuente& FuenteConvenios();
const conversion::Fuente& FuenteControl();
const conversion::Fuente& FuenteLiquidaciones();

struct FormatoRegistrado {
  const char* rutina;
  const char* tabla;
  std::span<const legacy::Campo> campos;
  uint64_t ranura;  // slot length (0: the dump's line length or line mode)
};
// Every layout above, with its routine, target table and slot length.
std::vector<FormatoRegistrado> FormatosRegistrados();

// Month (two digits) "/" year: a year above 20 is 19xx, otherwise 20xx ("03/1999").
std::string Periodo(std::string_view anio, std::string_view mes);
// A run number field holds a number: digits only once trimmed. A blank or otherwise non-numeric
// run number would read as run 0 and merge the records of different runs.
bool NumeroLiquidacion(std::string_view campo);
inline constexpr const char* kLiquidacionNoNumerica = "número de liquidación no numérico";
// The run type of a digit 1 to 7 ("1Q" .. "VA"); NULL for anything else.
Valor TipoLiquidacion(std::string_view digito);
// A union-agreement body shorter than 120 bytes, padded with blanks to 125.
std::string AjustaCuerpoConvenio(std::string_view cuerpo);

}  // namespace orba::sueldos
