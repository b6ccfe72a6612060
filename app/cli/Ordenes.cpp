/*
 * Builds the command registry from the five families and provides the checks commands make before
 * a run starts. These are a closest-name hint for a mistyped command, the parsing of --grupos into
 * ticked boxes, the check that ticked boxes are available, and the check that a directory exists
 * and can be read. Every check reports failure by throwing ErrorUso with a message naming what is
 * wrong.
 */
#include "app/cli/Ordenes.h"

#include <algorithm>
#include <filesystem>

#include "legacy/BuscaArchivo.h"
#include "util/Utilidades.h"

namespace orba::cli {

namespace {

// Levenshtein edit distance kept in one rolling row; diagonal holds the previous row's value at
// j-1. Example: "VOLCR" against "VOLCAR" gives 1.
size_t Distancia(std::string_view a, std::string_view b) {
  std::vector<size_t> fila(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) fila[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = fila[0];
    fila[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t arriba = fila[j];
      fila[j] = std::min({fila[j] + 1, fila[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
      diagonal = arriba;
    }
  }
  return fila[b.size()];
}

std::string Lista(std::span<const char* const> nombres) {
  std::string r;
  for (const char* n : nombres) r += (r.empty() ? "" : ", ") + std::string(n);
  return r;
}

}  // namespace

// The registry's order is the order in which these families append.
std::vector<Orden> Ordenes() {
  std::vector<Orden> r;
  AgregaOrdenesBase(r);
  AgregaOrdenesSueldos(r);
  AgregaOrdenesComercial(r);
  AgregaOrdenesVolcado(r);
  AgregaOrdenesContables(r);
  return r;
}

std::string Parecida(std::string_view nombre, const std::vector<Orden>& ordenes) {
  std::string mejor;
  // A candidate must be within max(3, length/3) edits; being a case-sensitive prefix of a
  // registered name counts as 1 edit. Example: "imp" is a prefix of both "importar" and "importa",
  // and strict < keeps the first of equal candidates, so "importar" is chosen.
  size_t minima = std::max<size_t>(3, nombre.size() / 3) + 1;
  for (const Orden& o : ordenes) {
    size_t d = Distancia(Utilidades::Mayusculas(nombre), Utilidades::Mayusculas(o.nombre));
    if (o.nombre.rfind(nombre, 0) == 0 && !nombre.empty()) d = std::min<size_t>(d, 1);
    if (d < minima) {
      minima = d;
      mejor = o.nombre;
    }
  }
  return mejor;
}

std::vector<bool> LeeGrupos(std::string_view lista, std::span<const char* const> nombres,
                            const std::function<bool(int)>& disponible) {
  std::vector<bool> marcados(nombres.size(), false);
  std::string texto = Utilidades::Trim(lista);
  if (texto.empty()) return marcados;
  size_t desde = 0;
  // Using <= reads the item after the last comma; a trailing comma or ",," yields an empty item,
  // which throws as an unknown group named ''.
  while (desde <= texto.size()) {
    size_t coma = std::min(texto.find(',', desde), texto.size());
    std::string grupo = Utilidades::Trim(std::string_view(texto).substr(desde, coma - desde));
    desde = coma + 1;
    if (grupo == "todo" || grupo == "disponibles") {
      for (size_t i = 0; i < nombres.size(); ++i) {
        // Ticks only accumulate, so repeated or overlapping names are harmless; a name must match
        // exactly, case included.
        marcados[i] = marcados[i] || grupo == "todo" || disponible(static_cast<int>(i));
      }
      continue;
    }
    auto it = std::find(nombres.begin(), nombres.end(), grupo);
    if (it == nombres.end()) {
      throw ErrorUso("--grupos: grupo desconocido '" + grupo + "' (válidos: " + Lista(nombres) +
                     ", todo o disponibles)");
    }
    marcados[static_cast<size_t>(it - nombres.begin())] = true;
  }
  return marcados;
}

void ExigeDisponibles(const std::vector<bool>& marcados, std::span<const char* const> nombres,
                      const std::function<bool(int)>& disponible, std::string_view orden) {
  std::string faltan;
  // Gathers every unavailable ticked group, so one error names them all.
  for (size_t i = 0; i < marcados.size(); ++i) {
    if (marcados[i] && !disponible(static_cast<int>(i))) {
      faltan += (faltan.empty() ? "" : ", ") + std::string(nombres[i]);
    }
  }
  if (!faltan.empty()) {
    throw ErrorUso(std::string(orden) + ": todavía no está disponible la conversión de: " + faltan);
  }
}

void ExigeDirectorio(const std::string& dir, std::string_view que) {
  std::error_code ec;
  // Found as the legacy files are: each part of the path in any letter case.
  auto ruta = legacy::BuscaDirectorio(dir.empty() ? "." : dir);
  if (!ruta) {
    std::string pista = PareceRutaWindows(dir) ? " (es una ruta de Windows: indique --dir con la "
                                                 "ruta de este equipo)"
                                               : "";
    throw ErrorUso("no existe el " + std::string(que) + " '" + dir + "'" + pista);
  }
  // Opening a directory iterator tests readability; ec catches the failure instead of an
  // exception.
  std::filesystem::directory_iterator it(*ruta, ec);
  if (ec) throw ErrorUso("no se puede leer el " + std::string(que) + " '" + dir + "'");
}

bool PareceRutaWindows(std::string_view ruta) {
  // Where backslash is the native separator nothing looks foreign; elsewhere a drive letter with a
  // colon or any backslash does.
  if (std::filesystem::path::preferred_separator == '\\') return false;
  bool unidad = ruta.size() >= 2 && ruta[1] == ':' &&
                ((ruta[0] >= 'A' && ruta[0] <= 'Z') || (ruta[0] >= 'a' && ruta[0] <= 'z'));
  return unidad || ruta.find('\\') != std::string_view::npos;
}

}  // namespace orba::cli
