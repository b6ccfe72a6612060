/*
 * Reads each AR_TABLA.sec record through a fixed layout and maps its table code to one or two
 * target tables. It writes the code and description there by key, plus days for purchase/sale
 * conditions. ImportaTablasComerciales hands ConvierteRegistro to the converter core.
 * ConvierteRegistro chooses the tables with TablasDeCodigo, checks the days, then calls
 * EscritorTablas::Escribe once per table. Escribe keeps one EscritorPorClave per table name for
 * the whole run, keyed on the column ColumnaClave picks. Whether IVA conditions are written is
 * decided once, when EscritorTablas is built.
 */
#include "commercial/Tablas.h"

#include <map>
#include <memory>
#include <optional>

#include "commercial/Comun.h"
#include "conversion/Convertidor.h"
#include "db/EscritorPorClave.h"
#include "legacy/Campos.h"
#include "startup/utilidades/Utilidades.h"

namespace orba::comercial {

namespace U = Utilidades;
using legacy::Conv;

namespace {

constexpr const char* kRutina = "ImportaTablasComerciales";

// Record layout of AR_TABLA.sec.
constexpr legacy::Campo kLayout[] = {
    {1, 2, "tabla", Conv::Numero},
    {3, 4, "codigo", Conv::Crudo},
    {7, 50, "Descripcion", Conv::Texto},
    {58, 10, "CantidadDias", Conv::Texto},
};

struct Destino {
  int codigo;
  // Entries that list one table leave the second slot null, and TablasDeCodigo skips it.
  const char* tablas[2];
};

// Code 2 is absent because TablasDeCodigo handles it before searching here.
constexpr Destino kDestinos[] = {
    {1, {"TA_Estados"}},
    {3, {"V_TA_CPRA_VTA"}},
    {4, {"V_TA_Bancos"}},
    {7, {"V_TA_Rubros"}},
    {8, {"V_TA_Unidad"}},
    {10, {"v_TA_Deposito"}},
    {12, {"V_TA_MotivoVta", "V_TA_MotivoCpra"}},
    {18, {"TA_TipoDocumento"}},
    {81, {"V_TA_TipoArticulo"}},
};

// Tables whose key column is "ID" plus the name after "V_TA_" less one trailing "S".
constexpr const char* kTablasConId[] = {
    "V_TA_MotivoCpra", "V_TA_MotivoVta",   "V_TA_ORIGEN",   "V_TA_DESTINO",      "V_TA_CATEGORIA",
    "V_TA_CPRA_VTA",   "V_TA_MotivoStock", "V_TA_Rubros",   "V_TA_TipoArticulo", "V_TA_Unidad",
    "V_TA_Tareas",     "V_TA_Tecnicos",    "V_TA_Deposito", "V_TA_Bancos"};

// Compares in upper case, so callers may spell table names in any letter case.
bool Igual(std::string_view a, std::string_view b) { return U::Mayusculas(a) == U::Mayusculas(b); }

}  // namespace

std::vector<std::string> TablasDeCodigo(int codigo, bool llenaCondIva) {
  if (codigo == 2) {
    if (!llenaCondIva) return {};
    return {kTablaCondIva};
  }
  for (const Destino& d : kDestinos) {
    if (d.codigo != codigo) continue;
    std::vector<std::string> r;
    for (const char* t : d.tablas)
      if (t) r.emplace_back(t);
    return r;
  }
  return {};
}

std::string ColumnaClave(std::string_view tabla) {
  // These three names do not follow the ID-plus-name rule below, so they are checked first.
  if (Igual(tabla, "V_TA_CPRA_VTA")) return "IDCOND_CPRA_VTA";
  if (Igual(tabla, "V_TA_TipoArticulo")) return "IDTIPO";
  if (Igual(tabla, "V_TA_BANCOS")) return "IDBANCO";
  for (const char* t : kTablasConId) {
    if (!Igual(tabla, t)) continue;
    // Drops the five-character prefix and keeps the caller's letter case: "v_TA_Deposito" gives
    // "Deposito", then "IDDeposito"; "V_TA_Tecnicos" loses its final S and gives "IDTecnico".
    std::string resto(tabla.substr(5));
    if (!resto.empty() && (resto.back() == 'S' || resto.back() == 's')) resto.pop_back();
    return "ID" + resto;
  }
  // Any table not listed, TA_Estados for one, is keyed on "codigo".
  return "codigo";
}

std::optional<double> CantidadDias(std::string_view extra) {
  U::NumeroLeido n = U::LeeValorNumerico(extra);
  // Any reading other than Leido, including partial text such as "30 dias", gives nothing.
  if (n.lectura != U::LecturaNumero::Leido) return std::nullopt;
  return n.valor.ComoDouble();
}

bool LlevaDias(const RegistroTabla& r) {
  // Only purchase/sale condition rows with a non-empty extra field carry days.
  return Igual(r.tabla, "V_TA_Cpra_Vta") && !r.extra.empty();
}

// Writes reference rows by key, one writer per table kept for the run.
class EscritorTablas {
 public:
  // llenaCondIva_ is fixed here for the whole run, so IVA condition rows written by this run do
  // not switch it off for later records.
  explicit EscritorTablas(DB_Dll& db) : db_(db), llenaCondIva_(TablaVacia(db, kTablaCondIva)) {}

  bool LlenaCondIva() const { return llenaCondIva_; }

  std::optional<ErrorEjecucion> Escribe(const RegistroTabla& r) {
    // The key is the trimmed code, formatted 4-wide, so codes that differ only in surrounding
    // spaces land on the same row.
    std::vector<Valor> clave = {Valor(U::FormatoCodigo(U::Trim(r.codigo), 4))};
    std::vector<std::optional<Valor>> valores = {Valor(r.descripcion), std::nullopt};
    // The dereference relies on ConvierteRegistro having rejected records whose days are not
    // numeric before any write.
    if (LlevaDias(r)) valores[1] = Valor(*CantidadDias(r.extra));
    return Escritor(r.tabla).Escribe(clave, valores);
  }

 private:
  EscritorPorClave& Escritor(const std::string& tabla) {
    // Keyed by upper-case name, so two spellings of one table share a writer; the first spelling
    // seen is the one the writer is built with.
    std::string nombre = U::Mayusculas(tabla);
    auto it = escritores_.find(nombre);
    if (it != escritores_.end()) return *it->second;
    // The keyed writer addresses the real table (never a user's synonym), as the warehouse
    // table must be written for every user.
    auto e = std::make_unique<EscritorPorClave>(
        db_, tabla, std::vector<std::string>{ColumnaClave(tabla)},
        std::vector<std::string>{"Descripcion", "CantidadDias"});
    return *escritores_.emplace(nombre, std::move(e)).first->second;
  }

  DB_Dll& db_;
  bool llenaCondIva_;
  std::map<std::string, std::unique_ptr<EscritorPorClave>> escritores_;
};

namespace {

// Writes one record to its tables, each write under the error convention.
void ConvierteRegistro(EscritorTablas& escritor, std::string_view cuerpo,
                       conversion::RegistroEnCurso& r) {
  auto v = legacy::ConvierteTodos(cuerpo, kLayout);
  // A missing or unreadable table field gives code 0, which has no destination and is omitted
  // below.
  int codigo = static_cast<int>(v[0] ? v[0]->Numero() : 0);
  std::vector<std::string> tablas = TablasDeCodigo(codigo, escritor.LlenaCondIva());
  if (codigo == 2 && tablas.empty())
    return r.Omite("condiciones de IVA (código 2): TA_CONDIVA ya las tiene");
  if (tablas.empty()) return r.Omite("código de tabla sin destino");
  r.Clave(Texto(v[1]));
  r.Nombre(Texto(v[2]));
  std::string extra = Texto(v[3]);
  // Days are checked once, against the first target, so a record with bad days is rejected before
  // any of its tables is written.
  if (LlevaDias({tablas[0], "", "", extra}) && !CantidadDias(extra))
    return r.Rechaza("cantidad de días no numérica");
  for (const std::string& tabla : tablas) {
    RegistroTabla reg{tabla, Texto(v[1]), Texto(v[2]), Texto(v[3])};
    // When a write reports false the loop stops, so after the first motive table of a code 12
    // record fails, the second is not attempted.
    if (!r.Escribe([&] { return escritor.Escribe(reg); })) return;
  }
}

}  // namespace

void ImportaTablasComerciales(Contexto& ctx, const std::filesystem::path& dirDatos) {
  conversion::Fuente fuente = conversion::EnLineas(kRutina, "AR_TABLA.sec");
  fuente.archivoErrores = "TABLAS.ERR";
  fuente.lineaErrores = conversion::LineaErrores::Ninguna;
  EscritorTablas escritor(ctx.db);
  conversion::Convierte(ctx, dirDatos, fuente,
                        [&](std::string_view cuerpo, conversion::RegistroEnCurso& r) {
                          ConvierteRegistro(escritor, cuerpo, r);
                        });
}

}  // namespace orba::comercial
