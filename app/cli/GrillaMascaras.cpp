/*
 * Prints the mask grid as aligned text: each column is as wide as its longest title or cell in
 * UTF-8 characters, cells are padded and joined with " | ", and trailing spaces are trimmed.
 */
#include "app/cli/GrillaMascaras.h"

#include <algorithm>
#include <array>
#include <string>

#include "util/Utf8.h"

namespace orba::cli {

namespace {

using comercial::kCamposMascara;
using comercial::kDefinicionMascara;
using Fila = std::array<std::string, kCamposMascara>;

void Imprime(std::ostream& salida, const Fila& fila, const std::array<size_t, kCamposMascara>& w) {
  std::string linea;
  for (int i = 0; i < kCamposMascara; ++i) {
    if (i) linea += " | ";
    // Padding counts characters, not bytes: a 3-character cell of 4 bytes in a 5-wide column gets
    // 2 spaces; std::min keeps a wider cell from wrapping the count.
    linea += fila[i] + std::string(w[i] - std::min(w[i], utf8::CuentaCaracteres(fila[i])), ' ');
  }
  // A line of only spaces becomes empty, since npos + 1 wraps to 0.
  linea.erase(linea.find_last_not_of(' ') + 1);
  salida << linea << '\n';
}

}  // namespace

void ImprimeGrillaMascaras(std::ostream& salida, const std::vector<comercial::Mascara>& filas) {
  Fila titulos;
  std::array<size_t, kCamposMascara> anchos{};
  for (int i = 0; i < kCamposMascara; ++i) {
    titulos[i] = kDefinicionMascara[i].titulo;
    anchos[i] = utf8::CuentaCaracteres(titulos[i]);
    for (const auto& f : filas) anchos[i] = std::max(anchos[i], utf8::CuentaCaracteres(f[i]));
  }
  Imprime(salida, titulos, anchos);
  for (const auto& f : filas) Imprime(salida, f, anchos);
}

}  // namespace orba::cli
