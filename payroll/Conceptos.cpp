// Concepts: one row of p_ma_CONCEPTOS per concept; concepts whose code begins with "6" are
// also health-insurance entities of p_ta_obrasocial (that table is not emptied: an entity
// already there is skipped as "ya existe", so an identical rerun reports nothing rejected).
#include "db/DB_Dll.h"
#include "db/LiteralUnicode.h"
#include "payroll/Convertidores.h"
#include "payroll/Escritura.h"
#include "payroll/Formatos.h"
#include "util/Utilidades.h"

namespace orba::sueldos {

namespace {

using legacy::Conv;

// clang-format off
constexpr legacy::Campo kConcepto[] = {
    {  1,  3, "CONCEPTO",           Conv::Codigo, 3},  // record key
    {  4,  2, "PRIORIDAD",          Conv::Importe},
    {  6, 30, "DESCRIPCION"},
    { 36,  8, "IMPORTE_FIJO"},
    { 44,  6, "PORCENTAJE_FIJO",    Conv::Importe},
    { 50,  6, "CANTIDAD"},
    { 56,  2, "PERIODICIDAD"},
    { 58,  1, "BAJA"},                                 // true only for "1"
    { 59,  3, "TOT_CALCULA"},
    { 62,  1, "UNIT_TOT"},
    { 63, 20, "ACUMULA",            Conv::Codigo, 4},
    { 83, 24, "TABLA_ANULA"},
    {867,  2, "AFECTA_SAC",         Conv::FlagSI},
    {869,  2, "IMP_GANANCIAS",      Conv::FlagSI},
    {871,  3, "DEVOL_GAN"},
    {873,  1, "TIPO_ANT"},
    {874,  2, "IMP_GANANCIA_USUAL", Conv::FlagSI},
    {876,  2, "CON_REDUCCION"},
    {878, 10, "FORMULA_IMP_VAR"},
};
// clang-format on

const std::vector<std::string> kOrden = {
    "CONCEPTO",        "DESCRIPCION",        "PRIORIDAD",     "PERIODICIDAD",   "IMPORTE_FIJO",
    "PORCENTAJE_FIJO", "CANTIDAD",           "BAJA",          "TOT_CALCULA",    "UNIT_TOT",
    "ACUMULA",         "TABLA_ANULA",        "AFECTA_SAC",    "IMP_GANANCIAS",  "DEVOL_GAN",
    "TIPO_ANT",        "IMP_GANANCIA_USUAL", "CON_REDUCCION", "FORMULA_IMP_VAR"};

// Builds the entity insert as statement text, with the code and the description both written as
// Unicode literals of the database.
std::string InsertObraSocial(const DB_Dll& db, const std::string& codigo,
                             const std::string& descripcion) {
  return "insert into p_ta_obrasocial (IdObraSocial,descripcion) values (" +
         LiteralUnicode(db, codigo) + "," + LiteralUnicode(db, descripcion) + ")";
}

}  // namespace

std::span<const legacy::Campo> FormatoConcepto() { return kConcepto; }

// Each record writes its concept row first, and only after that the health-insurance entity for a
// '6' code, so no entity is inserted when r.Escribe reports false.
void ImportaConceptos(Corrida& corrida) {
  const Fuente& fuente = FuenteConceptos();
  Contexto& ctx = corrida.ctx;
  EscrituraFila escritura(ctx.db, "p_ma_CONCEPTOS", {"CONCEPTO"}, kOrden);
  CorreConvertidor(corrida, fuente, [&](std::string_view cuerpo, RegistroEnCurso& r) {
    // The key is read with CrudoCampo, while the entity description uses TextoCampo; this one code
    // string keys the report, the prefix check and the entity.
    std::string codigo = CrudoCampo(cuerpo, 1, 3);
    r.Clave(codigo);
    FilaConvertida fila(cuerpo, kConcepto);
    AvisaImportes(cuerpo, kConcepto, r);
    // Overrides the layout's BAJA value: true only when the one-byte field reads "1", so "0", "2"
    // or a blank give false.
    fila.Pone("BAJA", TextoCampo(cuerpo, 58, 1) == "1");
    if (!r.Escribe([&] { return escritura.Escribe(fila); })) return;
    // Only concepts whose code starts with '6', such as "612", go on to p_ta_obrasocial; "512"
    // ends here.
    if (!codigo.starts_with('6')) return;
    // An entity already present is reported as existing and is not inserted again.
    if (ctx.db.ExisteEnTabla("p_ta_obrasocial", codigo, "IdObraSocial")) return r.YaExiste();
    auto sql = InsertObraSocial(ctx.db, codigo, TextoCampo(cuerpo, 6, 30));
    // A failed entity insert rejects the record with the database error; the concept row written
    // above stays.
    if (auto error = EjecutaSentencia(ctx, sql)) r.Rechaza(*error);
  });
}

}  // namespace orba::sueldos
