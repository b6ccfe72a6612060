#pragma once
// Text helpers of the Oracle rewrite: what lies inside single quotes is never touched.
#include <string>
#include <string_view>
#include <vector>

namespace orba::oracle {

// Which positions of a text lie inside a single-quoted literal (the quotes included).
class Comillas {
 public:
  explicit Comillas(std::string_view s);
  bool Dentro(size_t i) const { return i < dentro_.size() && dentro_[i]; }
  // End of the word (letters, digits, "_") starting at i when a word starts there outside
  // quotes; i otherwise.
  size_t FinPalabra(size_t i) const;

 private:
  std::string_view s_;
  std::vector<bool> dentro_;
};

// Position of `busca` (letter case ignored) from `desde`, outside quotes; npos when absent.
size_t BuscaFuera(std::string_view s, std::string_view busca, size_t desde = 0);
// Every occurrence outside quotes replaced (letter case ignored).
std::string ReemplazaFuera(std::string_view s, std::string_view busca, std::string_view pone);
// The comma-separated arguments of a call whose "(" ends just before `desde`; returns the
// position of its closing ")" (npos when unbalanced).
size_t Argumentos(std::string_view s, size_t desde, std::vector<std::string>& args);

}  // namespace orba::oracle
