/*
 * Case folding is ASCII only: MayusculaAscii moves a to z down by 32 and leaves every other byte,
 * UTF-8 bytes included, unchanged. Comparison, search, containment and replacement are each built
 * on the one before.
 */
#include "util/Texto.h"

namespace orba {

char MayusculaAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

std::string MayusculasAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = MayusculaAscii(c);
  return r;
}

bool IgualesSinCaso(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (MayusculaAscii(a[i]) != MayusculaAscii(b[i])) return false;
  }
  return true;
}

size_t BuscaSinCaso(std::string_view texto, std::string_view busca, size_t desde) {
  // An empty pattern matches at desde itself, so it is found whenever desde is not past the end.
  if (busca.empty()) return desde <= texto.size() ? desde : std::string_view::npos;
  for (size_t i = desde; i + busca.size() <= texto.size(); ++i) {
    if (IgualesSinCaso(texto.substr(i, busca.size()), busca)) return i;
  }
  return std::string_view::npos;
}

bool ContieneSinCaso(std::string_view texto, std::string_view busca) {
  return BuscaSinCaso(texto, busca) != std::string_view::npos;
}

std::string ReemplazaSinCaso(std::string_view texto, std::string_view busca,
                             std::string_view pone) {
  if (busca.empty()) return std::string(texto);
  std::string r;
  size_t desde = 0;
  // The search resumes after the whole match, so matches never overlap. Replacing aa in aaa makes
  // one replacement and keeps the final a.
  for (size_t p; (p = BuscaSinCaso(texto, busca, desde)) != std::string_view::npos;) {
    r.append(texto.substr(desde, p - desde)).append(pone);
    desde = p + busca.size();
  }
  r.append(texto.substr(desde));
  return r;
}

}  // namespace orba
