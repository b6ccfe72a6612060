/*
 * Marks which characters of a text lie inside single quotes and uses that mask to find words,
 * search, replace and split call arguments outside quoted literals. Each search helper builds its
 * own Comillas over the text it receives, so the positions refer to that text.
 */
#include "db/oracle/TextoOracle.h"

#include <cctype>

#include "util/Texto.h"

namespace orba::oracle {
namespace {

bool CaracterPalabra(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

Comillas::Comillas(std::string_view s) : s_(s), dentro_(s.size(), false) {
  bool abierta = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\'') {
      // A quote flips the state and is marked inside itself. A doubled quote closes and reopens,
      // so every character of 'it''s' stays inside.
      dentro_[i] = true;
      abierta = !abierta;
      continue;
    }
    dentro_[i] = abierta;
  }
}

size_t Comillas::FinPalabra(size_t i) const {
  if (i >= s_.size() || Dentro(i) || !CaracterPalabra(s_[i])) return i;
  if (i > 0 && CaracterPalabra(s_[i - 1])) return i;
  size_t j = i;
  while (j < s_.size() && CaracterPalabra(s_[j])) ++j;
  return j;
}

size_t BuscaFuera(std::string_view s, std::string_view busca, size_t desde) {
  Comillas q(s);
  for (size_t p = BuscaSinCaso(s, busca, desde); p != std::string_view::npos;
       p = BuscaSinCaso(s, busca, p + 1)) {
    if (!q.Dentro(p)) return p;
  }
  return std::string_view::npos;
}

std::string ReemplazaFuera(std::string_view s, std::string_view busca, std::string_view pone) {
  std::string r;
  Comillas q(s);
  size_t i = 0;
  while (i < s.size()) {
    // Matches starting inside quotes are skipped. The text up to the next outside match is copied
    // unchanged.
    size_t p = BuscaSinCaso(s, busca, i);
    while (p != std::string_view::npos && q.Dentro(p)) p = BuscaSinCaso(s, busca, p + 1);
    if (p == std::string_view::npos) break;
    r.append(s.substr(i, p - i));
    r.append(pone);
    i = p + busca.size();
  }
  r.append(s.substr(std::min(i, s.size())));
  return r;
}

size_t Argumentos(std::string_view s, size_t desde, std::vector<std::string>& args) {
  Comillas q(s);
  int nivel = 0;
  std::string actual;
  for (size_t i = desde; i < s.size(); ++i) {
    char c = s[i];
    if (!q.Dentro(i)) {
      if (c == '(') ++nivel;
      // The test is made before the decrement, so only a ")" at depth zero closes the call. Inner
      // ones just lower the depth.
      if (c == ')' && nivel-- == 0) {
        args.push_back(actual);
        return i;
      }
      if (c == ',' && nivel == 0) {
        args.push_back(actual);
        actual.clear();
        continue;
      }
    }
    actual += c;
  }
  return std::string_view::npos;
}

}  // namespace orba::oracle
