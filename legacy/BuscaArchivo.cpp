// Case-insensitive lookup of legacy files. The name may hold directory parts ("DATOS\AR_TABLA.sec"
// or "datos/ar_tabla.sec"); each part missing under its exact spelling is looked up ignoring
// letter case, so a data directory typed "DATOS" also finds "datos".
#include "legacy/BuscaArchivo.h"

#include <vector>

namespace orba::legacy {
namespace fs = std::filesystem;
namespace {

char Minuscula(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IgualesSinCaso(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Minuscula(a[i]) != Minuscula(b[i])) return false;
  }
  return true;
}

std::vector<std::string_view> Partes(std::string_view nombre) {
  std::vector<std::string_view> partes;
  size_t inicio = 0;
  while (inicio <= nombre.size()) {
    size_t fin = nombre.find_first_of("/\\", inicio);
    if (fin == std::string_view::npos) fin = nombre.size();
    if (fin > inicio) partes.push_back(nombre.substr(inicio, fin - inicio));
    inicio = fin + 1;
  }
  return partes;
}

// The entry of `dir` named `parte`: exact spelling first, then ignoring letter case.
std::optional<fs::path> BuscaEntrada(const fs::path& dir, std::string_view parte) {
  std::error_code ec;
  fs::path exacta = dir / fs::path(std::string(parte));
  if (fs::exists(exacta, ec)) return exacta;
  fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), fin;
  for (; !ec && it != fin; it.increment(ec)) {
    if (IgualesSinCaso(it->path().filename().string(), parte)) return dir / it->path().filename();
  }
  return std::nullopt;
}

// The directory as it exists on disk, each missing part looked up ignoring letter case.
std::optional<fs::path> ResuelveDirectorio(fs::path dir) {
  std::error_code ec;
  if (dir.empty() || fs::is_directory(dir, ec)) return dir;
  if (!dir.has_filename()) dir = dir.parent_path();  // "a/b/" -> "a/b"
  if (!dir.has_filename() || dir == dir.root_path()) return std::nullopt;
  auto padre = ResuelveDirectorio(dir.parent_path());
  if (!padre) return std::nullopt;
  auto hallado = BuscaEntrada(*padre, dir.filename().string());
  if (!hallado || !fs::is_directory(*hallado, ec)) return std::nullopt;
  return hallado;
}

}  // namespace

std::optional<fs::path> BuscaArchivo(const fs::path& directorio, std::string_view nombre) {
  std::vector<std::string_view> partes = Partes(nombre);
  auto actual = ResuelveDirectorio(directorio);
  if (partes.empty() || !actual) return std::nullopt;
  for (std::string_view parte : partes) {
    actual = BuscaEntrada(*actual, parte);
    if (!actual) return std::nullopt;
  }
  return actual;
}

std::optional<fs::path> BuscaDirectorio(const fs::path& directorio) {
  return ResuelveDirectorio(directorio);
}

fs::path RutaArchivo(const fs::path& directorio, std::string_view nombre) {
  if (auto hallado = BuscaArchivo(directorio, nombre)) return *hallado;
  fs::path ruta = ResuelveDirectorio(directorio).value_or(directorio);
  for (std::string_view parte : Partes(nombre)) ruta /= fs::path(std::string(parte));
  return ruta;
}

}  // namespace orba::legacy
