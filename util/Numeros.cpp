// Number texts to values. Amounts become exact fixed-point currency values; the legacy files
// write them with "." (sometimes ",") as decimal point, without implied decimals, with the sign
// in front or as a trailing "-".
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>

#include "util/Moneda.h"
#include "util/Utilidades.h"

namespace orba {

std::string Moneda::Texto() const {
  uint64_t abs = v_ < 0 ? 0 - static_cast<uint64_t>(v_) : static_cast<uint64_t>(v_);
  std::string r = (v_ < 0 ? "-" : "") + std::to_string(abs / kEscala);
  uint64_t frac = abs % kEscala;
  if (frac == 0) return r;
  std::string f = std::to_string(frac + kEscala).substr(1);  // four digits
  while (f.back() == '0') f.pop_back();
  return r + "." + f;
}

namespace Utilidades {

namespace {

bool EsBlancoNumero(char c) { return c == ' ' || c == '\t'; }

// Sign in front ("-", "+") or a trailing "-" of a trimmed text; false when both or more than
// one.
bool QuitaSigno(std::string_view& s, bool& negativo) {
  negativo = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negativo = s.front() == '-';
    s.remove_prefix(1);
  } else if (!s.empty() && s.back() == '-') {
    negativo = true;
    s.remove_suffix(1);
  }
  return std::none_of(s.begin(), s.end(), [](char c) { return c == '+' || c == '-'; });
}

// Digits with at most one decimal point, rounded half away from zero to four decimals; blanks
// between them are skipped. A value past the currency range is FueraDeRango.
LecturaNumero Diezmilesimos(std::string_view s, char punto, int64_t& v) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max() / 10 - 10;
  v = 0;
  int decimales = -1;  // -1 before the point
  bool digitos = false;
  bool redondeo = false;
  bool excede = false;
  for (char c : s) {
    if (EsBlancoNumero(c)) continue;
    if (c == punto && decimales < 0) {
      decimales = 0;
    } else if (c >= '0' && c <= '9') {
      digitos = true;
      if (decimales == 4) redondeo = c >= '5';
      if (decimales >= 4) {
        ++decimales;
        continue;
      }
      excede = excede || v > kMax;
      if (!excede) v = v * 10 + (c - '0');
      if (decimales >= 0) ++decimales;
    } else {
      return LecturaNumero::NoNumerico;
    }
  }
  if (!digitos) return LecturaNumero::NoNumerico;
  for (int d = decimales < 0 ? 0 : decimales; d < 4 && !excede; ++d) {
    excede = v > kMax;
    if (!excede) v *= 10;
  }
  if (excede) return LecturaNumero::FueraDeRango;
  v += redondeo ? 1 : 0;
  return LecturaNumero::Leido;
}

// The usual amount in one pass: digits with at most one "." among or after them and at most
// four decimals, no blank nor "," inside, at most 14 characters (far inside the range, no
// rounding). False leaves the text to Diezmilesimos, which reads the same text to the same value.
bool LecturaDirecta(std::string_view s, int64_t& v) {
  if (s.size() > 14) return false;
  v = 0;
  int decimales = -1;  // -1 before the point
  bool digitos = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      if (decimales == 4) return false;
      v = v * 10 + (c - '0');
      decimales += decimales >= 0 ? 1 : 0;
      digitos = true;
    } else if (c == '.' && decimales < 0) {
      decimales = 0;
    } else {
      return false;
    }
  }
  for (int d = decimales < 0 ? 0 : decimales; d < 4; ++d) v *= 10;
  return digitos;
}

}  // namespace

NumeroLeido LeeValorNumerico(std::string_view texto) {
  // Blanks count nowhere: trimmed here, skipped between the digits.
  size_t a = 0, b = texto.size();
  while (a < b && EsBlancoNumero(texto[a])) ++a;
  while (b > a && EsBlancoNumero(texto[b - 1])) --b;
  std::string_view s = texto.substr(a, b - a);
  if (s.empty()) return {Moneda(), LecturaNumero::Blanco};
  bool negativo = false;
  if (!QuitaSigno(s, negativo)) return {Moneda(), LecturaNumero::NoNumerico};
  if (int64_t directo = 0; LecturaDirecta(s, directo))
    return {Moneda::DesdeDiezmilesimos(negativo ? -directo : directo), LecturaNumero::Leido};
  char punto = std::find(s.begin(), s.end(), '.') != s.end() ? '.' : ',';
  int64_t v = 0;
  LecturaNumero lectura = Diezmilesimos(s, punto, v);
  if (lectura != LecturaNumero::Leido) return {Moneda(), lectura};
  return {Moneda::DesdeDiezmilesimos(negativo ? -v : v), lectura};
}

Moneda ValorNumerico(std::string_view texto) { return LeeValorNumerico(texto).valor; }

Moneda ValorImporte(std::string_view texto) { return ValorNumerico(texto); }

double ValorInicial(std::string_view texto) {
  size_t i = 0;
  while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t')) ++i;
  size_t inicio = i;
  if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) ++i;
  size_t digitos = i;
  while (i < texto.size() && texto[i] >= '0' && texto[i] <= '9') ++i;
  if (i < texto.size() && texto[i] == '.') {
    ++i;
    while (i < texto.size() && texto[i] >= '0' && texto[i] <= '9') ++i;
  }
  std::string_view numero = texto.substr(inicio, i - inicio);
  auto esDigito = [](char c) { return c >= '0' && c <= '9'; };
  if (i == digitos || std::none_of(numero.begin(), numero.end(), esDigito)) return 0;
  if (numero.front() == '+') numero.remove_prefix(1);
  double v = 0;
  std::from_chars(numero.data(), numero.data() + numero.size(), v);
  return v;
}

}  // namespace Utilidades
}  // namespace orba
