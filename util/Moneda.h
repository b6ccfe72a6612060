#pragma once
// Exact fixed-point currency value with four decimals, like the legacy platform's currency type.
#include <compare>
#include <cstdint>
#include <string>

namespace orba {

class Moneda {
 public:
  static constexpr int64_t kEscala = 10000;

  constexpr Moneda() = default;
  static constexpr Moneda DesdeDiezmilesimos(int64_t v) {
    Moneda m;
    m.v_ = v;
    return m;
  }
  static constexpr Moneda DesdeEntero(int64_t v) { return DesdeDiezmilesimos(v * kEscala); }

  constexpr int64_t Diezmilesimos() const { return v_; }
  double ComoDouble() const { return static_cast<double>(v_) / kEscala; }
  // Plain text with "." as decimal point and no needless zeros: "1234.5", "-150", "0".
  std::string Texto() const;

  constexpr Moneda operator-() const { return DesdeDiezmilesimos(-v_); }
  constexpr Moneda operator+(Moneda o) const { return DesdeDiezmilesimos(v_ + o.v_); }
  constexpr Moneda operator-(Moneda o) const { return DesdeDiezmilesimos(v_ - o.v_); }
  constexpr auto operator<=>(const Moneda&) const = default;

 private:
  int64_t v_ = 0;
};

}  // namespace orba
