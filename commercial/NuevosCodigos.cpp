/*
 * Loads the lines of the wanted record types into a map keyed by type and by trimmed, upper-cased
 * legacy code. It keeps one loaded translation in a file-level cache for LeeNuevosCodigos until
 * VaciaNuevosCodigos empties it.
 */
#include "commercial/NuevosCodigos.h"

#include <algorithm>
#include <fstream>

#include "legacy/BuscaArchivo.h"
#include "platform/PaginaCodigos.h"
#include "startup/utilidades/Utilidades.h"

namespace orba::comercial {

namespace {

using Utilidades::AjustaTexto;
using Utilidades::Mayusculas;
using Utilidades::Trim;

// Empty when the line ends before `desde`; a line shorter than desde + largo gives a shorter
// field.
std::string Parte(std::string_view linea, size_t desde, size_t largo) {
  if (desde >= linea.size()) return {};
  return std::string(linea.substr(desde, largo));
}

// Stays empty while the file is missing, so each call to LeeNuevosCodigos then searches for the
// file again.
std::optional<NuevosCodigos> cache;

// For example, "cl" and " a1 " give "CL|A1", so lookups ignore letter case and surrounding blanks.
std::string Identidad(std::string_view tipo, std::string_view codigoLegado) {
  return Mayusculas(tipo) + "|" + Mayusculas(Trim(codigoLegado));
}

}  // namespace

std::string LineaNuevoCodigo(std::string_view tipo, std::string_view codigoLegado,
                             std::string_view codigoNuevo) {
  return std::string(tipo) + AjustaTexto(Trim(codigoLegado), 15) +
         AjustaTexto(Trim(codigoNuevo), 15);
}

std::optional<NuevosCodigos> NuevosCodigos::Lee(const std::filesystem::path& dirDatos,
                                                const std::vector<std::string>& tipos) {
  auto ruta = legacy::BuscaArchivo(dirDatos, "NewCod.txt");
  if (!ruta) return std::nullopt;
  std::ifstream f(*ruta, std::ios::binary);
  if (!f) return std::nullopt;
  NuevosCodigos t;
  std::string crudo;
  while (std::getline(f, crudo)) {
    // Drops the CR of a CR LF line end.
    if (!crudo.empty() && crudo.back() == '\r') crudo.pop_back();
    std::string linea = plataforma::DesdeLegado(crudo);
    std::string tipo = Mayusculas(Parte(linea, 0, 2));
    if (std::find(tipos.begin(), tipos.end(), tipo) == tipos.end()) continue;
    // try_emplace keeps the first line of a repeated key and ignores the later ones.
    t.codigos_.try_emplace(Identidad(tipo, Parte(linea, 2, 15)), Trim(Parte(linea, 17, 15)));
  }
  return t;
}

std::string NuevosCodigos::Busca(std::string_view tipo, std::string_view codigoLegado) const {
  auto it = codigos_.find(Identidad(tipo, codigoLegado));
  return it == codigos_.end() ? std::string() : it->second;
}

std::optional<std::string> LeeNuevosCodigos(const std::filesystem::path& dirDatos, std::string_view,
                                            std::string_view codigo) {
  if (!cache) cache = NuevosCodigos::Lee(dirDatos);
  if (!cache) return std::nullopt;
  return cache->Busca(codigo);
}

void VaciaNuevosCodigos() { cache.reset(); }

}  // namespace orba::comercial
