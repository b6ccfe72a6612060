/*
 * Both conversions of Valor visit the variant with one handler per alternative. Texto renders each
 * kind as text and Numero as a double, using the helpers above for the currency, real and text
 * number formats.
 */
#include "util/Valor.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>

#include "util/Texto.h"
#include "util/Utilidades.h"

namespace orba {

namespace {

std::string TextoMoneda(const Moneda& m) {
  int64_t v = m.Diezmilesimos();
  bool negativo = v < 0;
  // Negating v + 1 and then adding 1 in unsigned arithmetic keeps the most negative int64_t from
  // overflowing when its magnitude is taken.
  uint64_t a = negativo ? static_cast<uint64_t>(-(v + 1)) + 1 : static_cast<uint64_t>(v);
  std::string r = fmt::format("{}{}", negativo ? "-" : "", a / Moneda::kEscala);
  uint64_t frac = a % Moneda::kEscala;
  if (frac != 0) {
    // Four zero-padded digits are trimmed of trailing zeros. For 12.5, stored as 125000, frac is
    // 5000, which formats as 5000 and trims to 5, giving 12.5.
    std::string f = fmt::format("{:04}", frac);
    f.erase(f.find_last_not_of('0') + 1);
    r += "." + f;
  }
  return r;
}

std::string TextoDouble(double d) {
  // Fifteen significant digits in general format, so 0.1 prints as 0.1 rather than its binary
  // expansion; negative zero is shown as 0.
  std::string r = fmt::format("{:.15g}", d);
  return r == "-0" ? "0" : r;
}

double NumeroDeTexto(const std::string& s) {
  std::string t = Utilidades::Trim(s);
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  double d = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
  // Any trailing text makes the whole value 0, so 12abc reads as 0, not 12.
  if (ec != std::errc() || p != t.data() + t.size()) return 0;
  return d;
}

}  // namespace

std::string Valor::Texto() const {
  struct V {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(int64_t v) const { return fmt::format("{}", v); }
    std::string operator()(double v) const { return TextoDouble(v); }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(const Fecha& f) const { return f.Iso(); }
    std::string operator()(const Moneda& m) const { return TextoMoneda(m); }
    std::string operator()(bool b) const { return b ? "1" : "0"; }
  };
  return std::visit(V{}, d_);
}

double Valor::Numero() const {
  struct V {
    double operator()(std::monostate) const { return 0; }
    double operator()(int64_t v) const { return static_cast<double>(v); }
    double operator()(double v) const { return v; }
    double operator()(const std::string& v) const { return NumeroDeTexto(v); }
    double operator()(const Fecha&) const { return 0; }
    double operator()(const Moneda& m) const {
      return static_cast<double>(m.Diezmilesimos()) / Moneda::kEscala;
    }
    double operator()(bool b) const { return b ? 1 : 0; }
  };
  return std::visit(V{}, d_);
}

}  // namespace orba
