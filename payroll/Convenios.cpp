// Union agreements: P_TA_SINDICATOS gets one row per union, category, position, agreement
// concept and range. The file is read line by line: lines are counted first, then that many
// are read.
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
constexpr legacy::Campo kConvenio[] = {
    {  1,  3, "IdSindicato",      Conv::Codigo, 3},
    {  8,  4, "IdSind_Categoria", Conv::Codigo, 4},
    { 12,  4, "IdSind_Cargo",     Conv::Codigo, 4},
    { 16, 20, "Descripcion"},
    { 36, 20, "DescripcionCargo"},
    { 56, 12, "Basico",           Conv::Importe},
    { 68,  3, "HorasConvenio",    Conv::Importe},
    { 71,  3, "Concepto",         Conv::Codigo, 3},
    { 74,  8, "Desde",            Conv::Importe},
    { 82,  8, "Hasta",            Conv::Importe},
    { 90, 12, "Valor",            Conv::Importe},
    {102,  1, "TipoAnt"},
};
// clang-format on

const std::vector<std::string> kOrden = {
    "IdSindicato",   "IdSind_Categoria", "IdSind_Cargo", "Descripcion", "DescripcionCargo",
    "HorasConvenio", "Basico",           "Concepto",     "Desde",       "Hasta",
    "Valor",         "TipoAnt"};

// The identity of a row: union, category, position, concept and range. The range numbers are
// bound values, so the decimal separator of the machine plays no part.
const std::vector<std::string> kClave = {
    "IdSindicato", "IdSind_Categoria", "IdSind_Cargo", "Concepto", "Desde", "Hasta"};

constexpr size_t kLargoMinimo = 120;
constexpr int kLargoAjustado = 125;

uint64_t CuentaLineas(const Corrida& corrida, const std::string& archivo) {
  auto ruta = legacy::BuscaArchivo(corrida.dirDatos, archivo);
  if (!ruta) return 0;
  auto lector = legacy::LectorSecuencial::Lineas(*ruta);
  uint64_t n = 0;
  for (legacy::Registro r; lector.Siguiente(r);) ++n;
  return n;
}

}  // namespace

std::span<const legacy::Campo> FormatoConvenio() { return kConvenio; }

// A body shorter than 120 bytes is padded with blanks to 125, its bytes kept in place.
std::string AjustaCuerpoConvenio(std::string_view cuerpo) {
  std::string s(cuerpo);
  if (s.size() < kLargoMinimo) s.resize(kLargoAjustado, ' ');
  return s;
}

void ImportaConvenios(Corrida& corrida) {
  const Fuente& fuente = FuenteConvenios();
  EscrituraFila escritura(corrida.ctx.db, "P_TA_SINDICATOS", kClave, kOrden);
  uint64_t lineas = CuentaLineas(corrida, fuente.archivo);
  uint64_t leidas = 0;
  CorreConvertidor(corrida, fuente, [&](std::string_view original, RegistroEnCurso& r) {
    if (++leidas > lineas) return r.Omite("línea agregada después del conteo");
    std::string cuerpo = AjustaCuerpoConvenio(original);
    r.Clave(CrudoCampo(cuerpo, 1, 3));
    FilaConvertida fila(cuerpo, kConvenio);
    AvisaImportes(cuerpo, kConvenio, r);
    r.Escribe([&] { return escritura.Escribe(fila); });
  });
}

}  // namespace orba::sueldos
