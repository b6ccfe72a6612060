// Company list loader. Names end up in file paths and in dump command lines, so each one is
// checked to be a plain base name before it is used.
#include "legacy/ListaEmpresas.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>

#include "platform/Sistema.h"
#include "util/Utilidades.h"

namespace orba::legacy {
namespace fs = std::filesystem;
namespace {

constexpr const char* kArchivo = "empresas_articulos.txt";

// Accepts only ASCII letters, digits, '_' and '-', at most `maximo` characters; an empty string
// passes only when `vacioValido`. For example "AR.01" fails on the dot, so no separator, extension
// or blank can reach a path or a dump command line.
bool NombreValido(std::string_view s, size_t maximo, bool vacioValido) {
  if (s.empty()) return vacioValido;
  if (s.size() > maximo) return false;
  for (char c : s) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// One "NAME;PREFIX" line; an error text when it is not well formed.
std::string LeeEntrada(std::string_view linea, EmpresaLista& e) {
  // The split is at the first ';', so a second ';' stays in the prefix and NombreValido then
  // rejects it. The name must be 1 to 8 characters, and the prefix 0 to 4.
  size_t corte = linea.find(';');
  if (corte == std::string_view::npos) return "falta el \";\" entre nombre y prefijo";
  e.nombre = Utilidades::Trim(linea.substr(0, corte));
  e.prefijo = Utilidades::Trim(linea.substr(corte + 1));
  if (!NombreValido(e.nombre, 8, false)) return fmt::format("nombre no válido \"{}\"", e.nombre);
  if (!NombreValido(e.prefijo, 4, true)) return fmt::format("prefijo no válido \"{}\"", e.prefijo);
  return {};
}

}  // namespace

ResultadoLista CargaListaEmpresas(const fs::path& ruta) {
  ResultadoLista r;
  r.ruta = ruta;
  std::ifstream f(ruta, std::ios::binary);
  if (!f) {
    r.error = fmt::format("No se puede leer la lista de empresas {}", ruta.string());
    return r;
  }
  std::string linea;
  for (int numero = 1; std::getline(f, linea); ++numero) {
    // Drops trailing CRs so CR LF files read like LF ones. For a line of only CRs,
    // find_last_not_of gives npos, npos + 1 wraps to 0, and the empty result is skipped.
    std::string t = Utilidades::Trim(linea.substr(0, linea.find_last_not_of("\r") + 1));
    // Blank and '#' lines are skipped but still counted, so the line number in an error matches
    // the file.
    if (t.empty() || t[0] == '#') continue;
    EmpresaLista e;
    if (std::string error = LeeEntrada(t, e); !error.empty()) {
      r.error = fmt::format("Lista de empresas {}, línea {}: {}", ruta.string(), numero, error);
      // One bad line discards every entry read so far, so a caller gets either the whole list or
      // none.
      r.empresas.clear();
      return r;
    }
    r.empresas.push_back(std::move(e));
  }
  return r;
}

fs::path RutaListaEmpresas() {
  // A set, non-empty variable wins outright, even if that file does not exist; CargaListaEmpresas
  // then reports it as unreadable.
  if (const char* v = std::getenv("ORBAMIG_EMPRESAS"); v && *v) return fs::path(v);
  std::vector<fs::path> candidatos;
  fs::path exe = plataforma::DirectorioEjecutable();
  if (!exe.empty()) {
    candidatos = {exe / "config", exe.parent_path() / "config",
                  exe.parent_path() / "share" / "orbamig"};
  }
  candidatos.push_back(fs::path(ORBAMIG_SOURCE_DIR) / "config");
  std::error_code ec;
  for (const fs::path& dir : candidatos) {
    // Passing `ec` turns a filesystem error into "not found" instead of an exception.
    if (fs::is_regular_file(dir / kArchivo, ec)) return dir / kArchivo;
  }
  // With no candidate present, the source-tree path is returned, so the load error names a
  // concrete file.
  return candidatos.back() / kArchivo;
}

ResultadoLista ListaEmpresas() { return CargaListaEmpresas(RutaListaEmpresas()); }

}  // namespace orba::legacy
