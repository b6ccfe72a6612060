#include "db/LexicoSQL.h"

#include <cctype>

#include "util/Texto.h"

namespace orba {

namespace {

bool EsLetra(unsigned char c) {
  // '@' and '#' start words, so variables and temporary table names stay one token. Bytes from
  // 0x80 up count as letters, so multibyte text stays inside a word.
  return std::isalpha(c) || c == '_' || c == '@' || c == '#' || c >= 0x80;
}
bool EsLetraODigito(unsigned char c) { return EsLetra(c) || std::isdigit(c) || c == '$'; }

// End of a text quoted by `q` starting at i (doubled quotes stay inside).
size_t FinCitado(std::string_view s, size_t i, char q) {
  for (size_t j = i + 1; j < s.size(); ++j) {
    if (s[j] != q) continue;
    if (j + 1 < s.size() && s[j + 1] == q) {
      ++j;
      continue;
    }
    // Example: 'it''s' ends after its last quote as one token; an unclosed quote runs to the end
    // of the text.
    return j + 1;
  }
  return s.size();
}

// #dd/mm/yyyy# (optionally with a time) of the file databases' dialect.
size_t FinFechaJet(std::string_view s, size_t i) {
  size_t j = i + 1;
  while (j < s.size() && j - i < 24 &&
         (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '/' || s[j] == ':' ||
          s[j] == ' ' || s[j] == '-'))
    ++j;
  // More than four characters must sit between the hashes, and the scan gives up after 24.
  // Returning 0 means no date, so FinToken reads the '#' as the start of a word.
  if (j < s.size() && s[j] == '#' && j > i + 5) return j + 1;
  return 0;
}

size_t FinToken(std::string_view s, size_t i, Token::Tipo& tipo) {
  unsigned char c = s[i];
  if (std::isspace(c)) {
    tipo = Token::Blanco;
    size_t j = i;
    while (j < s.size() && std::isspace(static_cast<unsigned char>(s[j]))) ++j;
    return j;
  }
  if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
    tipo = Token::Comentario;
    size_t j = s.find('\n', i);
    return j == std::string_view::npos ? s.size() : j;
  }
  if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
    tipo = Token::Comentario;
    size_t j = s.find("*/", i + 2);
    return j == std::string_view::npos ? s.size() : j + 2;
  }
  if (c == '\'') {
    tipo = Token::Cadena;
    return FinCitado(s, i, '\'');
  }
  if (c == '"') {
    tipo = Token::Nombre;
    return FinCitado(s, i, '"');
  }
  if (c == '[') {
    tipo = Token::Nombre;
    size_t j = s.find(']', i);
    return j == std::string_view::npos ? s.size() : j + 1;
  }
  // Tried before the word rule because EsLetra also accepts '#'.
  if (c == '#') {
    if (size_t j = FinFechaJet(s, i)) {
      tipo = Token::FechaJet;
      return j;
    }
  }
  if (EsLetra(c)) {
    tipo = Token::Palabra;
    size_t j = i + 1;
    while (j < s.size() && EsLetraODigito(s[j])) ++j;
    return j;
  }
  if (std::isdigit(c)) {
    tipo = Token::Numero;
    size_t j = i + 1;
    while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.')) ++j;
    return j;
  }
  tipo = Token::Simbolo;
  std::string_view dos = s.substr(i, 2);
  if (dos == "<=" || dos == ">=" || dos == "<>" || dos == "!=") return i + 2;
  return i + 1;
}

}  // namespace

bool Token::Es(std::string_view palabra) const {
  return tipo == Palabra && IgualesSinCaso(texto, palabra);
}

std::string Token::Identificador() const {
  if (tipo == Nombre && texto.size() >= 2) return texto.substr(1, texto.size() - 2);
  return texto;
}

std::vector<Token> Tokeniza(std::string_view sql) {
  std::vector<Token> r;
  for (size_t i = 0; i < sql.size();) {
    Token::Tipo tipo;
    size_t fin = FinToken(sql, i, tipo);
    r.push_back(Token{tipo, std::string(sql.substr(i, fin - i))});
    i = fin;
  }
  return r;
}

std::string Une(const std::vector<Token>& tokens) {
  std::string r;
  for (const auto& t : tokens) r += t.texto;
  return r;
}

std::string TablaUnica(const std::vector<Token>& t) {
  int nivel = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].EsSimbolo("(")) ++nivel;
    if (t[i].EsSimbolo(")")) --nivel;
    // Depth is counted so that a FROM inside parentheses, as in a subquery, is skipped.
    if (nivel != 0 || !t[i].Es("FROM")) continue;
    size_t j = i + 1;
    while (j < t.size() && !t[j].Significativo()) ++j;
    if (j >= t.size() || !t[j].EsIdentificador()) return "";
    for (size_t k = j + 1; k < t.size(); ++k)
      if (t[k].EsSimbolo(",") || t[k].Es("JOIN") || t[k].EsSimbolo(".")) return "";
    return t[j].Identificador();
  }
  return "";
}

}  // namespace orba
