/*
 * Rewrites the system's T-SQL for SQLite by editing the token list that Tokeniza produces and
 * joining it back with Une. DivideLote cuts a batch into statements, and ClasificaControl sorts
 * each piece into transaction control, a statement to skip, or an ordinary statement.
 * TraduceSQLite then puts one statement through a fixed order of token edits. Most edits blank a
 * token's text or replace it in place rather than removing it, so token indexes stay valid from
 * one pass to the next.
 */
#include "db/DialectoSQLite.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>

#include "db/LexicoSQL.h"
#include "util/Texto.h"
#include "util/Utilidades.h"

namespace orba {

namespace {

using Tokens = std::vector<Token>;
// Marks "no such token": the scanning helpers return it, and callers check for it before indexing.
constexpr size_t kNo = static_cast<size_t>(-1);

size_t Sig(const Tokens& t, size_t i) {
  for (size_t j = i + 1; j < t.size(); ++j)
    if (t[j].Significativo()) return j;
  return kNo;
}

// Scans backwards from i-1; the `j-- > 0` form stops at index 0 without unsigned wrap-around.
size_t Ant(const Tokens& t, size_t i) {
  for (size_t j = i; j-- > 0;)
    if (t[j].Significativo()) return j;
  return kNo;
}

size_t Primero(const Tokens& t) {
  for (size_t j = 0; j < t.size(); ++j)
    if (t[j].Significativo()) return j;
  return kNo;
}

bool EsPalabraEn(const Token& t, std::initializer_list<std::string_view> palabras) {
  for (auto p : palabras)
    if (t.Es(p)) return true;
  return false;
}

// A line that starts with one of these words starts a new statement of the batch.
bool IniciaSentencia(const Tokens& t, size_t i) {
  // i is kNo when the line break is the batch's last significant position.
  if (i == kNo) return false;
  if (EsPalabraEn(t[i], {"INSERT", "UPDATE", "DELETE", "BEGIN", "COMMIT", "ROLLBACK", "CREATE",
                         "DROP", "ALTER", "TRUNCATE", "GRANT", "GO", "EXEC", "EXECUTE"}))
    return true;
  // Only SET NOCOUNT starts a statement; any other SET continues the current one.
  size_t j = Sig(t, i);
  return t[i].Es("SET") && j != kNo && t[j].Es("NOCOUNT");
}

bool TieneSaltoDeLinea(const Token& t) {
  // Only whitespace tokens count, so a line break inside a quoted text never splits the batch.
  return t.tipo == Token::Blanco && t.texto.find_first_of("\r\n") != std::string::npos;
}

// Gives -1 unless the whole text parses as an int: "1a" and "" both give -1.
int Entero(std::string_view s) {
  int v = -1;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return (ec == std::errc() && p == s.data() + s.size()) ? v : -1;
}

bool FechaValida(int a, int m, int d) {
  static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12 || d < 1 || a < 1) return false;
  // Gregorian rule: 2000 is a leap year and 1900 is not, so 29/02/1900 is rejected.
  bool bisiesto = (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
  return d <= dias[m - 1] + ((m == 2 && bisiesto) ? 1 : 0);
}

}  // namespace

std::string FechaDmaAIso(std::string_view texto) {
  std::string s = Utilidades::Trim(texto);
  size_t blanco = s.find(' ');
  std::string fecha = s.substr(0, blanco);
  std::string hora = blanco == std::string::npos ? "" : Utilidades::Trim(s.substr(blanco));
  size_t b1 = fecha.find('/');
  size_t b2 = b1 == std::string::npos ? b1 : fecha.find('/', b1 + 1);
  // Day and month must have one or two digits each: "5/3/2024" gives b1=1 and b2=3.
  if (b2 == std::string::npos || b1 == 0 || b1 > 2 || b2 - b1 - 1 == 0 || b2 - b1 - 1 > 2)
    return "";
  std::string anioTxt = fecha.substr(b2 + 1);
  if (anioTxt.size() != 2 && anioTxt.size() != 4) return "";
  int d = Entero(fecha.substr(0, b1)), m = Entero(fecha.substr(b1 + 1, b2 - b1 - 1));
  int a = Entero(anioTxt);
  if (d < 0 || m < 0 || a < 0) return "";
  // Two-digit years pivot at 50: "24" becomes 2024 and "75" becomes 1975.
  if (anioTxt.size() == 2) a += a < 50 ? 2000 : 1900;
  if (!FechaValida(a, m, d)) return "";
  std::string iso = fmt::format("{:04}-{:02}-{:02}", a, m, d);
  if (hora.empty()) return iso;
  int hh = -1, mm = -1, ss = 0;
  // Reads hh:mm or hh:mm:ss at fixed positions, with seconds defaulting to 0; any other length
  // leaves hh at -1, which rejects the whole text.
  if (hora.size() == 5 || hora.size() == 8) {
    hh = Entero(hora.substr(0, 2));
    mm = Entero(hora.substr(3, 2));
    if (hora.size() == 8) ss = Entero(hora.substr(6, 2));
  }
  if (hh < 0 || hh > 23 || mm < 0 || mm > 59 || ss < 0 || ss > 59) return "";
  // For example, "05/03/2024 14:30" becomes "2024-03-05 14:30:00".
  return fmt::format("{} {:02}:{:02}:{:02}", iso, hh, mm, ss);
}

std::vector<std::string> DivideLote(std::string_view texto) {
  Tokens t = Tokeniza(texto);
  std::vector<std::string> r;
  std::string actual;
  // Trims the accumulated text and drops an empty piece or a lone GO before starting the next
  // statement.
  auto cierra = [&] {
    std::string s = Utilidades::Trim(actual);
    if (!s.empty() && !IgualesSinCaso(s, "GO")) r.push_back(s);
    actual.clear();
  };
  for (size_t i = 0; i < t.size(); ++i) {
    // The ";" itself is not kept in either statement.
    if (t[i].EsSimbolo(";")) {
      cierra();
      continue;
    }
    // The line-break token is dropped, and the word after it opens the new statement.
    if (TieneSaltoDeLinea(t[i]) && IniciaSentencia(t, Sig(t, i))) {
      cierra();
      continue;
    }
    actual += t[i].texto;
  }
  cierra();
  return r;
}

// Works by counting significant tokens: "BEGIN TRAN" gives Comienza, "COMMIT" gives Confirma, and
// "SET NOCOUNT ON" gives Omitir.
Control ClasificaControl(std::string_view sentencia) {
  Tokens t = Tokeniza(sentencia);
  std::vector<const Token*> s;
  for (const auto& k : t)
    if (k.Significativo()) s.push_back(&k);
  if (s.empty()) return Control::Omitir;
  if (s.size() == 1 && s[0]->Es("GO")) return Control::Omitir;
  if (s.size() == 3 && s[0]->Es("SET") && s[1]->Es("NOCOUNT")) return Control::Omitir;
  bool tran = s.size() >= 2 && EsPalabraEn(*s[1], {"TRAN", "TRANSACTION", "WORK"});
  // More than three tokens, or a second word other than TRAN/TRANSACTION/WORK, makes an ordinary
  // statement; "COMMIT TRANSACTION nombre" still counts as control.
  if (s.size() > 3 || (s.size() >= 2 && !tran)) return Control::Ninguno;
  if (s[0]->Es("BEGIN") && tran) return Control::Comienza;
  if (s[0]->Es("COMMIT")) return Control::Confirma;
  if (s[0]->Es("ROLLBACK")) return Control::Deshace;
  return Control::Ninguno;
}

namespace {

// Matches dbo in any letter case, but only when no dot precedes it, so srv.dbo.t keeps its owner.
void QuitaPropietario(Tokens& t) {
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    if (!t[i].EsIdentificador() || !IgualesSinCaso(t[i].Identificador(), "dbo")) continue;
    if (!t[i + 1].EsSimbolo(".")) continue;
    size_t a = Ant(t, i);
    if (a != kNo && t[a].EsSimbolo(".")) continue;
    t[i].texto.clear();
    t[i + 1].texto.clear();
  }
}

// N'texto' (a Unicode literal of the server): SQLite's texts are all Unicode.
void QuitaPrefijoUnicode(Tokens& t) {
  // Only an N token directly followed by a quoted text, with no blank between them, is dropped.
  for (size_t i = 0; i + 1 < t.size(); ++i)
    if (t[i].Es("N") && t[i + 1].tipo == Token::Cadena) t[i].texto.clear();
}

// Only the statement's first significant word is inspected; "DELETE FROM" is left as written.
void ReescribeInicio(Tokens& t) {
  size_t p = Primero(t);
  if (p == kNo) return;
  size_t s = Sig(t, p);
  if (t[p].Es("TRUNCATE") && s != kNo && t[s].Es("TABLE")) {
    t[p].texto = "DELETE";
    t[s].texto = "FROM";
  } else if (t[p].Es("DELETE") && s != kNo && !t[s].Es("FROM")) {
    t[p].texto = "DELETE FROM";
  }
}

void ReescribeFunciones(Tokens& t) {
  for (size_t i = 0; i < t.size(); ++i) {
    size_t s = Sig(t, i);
    // Requires the "(" after ISNULL, so a name ISNULL that is not a call is left alone.
    if (t[i].Es("ISNULL") && s != kNo && t[s].EsSimbolo("(")) t[i].texto = "IFNULL";
    if (t[i].tipo == Token::FechaJet) {
      // Strips the # marks; when the text is not a valid dd/mm date, the token stays as written.
      std::string iso = FechaDmaAIso(t[i].texto.substr(1, t[i].texto.size() - 2));
      if (!iso.empty()) t[i] = Token{Token::Cadena, "'" + iso + "'"};
    }
  }
}

// Index of the last significant token of the SELECT that starts after `desde`: before the
// parenthesis that closes its group, or the statement's last one.
size_t FinDeSelect(const Tokens& t, size_t desde) {
  // nivel tracks parenthesis depth: a ")" that drops below zero closes the enclosing subquery, and
  // a set operator at depth 0 ends this SELECT. For "(SELECT TOP 1 a FROM t) x", the result is the
  // index of t.
  int nivel = 0;
  size_t ultimo = desde;
  for (size_t j = desde + 1; j < t.size(); ++j) {
    if (!t[j].Significativo()) continue;
    if (t[j].EsSimbolo("(")) ++nivel;
    if (t[j].EsSimbolo(")") && --nivel < 0) break;
    if (nivel == 0 && EsPalabraEn(t[j], {"UNION", "EXCEPT", "INTERSECT"})) break;
    ultimo = j;
  }
  return ultimo;
}

void ReescribeTop(Tokens& t) {
  // Each SELECT is handled, subqueries included; only a literal count in TOP n or TOP (n) is
  // rewritten, and TOP ... PERCENT is left alone.
  for (size_t i = 0; i < t.size(); ++i) {
    if (!t[i].Es("SELECT")) continue;
    size_t j = Sig(t, i);
    if (j != kNo && EsPalabraEn(t[j], {"DISTINCT", "ALL"})) j = Sig(t, j);
    if (j == kNo || !t[j].Es("TOP")) continue;
    size_t k = Sig(t, j);
    bool parentesis = k != kNo && t[k].EsSimbolo("(");
    size_t n = parentesis ? Sig(t, k) : k;
    if (n == kNo || t[n].tipo != Token::Numero) continue;
    size_t fin = parentesis ? Sig(t, n) : n;
    if (fin == kNo || (parentesis && !t[fin].EsSimbolo(")"))) continue;
    size_t despues = Sig(t, fin);
    if (despues != kNo && t[despues].Es("PERCENT")) continue;
    std::string limite = t[n].texto;
    // Blanks everything from TOP through the count or its ")", plus one following whitespace
    // token, so no double blank remains.
    for (size_t q = j; q <= fin; ++q) t[q].texto.clear();
    if (fin + 1 < t.size() && t[fin + 1].tipo == Token::Blanco) t[fin + 1].texto.clear();
    size_t ultimo = FinDeSelect(t, fin);
    // For example, "SELECT TOP 5 a FROM t ORDER BY a" becomes "SELECT a FROM t ORDER BY a LIMIT
    // 5".
    t[ultimo].texto += " LIMIT " + limite;
  }
}

bool EsComparacion(const Token& t) {
  return t.tipo == Token::Simbolo &&
         (t.texto == "=" || t.texto == "<" || t.texto == ">" || t.texto == "<=" ||
          t.texto == ">=" || t.texto == "<>" || t.texto == "!=");
}

class Fechas {
 public:
  // Collects every identifier that names a schema table, so that EsFecha can check a column
  // against those tables.
  Fechas(Tokens& t, const EsquemaFechas& e) : t_(t), e_(e) {
    for (const auto& k : t_)
      if (k.EsIdentificador() && e_.EsTabla(k.Identificador()))
        tablas_.push_back(k.Identificador());
  }

  void Convierte() {
    ColumnasDeInsert();
    for (size_t i = 0; i < t_.size(); ++i) {
      if (t_[i].tipo == Token::Cadena && ColumnaComparada(i)) ConvierteCadena(i);
    }
  }

 private:
  bool EsColumnaFecha(size_t i) const {
    return i != kNo && t_[i].EsIdentificador() && e_.EsFecha(tablas_, t_[i].Identificador());
  }

  // The column of a name that may be qualified (alias.column).
  size_t UltimaParte(size_t i) const {
    // Steps over alias-and-dot pairs to the column itself: at x in "x.fecha" it returns the index
    // of fecha.
    while (i != kNo && i + 2 < t_.size() && t_[i].EsIdentificador() && t_[i + 1].EsSimbolo("."))
      i += 2;
    return i;
  }

  // 'x' compared with (or assigned to) a date column: col op 'x', 'x' op col,
  // col BETWEEN 'x' AND 'y'.
  bool ColumnaComparada(size_t i) const {
    // Only the token just before or after the literal is inspected, so a comparison through a
    // function, such as f(col) = 'x', is not converted.
    size_t a = Ant(t_, i), s = Sig(t_, i);
    if (a != kNo && EsComparacion(t_[a]) && EsColumnaFecha(Ant(t_, a))) return true;
    if (s != kNo && EsComparacion(t_[s]) && EsColumnaFecha(UltimaParte(Sig(t_, s)))) return true;
    if (a != kNo && t_[a].Es("BETWEEN")) return EsColumnaFecha(Ant(t_, a));
    if (a != kNo && t_[a].Es("AND")) {
      size_t c = Ant(t_, a);
      size_t b = c == kNo ? kNo : Ant(t_, c);
      return b != kNo && t_[b].Es("BETWEEN") && EsColumnaFecha(Ant(t_, b));
    }
    return false;
  }

  void ConvierteCadena(size_t i) {
    const std::string& s = t_[i].texto;
    // The token must end in a quote; the quotes are stripped before the date is parsed.
    if (s.size() < 2 || s.back() != '\'') return;
    std::string iso = FechaDmaAIso(s.substr(1, s.size() - 2));
    if (!iso.empty()) t_[i].texto = "'" + iso + "'";
  }

  // INSERT INTO t (c1, ..., cn) VALUES (v1, ..., vn)[, (...)]: a value that is a lone quoted
  // text goes with the column in the same place.
  void ColumnasDeInsert() {
    size_t p = Primero(t_);
    if (p == kNo || !t_[p].Es("INSERT")) return;
    size_t i = Sig(t_, p);
    if (i != kNo && t_[i].Es("INTO")) i = Sig(t_, i);
    size_t abre = i == kNo ? kNo : Sig(t_, i);
    if (abre == kNo || !t_[abre].EsSimbolo("(")) return;
    std::vector<bool> esFecha;
    size_t j = Sig(t_, abre);
    // Each identifier in the column list takes the next position; commas take none.
    for (; j != kNo && !t_[j].EsSimbolo(")"); j = Sig(t_, j)) {
      if (t_[j].EsIdentificador()) esFecha.push_back(EsColumnaFecha(j));
    }
    if (j == kNo) return;
    size_t v = Sig(t_, j);
    if (v == kNo || !t_[v].Es("VALUES")) return;
    // Follows each parenthesised row after VALUES while rows are separated by commas.
    for (size_t g = Sig(t_, v); g != kNo && t_[g].EsSimbolo("(");) g = Grupo(g, esFecha);
  }

  // One parenthesised group of values; returns the index of the next group's "(" (or kNo).
  size_t Grupo(size_t abre, const std::vector<bool>& esFecha) {
    int nivel = 0;
    size_t columna = 0, inicio = kNo, cuenta = 0;
    for (size_t j = Sig(t_, abre); j != kNo; j = Sig(t_, j)) {
      // Commas and ")" count only at depth 0, so a comma inside a call's arguments does not end a
      // value.
      bool cierra = nivel == 0 && t_[j].EsSimbolo(")");
      if ((nivel == 0 && t_[j].EsSimbolo(",")) || cierra) {
        // Only a value made of a single quoted-text token is converted, so '01/02/2024' qualifies
        // but an expression built around it does not.
        if (cuenta == 1 && t_[inicio].tipo == Token::Cadena && columna < esFecha.size() &&
            esFecha[columna])
          ConvierteCadena(inicio);
        ++columna;
        cuenta = 0;
        if (cierra) {
          size_t s = Sig(t_, j);
          if (s != kNo && t_[s].EsSimbolo(",")) return Sig(t_, s);
          return kNo;
        }
        continue;
      }
      if (t_[j].EsSimbolo("(")) ++nivel;
      if (t_[j].EsSimbolo(")")) --nivel;
      if (cuenta++ == 0) inicio = j;
    }
    return kNo;
  }

  Tokens& t_;
  const EsquemaFechas& e_;
  std::vector<std::string> tablas_;
};

// The product's server compares texts without regard to case, also the result of an expression
// (LTRIM(RTRIM(col)) = 'x'), which carries no collation of its own here: a quoted text compared
// with something takes the NOCASE collation itself (texts without letters need none).
bool TieneLetras(const std::string& s) {
  // An ASCII letter or any byte from 0x80 up, which covers UTF-8 multibyte characters, counts;
  // '123' and '2024-01-05' get no collation.
  for (unsigned char c : s)
    if (std::isalpha(c) || c >= 0x80) return true;
  return false;
}

void SinDistinguirMayusculas(Tokens& t) {
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].tipo != Token::Cadena || !TieneLetras(t[i].texto)) continue;
    size_t a = Ant(t, i), s = Sig(t, i);
    bool comparada = (a != kNo && EsComparacion(t[a])) || (s != kNo && EsComparacion(t[s]));
    // An existing COLLATE after the literal is kept as written and no second one is added.
    if (comparada && !(s != kNo && t[s].Es("COLLATE"))) t[i].texto += " COLLATE NOCASE";
  }
}

}  // namespace

std::string TraduceSQLite(std::string_view sentencia, const EsquemaFechas* esquema) {
  Tokens t = Tokeniza(sentencia);
  QuitaPrefijoUnicode(t);
  QuitaPropietario(t);
  ReescribeInicio(t);
  ReescribeFunciones(t);
  // Must run before SinDistinguirMayusculas: once a literal carries the COLLATE suffix it no
  // longer ends in a quote, and ConvierteCadena would skip it.
  if (esquema) Fechas(t, *esquema).Convierte();
  SinDistinguirMayusculas(t);
  ReescribeTop(t);  // last: it appends to the text of tokens
  // Blanked tokens add nothing to the joined text.
  return Une(t);
}

}  // namespace orba
