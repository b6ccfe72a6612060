#include "db/odbc/ParametrosSql.h"

#include "db/LexicoSQL.h"

namespace orba::odbc {
namespace {

using Significativos = std::vector<const Token*>;

// The table named after the statement's first word (INSERT INTO t, UPDATE [TOP (n)] t,
// DELETE [FROM] t) or after its first FROM.
std::string Tabla(const Significativos& s) {
  size_t i = 1;
  if (s.empty()) return "";
  if (s[0]->Es("INSERT") || s[0]->Es("DELETE")) {
    if (i < s.size() && (s[i]->Es("INTO") || s[i]->Es("FROM"))) ++i;
  } else if (s[0]->Es("UPDATE")) {
    if (i < s.size() && s[i]->Es("TOP"))
      while (i < s.size() && !s[i]->EsSimbolo(")")) ++i;
    if (i < s.size() && s[i]->EsSimbolo(")")) ++i;
  } else {
    while (i < s.size() && !s[i]->Es("FROM")) ++i;
    ++i;
  }
  if (i >= s.size() || !s[i]->EsIdentificador()) return "";
  // a schema-qualified name: the last part
  while (i + 2 < s.size() && s[i + 1]->EsSimbolo(".") && s[i + 2]->EsIdentificador()) i += 2;
  return s[i]->Identificador();
}

// INSERT: the markers of VALUES (...) take the columns of the list at their position.
void DeInsercion(const Significativos& s, std::vector<std::string>& r) {
  std::vector<std::string> lista;
  size_t i = 0;
  while (i < s.size() && !s[i]->EsSimbolo("(")) ++i;
  for (++i; i < s.size() && !s[i]->EsSimbolo(")"); ++i)
    if (s[i]->EsIdentificador()) lista.push_back(s[i]->Identificador());
  while (i < s.size() && !s[i]->Es("VALUES")) ++i;
  size_t posicion = 0;
  for (; i < s.size(); ++i) {
    if (s[i]->EsSimbolo(",")) ++posicion;
    if (!s[i]->EsSimbolo("?")) continue;
    r.push_back(posicion < lista.size() ? lista[posicion] : "");
  }
}

}  // namespace

ParametrosDeTabla ColumnasDeParametros(std::string_view sql) {
  std::vector<Token> t = Tokeniza(sql);
  Significativos s;
  for (const Token& k : t)
    if (k.Significativo()) s.push_back(&k);
  ParametrosDeTabla r;
  r.tabla = Tabla(s);
  if (!s.empty() && s[0]->Es("INSERT") && !r.tabla.empty()) {
    DeInsercion(s, r.columnas);
    return r;
  }
  // elsewhere a marker stands for the column compared with it or set to it: name = ?
  for (size_t i = 0; i < s.size(); ++i) {
    if (!s[i]->EsSimbolo("?")) continue;
    bool nombrada = i >= 2 && s[i - 1]->EsSimbolo("=") && s[i - 2]->EsIdentificador();
    r.columnas.push_back(nombrada ? s[i - 2]->Identificador() : "");
  }
  return r;
}

}  // namespace orba::odbc
