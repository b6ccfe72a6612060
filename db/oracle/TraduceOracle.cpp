// Rewriting one statement of the system for an Oracle server.
#include <algorithm>
#include <cctype>
#include <optional>

#include "db/oracle/Oracle.h"
#include "db/oracle/TextoOracle.h"
#include "util/Fecha.h"
#include "util/Texto.h"
#include "util/Utilidades.h"

namespace orba::oracle {
namespace {

// Compared as whole words after upper-casing, so "Fecha" and "FECHA" both match. A word must equal
// an entry exactly.
constexpr std::string_view kColumnasFecha[] = {"FECHA",
                                               "FECHAD",
                                               "FECHAH",
                                               "VENCIMIENTO",
                                               "FECHASUBDIARIO",
                                               "FECHAENTREGA",
                                               "FECHA_A_VENCER",
                                               "FECHA_DMR",
                                               "INGRESO",
                                               "EGRESO",
                                               "FECHAHORA_GRABACION",
                                               "FECHAHORA_MODIFICACION",
                                               "FECHA_COMPRA",
                                               "FECHA_REVALUACION",
                                               "VENCIMIENTO_REGISTRO",
                                               "VENCIMIENTO_SEGURO",
                                               "VTO_VTV",
                                               "VTO_C_VERDE",
                                               "VTO_SEGURO",
                                               "FECHAAVISO",
                                               "FECHAALARMA",
                                               "FECHALEIDO",
                                               "FECHAPRESENTACION",
                                               "FECHAVTOPRESENTACION",
                                               "FECHA_CIERRE",
                                               "FECHAMOV",
                                               "FECHA_DESDE",
                                               "FECHA_HASTA",
                                               "FECHA_ALTA",
                                               "FECHA_MODIFICACION",
                                               "FECHA_INICIO",
                                               "FECHA_FINALIZACION",
                                               "FECHA_RENDICION",
                                               "ACARGODESDE",
                                               "FECHACASAMIENTO",
                                               "FECHAINGRESO",
                                               "FECHANACIMIENTO",
                                               "FECHAINGRESOANTERIOR",
                                               "FECHAEGRESO",
                                               "VENCECONTRATO",
                                               "FECHAALTA",
                                               "PDESDE",
                                               "PHASTA",
                                               "FECHAPROCESO",
                                               "FECHAHORAENTREVISTA",
                                               "FECHAOPERATIVA",
                                               "FECHAPAGO",
                                               "FECHAHORA",
                                               "FECHASOLICITUD",
                                               "FECHACARGA",
                                               "FECHACOMPROMETIDO",
                                               "FECHAORDENCPRA",
                                               "VENCEM",
                                               "VENCER",
                                               "FECHA_GRABACION",
                                               "FHOFERTADESDE",
                                               "FHOFERTAHASTA",
                                               "FHOPERATIVA",
                                               "FHALTA",
                                               "FHCIERRE",
                                               "COT_FECHA",
                                               "FECHAESTINCIO",
                                               "FECHAESTFIN",
                                               "FECHAFINALIZACION",
                                               "FECHAENCPTE",
                                               "FECHAINCIO",
                                               "FECHAFIN",
                                               "FECHAREALINICIO",
                                               "FECHAREALFIN",
                                               "FECHAINVIADO",
                                               "FECHARECIBIDO",
                                               "ACTUALIZADO",
                                               "FECHA_ANULACION",
                                               "DIAMOLIENDA",
                                               "DIAMEZCLA",
                                               "FECHAEMISION",
                                               "FINALIZADO",
                                               "SINCRONIZADO",
                                               "VENCEA",
                                               "VENCEB",
                                               "VENCEC",
                                               "VENCEE",
                                               "VENCEX"};

bool EsColumnaFecha(std::string_view palabra) {
  std::string p = MayusculasAscii(palabra);
  for (auto c : kColumnasFecha)
    if (p == c) return true;
  return false;
}

std::optional<Fecha> FechaLiteral(std::string_view t) {
  // The formats are tried in this order: day/month/year, then the ISO form, then eight digits.
  if (auto f = FechaDesdeDma(t)) return f;
  if (auto f = FechaDesdeIso(t)) return f;
  if (t.size() == 8 && std::all_of(t.begin(), t.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
      })) {
    // Eight digits are split 4-2-2 into year, month and day. A result that is not a valid date,
    // such as month 13, is rejected.
    Fecha f{std::stoi(std::string(t.substr(0, 4))), std::stoi(std::string(t.substr(4, 2))),
            std::stoi(std::string(t.substr(6, 2)))};
    if (f.Valida()) return f;
  }
  return std::nullopt;
}

// A quoted date compared with a date column becomes TO_DATE('dd/mm/yyyy','DD/MM/YYYY').
std::string FechasATexto(const std::string& s) {
  std::string r;
  Comillas q(s);
  size_t i = 0;
  while (i < s.size()) {
    // fin equals i when no word starts here (inside quotes, a non-word character or the middle of
    // a word), so one character is copied as it is.
    size_t fin = q.FinPalabra(i);
    if (fin == i) {
      r += s[i++];
      continue;
    }
    r.append(s, i, fin - i);
    bool columna = EsColumnaFecha(std::string_view(s).substr(i, fin - i));
    i = fin;
    if (!columna) continue;
    // Blanks, comparison signs, parentheses and double quotes may sit between the column and the
    // literal. For example, "[FECHA] = 'x'" has become "\"FECHA\" = 'x'" by this point.
    size_t j = i;
    while (j < s.size() && std::string_view(" <>=()\"").find(s[j]) != std::string_view::npos) ++j;
    // Only a single quote right after those characters counts. A column compared with anything
    // else is left as it is.
    size_t cierre = j < s.size() && s[j] == '\'' ? s.find('\'', j + 1) : std::string::npos;
    if (cierre == std::string::npos) continue;
    auto f = FechaLiteral(std::string_view(s).substr(j + 1, cierre - j - 1));
    if (!f) continue;
    // The gap between the column and the literal is kept, and only the quoted text is replaced by
    // the TO_DATE call.
    r.append(s, i, j - i);
    r += "TO_DATE('" + f->Dma() + "','DD/MM/YYYY')";
    i = cierre + 1;
  }
  // Collapses a TO_DATE nested directly inside another with the same format into a single call.
  r = ReemplazaFuera(r, "TO_DATE(TO_DATE(", "TO_DATE(");
  return ReemplazaFuera(r, "'DD/MM/YYYY'),'DD/MM/YYYY')", "'DD/MM/YYYY')");
}

// CONVERT(type, value, 103) -> TO_CHAR(value,'DD/MM/YYYY').
std::string Convert103(const std::string& s) {
  std::string r = s;
  size_t desde = 0;
  while (true) {
    // The search restarts after the rewritten call or after an unconverted "CONVERT(". A result is
    // never rescanned, and a call with another style is not found again.
    size_t p = BuscaFuera(r, "CONVERT(", desde);
    if (p == std::string::npos) return r;
    std::vector<std::string> args;
    // p + 8 is the first character after "CONVERT(", which is eight characters long.
    size_t fin = Argumentos(r, p + 8, args);
    // CONVERT(VARCHAR(10), F, 103) yields the arguments "VARCHAR(10)", " F" and " 103", because
    // the inner parenthesis stays within the first argument. It becomes TO_CHAR(F,'DD/MM/YYYY').
    if (fin != std::string::npos && args.size() == 3 && Utilidades::Trim(args[2]) == "103") {
      std::string nuevo = "TO_CHAR(" + Utilidades::Trim(args[1]) + ",'DD/MM/YYYY')";
      r.replace(p, fin + 1 - p, nuevo);
      desde = p + nuevo.size();
    } else {
      desde = p + 8;
    }
  }
}

std::string Funciones(std::string s) {
  s = ReemplazaFuera(s, "Charindex", "InStr");
  // Style 103 is handled before the generic CONVERT rewrites, so such a call becomes a formatted
  // TO_CHAR instead of a plain TO_CHAR or TO_NUMBER.
  s = Convert103(s);
  s = ReemplazaFuera(s, "CONVERT(NVARCHAR,", "TO_CHAR(");
  s = ReemplazaFuera(s, "CONVERT(INT,", "TO_NUMBER(");
  s = ReemplazaFuera(s, "SUBSTRING(", "SUBSTR(");
  s = ReemplazaFuera(s, "ISNULL(", "NVL(");
  // Up to four blanks between LEN and "(" are accepted. The leading blank leaves names that merely
  // end in LEN, such as "XLEN(", untouched.
  for (int blancos = 4; blancos >= 0; --blancos)
    s = ReemplazaFuera(s, " LEN" + std::string(blancos, ' ') + "(", " LENGTH(");
  return s;
}

// In the WHERE part, "= ''" and "=''" become " IS NULL ".
std::string VaciosANulo(std::string s) {
  // Only the text from the first " WHERE " onward is scanned. An = '' before it, as in a SET list,
  // is kept.
  size_t donde = BuscaFuera(s, " WHERE ");
  if (donde == std::string::npos) return s;
  for (size_t i = donde; i < s.size(); ++i) {
    // A fresh quote mask is built at each "=", because each replacement changes the text and
    // shifts positions.
    if (s[i] != '=' || Comillas(s).Dentro(i)) continue;
    size_t j = i + 1;
    if (j < s.size() && s[j] == ' ') ++j;
    // The check on s[j + 2] keeps "= '''..." (a literal opening with an escaped quote) from being
    // read as an empty text. For example, "A = ''" becomes "A  IS NULL ".
    if (s.compare(j, 2, "''") == 0 && (j + 2 >= s.size() || s[j + 2] != '\'')) {
      s.replace(i, j + 2 - i, " IS NULL ");
      // Adding 8 plus the loop's ++i moves past all 9 characters of " IS NULL ".
      i += 8;
    }
  }
  return s;
}

// SELECT TOP n ... -> SELECT ... WHERE ROWNUM <= n (before GROUP BY / ORDER BY).
std::string Top(std::string s) {
  // Only the first SELECT outside quotes is examined. If it has no TOP, the statement is returned
  // unchanged.
  size_t sel = BuscaFuera(s, "SELECT ");
  if (sel == std::string::npos) return s;
  size_t i = sel + 7;
  while (i < s.size() && s[i] == ' ') ++i;
  if (!IgualesSinCaso(std::string_view(s).substr(i, 4), "TOP ") &&
      !IgualesSinCaso(std::string_view(s).substr(i, 4), "TOP("))
    return s;
  // Skips the blank or "(" to reach the digits. A TOP without digits, such as TOP @n, leaves the
  // statement as it is.
  size_t j = i + 3;
  while (j < s.size() && (s[j] == ' ' || s[j] == '(')) ++j;
  size_t k = j;
  while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) ++k;
  if (k == j) return s;
  std::string n = s.substr(j, k - j);
  while (k < s.size() && (s[k] == ')' || s[k] == ' ')) ++k;
  // The closing ")" and the blanks after it go too: "SELECT TOP (5) A FROM T" becomes "SELECT A
  // FROM T WHERE ROWNUM <= 5".
  s.erase(i, k - i);
  // With an existing WHERE the limit is joined by AND. It is placed before GROUP BY when present,
  // so it limits rows before they are grouped.
  std::string limite = (BuscaFuera(s, " WHERE ") != std::string::npos ? " AND" : " WHERE") +
                       std::string(" ROWNUM <= ") + n;
  size_t pos = BuscaFuera(s, " GROUP BY ");
  if (pos == std::string::npos) pos = BuscaFuera(s, " ORDER BY ");
  if (pos == std::string::npos) pos = s.size();
  s.insert(pos, limite);
  return s;
}

}  // namespace

std::string TraduceOracle(std::string_view valor) {
  // Text of fewer than two words is a function name. Only LEN is renamed (to LENGTH); anything
  // else is returned unchanged.
  if (Utilidades::CuentaPalabras(valor) < 2)
    return IgualesSinCaso(Utilidades::Trim(valor), "LEN") ? "LENGTH" : std::string(valor);
  std::string s(valor);
  Comillas q(s);
  // Brackets become double quotes before the date step, so a column written as [FECHA] is still
  // seen as the word FECHA.
  for (size_t i = 0; i < s.size(); ++i)
    if ((s[i] == '[' || s[i] == ']') && !q.Dentro(i)) s[i] = '"';
  s = FechasATexto(s);
  s = Funciones(s);
  s = VaciosANulo(s);
  return Top(s);
}

}  // namespace orba::oracle
