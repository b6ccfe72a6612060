/*
 * Turns the task texts carried by reports and progress stages into screen names and wizard groups,
 * says engine and errno reasons in Spanish, and lists a wizard run's steps in order. `Parte`
 * splits a task at its first blank into a routine name and the rest, with surrounding parentheses
 * removed. `Busca` looks the name up in `kRutinas`, preferring the entry whose variant equals the
 * rest and falling back to the entry with no variant. `NombreEnPantalla` and `GrupoDe` both go
 * through `Busca`, so one table row serves both. `PasosDe` combines the header's box-order name
 * arrays with each wizard's run order.
 */
#include "app/cli/Pantalla.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "payroll/CambioVersion.h"
#include "util/Utilidades.h"

namespace orba::cli {

namespace {

// An empty `grupo` means the routine belongs to no --grupos group.
struct Rutina {
  std::string_view nombre;
  std::string_view variante;  // the pass or part after the name ("PR", "cabeceras"), or empty
  std::string_view pantalla;
  std::string_view grupo;
};

// A name with several passes, such as `ImportaMaestros`, has one row per variant. "ImportaMaestros
// PR" and "ImportaMaestros (PR)" both land on the PR row.
constexpr Rutina kRutinas[] = {
    {"Secuencializar", "", "Volcado de Btrieve", "secuencializar"},
    {"Volcar", "", "Volcado de Btrieve", ""},
    {"ImportaTablas", "", "Tablas", "tablas"},
    {"ImportaConceptos", "", "Conceptos", "conceptos"},
    {"ImportaFormulas", "", "Fórmulas", "conceptos"},
    {"BuscaFormulaRandom", "", "Textos de fórmulas", "conceptos"},
    {"ImportaConvenios", "", "Sindicatos", "sindicatos"},
    {"ImportaLegajos", "", "Legajos", "legajos"},
    {"ImportaFamiliares", "", "Familiares", "familiares"},
    {"ImportaEmpresas", "", "Empresas", "empresas"},
    {"ImportaControl", "", "Control liquidación", "liquidaciones"},
    {"ImportaLiquidaciones", "", "Liquidaciones", "liquidaciones"},
    {"ImportaLiquidaciones", "cabeceras", "Liquid. cabeceras", "liquidaciones"},
    {"ImportaConceptosEmpresa", "", "Fijos por empresa", "conceptos-fijos"},
    {"ImportaConceptosLegajos", "", "Fijos por legajo", "conceptos-fijos"},
    {"ImportaConceptosSubsidios", "", "Fijos de subsidios", "conceptos-fijos"},
    {"ImportaTablasComerciales", "", "Tablas comerciales", "tablas"},
    {"ImportaArticulos", "", "Artículos", "articulos"},
    {"ImportaMaestros", "PR", "Proveedores", "proveedores"},
    {"ImportaMaestros", "VE", "Vendedores", "vendedores"},
    {"ImportaMaestros", "PE", "Contactos", "contactos"},
    {"ImportaMaestros", "CL", "Clientes", "clientes"},
    {"ImportaVentas", "", "Asientos de ventas", "ventas"},
    {"ImportaStock", "", "Saldos de stock", "stock"},
    {"ImportaPrecios", "", "Lista de precios", ""},
};

// The embedded engine's messages (start of the text) and how the screen says them.
constexpr std::pair<std::string_view, std::string_view> kMotivos[] = {
    {"unable to open database file", "no se puede abrir el archivo de la base de datos"},
    {"file is not a database", "el archivo no es una base de datos"},
    {"file is encrypted or is not a database", "el archivo no es una base de datos"},
    {"database is locked", "la base de datos está bloqueada por otro programa"},
    {"attempt to write a readonly database", "la base de datos es de sólo lectura"},
    {"database or disk is full", "la base de datos o el disco están llenos"},
    {"disk I/O error", "error de entrada o salida del disco"},
    {"database disk image is malformed", "el archivo de la base de datos está dañado"},
    {"UNIQUE constraint failed", "clave repetida (restricción UNIQUE)"},
    {"NOT NULL constraint failed", "falta un valor obligatorio (restricción NOT NULL)"},
    {"FOREIGN KEY constraint failed", "referencia inexistente (restricción FOREIGN KEY)"},
    {"CHECK constraint failed", "valor no permitido (restricción CHECK)"},
    {"no such table", "no existe la tabla"},
    {"no such column", "no existe la columna"},
    {"datatype mismatch", "tipo de dato incompatible"},
    {"interrupted", "interrumpido"},
};

// The routine's name and what follows it, without the parentheses around it.
std::pair<std::string_view, std::string> Parte(std::string_view tarea) {
  // Examples: "ImportaMaestros (PR)" gives {ImportaMaestros, PR}, and a task with no blank gives
  // an empty rest. The name is a view into `tarea`, so the caller's text must outlive it.
  size_t blanco = tarea.find(' ');
  if (blanco == std::string_view::npos) return {tarea, {}};
  std::string resto = Utilidades::Trim(tarea.substr(blanco + 1));
  if (resto.size() >= 2 && resto.front() == '(' && resto.back() == ')') {
    resto = resto.substr(1, resto.size() - 2);
  }
  return {tarea.substr(0, blanco), resto};
}

// The table's entry for the task, and whether it names its variant (else the rest is shown).
const Rutina* Busca(std::string_view tarea, bool& conVariante) {
  auto [nombre, resto] = Parte(tarea);
  const Rutina* general = nullptr;
  for (const Rutina& r : kRutinas) {
    if (r.nombre != nombre) continue;
    // A matching variant wins at once. An empty-variant row is only remembered, so a later variant
    // row can still win.
    if (!r.variante.empty() && r.variante == resto) {
      conVariante = true;
      return &r;
    }
    if (r.variante.empty()) general = &r;
  }
  // No variant matched: the plain row, or null. For example, "ImportaMaestros XX" finds no plain
  // row and so yields null.
  conVariante = false;
  return general;
}

// Run order of the commercial wizard's groups (masters: suppliers, sellers, contacts, clients).
constexpr std::array<int, 8> kOrdenComercial = {0, 1, 6, 7, 8, 2, 3, 9};
}  // namespace

// "ImportaArticulos ALFA.SEC" uses the plain row with a non-empty rest, giving "Artículos
// ALFA.SEC". "ImportaLiquidaciones (cabeceras)" matches a variant, giving "Liquid. cabeceras". An
// unknown routine comes back unchanged.
std::string NombreEnPantalla(std::string_view tarea) {
  bool conVariante = false;
  const Rutina* r = Busca(tarea, conVariante);
  if (!r) return std::string(tarea);
  std::string resto = Parte(tarea).second;
  if (conVariante || resto.empty()) return std::string(r->pantalla);
  return std::string(r->pantalla) + " " + resto;
}

// Only the first table entry found anywhere in the text is replaced; what comes before and after
// it is kept. For example, "UNIQUE constraint failed: t.c" becomes "clave repetida (restricción
// UNIQUE): t.c".
std::string MotivoEnPantalla(std::string_view motivo) {
  for (const auto& [ingles, castellano] : kMotivos) {
    size_t donde = motivo.find(ingles);
    if (donde == std::string_view::npos) continue;
    return std::string(motivo.substr(0, donde)) + std::string(castellano) +
           std::string(motivo.substr(donde + ingles.size()));
  }
  return std::string(motivo);
}

// Codes not listed fall back to `strerror`, in whatever language the system uses.
std::string RazonDelSistema(int codigo) {
  switch (codigo) {
    case ENOENT:
      return "no existe";
    case EACCES:
    case EPERM:
      return "permiso denegado";
    case ENOSPC:
      return "no hay espacio en el disco";
    case EROFS:
      return "sistema de archivos de sólo lectura";
    case EISDIR:
      return "es un directorio";
    case ENOTDIR:
      return "una parte de la ruta no es un directorio";
    case EIO:
      return "error de entrada o salida";
#ifdef EDQUOT  // not on Windows
    case EDQUOT:
      return "se agotó la cuota de disco";
#endif
    default:
      return std::strerror(codigo);
  }
}

// Empty both for unknown routines and for rows with no group, such as `Volcar` and
// `ImportaPrecios`.
std::string GrupoDe(std::string_view tarea) {
  bool conVariante = false;
  const Rutina* r = Busca(tarea, conVariante);
  return r ? std::string(r->grupo) : std::string();
}

// Commercial runs follow `kOrdenComercial`: tablas, articulos, proveedores, vendedores, contactos,
// clientes, ventas, stock. Compras and cheques (boxes 4 and 5) are never listed. Payroll order is
// left to `OrdenDeGrupos`.
std::vector<std::string> PasosDe(Asistente asistente, const std::vector<bool>& marcados,
                                 bool secuencializar) {
  std::vector<std::string> pasos;
  if (secuencializar) pasos.emplace_back("secuencializar");
  // A box beyond the end of `marcados` counts as unticked, so a shorter vector is accepted.
  auto marcado = [&](int box) {
    return static_cast<size_t>(box) < marcados.size() && marcados[box];
  };
  if (asistente == Asistente::Comercial) {
    for (int box : kOrdenComercial) {
      if (marcado(box)) pasos.emplace_back(kGruposComercial[box]);
    }
  } else {
    sueldos::Casillas casillas{};
    for (int box = 0; box < sueldos::kCantidadGrupos; ++box) casillas[box] = marcado(box);
    for (int box : sueldos::OrdenDeGrupos(casillas)) pasos.emplace_back(kGruposSueldos[box]);
  }
  return pasos;
}

}  // namespace orba::cli
