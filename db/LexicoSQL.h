#pragma once
// Cuts a statement into tokens (blanks, comments, quoted texts, [names], "names", #dates#,
// words, numbers and symbols), keeping every character so the text can be put back together.
#include <string>
#include <string_view>
#include <vector>

namespace orba {

struct Token {
  enum Tipo { Blanco, Comentario, Cadena, Nombre, Palabra, Numero, FechaJet, Simbolo };
  Tipo tipo;
  std::string texto;
  bool Significativo() const { return tipo != Blanco && tipo != Comentario; }
  bool Es(std::string_view palabra) const;  // a word equal to `palabra`, letter case ignored
  bool EsSimbolo(std::string_view s) const { return tipo == Simbolo && texto == s; }
  bool EsIdentificador() const { return tipo == Palabra || tipo == Nombre; }
  std::string Identificador() const;  // without brackets or quotes
};

std::vector<Token> Tokeniza(std::string_view sql);
std::string Une(const std::vector<Token>& tokens);
// The single table or view after the outer FROM; empty when the statement joins or lists
// several, or names one of another schema.
std::string TablaUnica(const std::vector<Token>& t);

}  // namespace orba
