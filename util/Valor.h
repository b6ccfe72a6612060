#pragma once
// A database value: NULL, integer, real, text (UTF-8), date, currency or Boolean.
#include <cstdint>
#include <string>
#include <variant>

#include "util/Fecha.h"
#include "util/Moneda.h"

namespace orba {

class Valor {
 public:
  using Dato = std::variant<std::monostate, int64_t, double, std::string, Fecha, Moneda, bool>;

  Valor() = default;
  Valor(std::nullptr_t) {}
  Valor(int v) : d_(static_cast<int64_t>(v)) {}
  Valor(int64_t v) : d_(v) {}
  Valor(double v) : d_(v) {}
  Valor(const std::string& v) : d_(v) {}
  Valor(std::string&& v) : d_(std::move(v)) {}
  Valor(const char* v) : d_(std::string(v)) {}
  Valor(Fecha v) : d_(v) {}
  Valor(Moneda v) : d_(v) {}
  Valor(bool v) : d_(v) {}

  bool EsNulo() const { return std::holds_alternative<std::monostate>(d_); }
  const Dato& Dato_() const { return d_; }
  // Null-safe text (Null gives ""); dates as ISO, Booleans as 0/1, currency as plain number.
  std::string Texto() const;
  double Numero() const;  // 0 for Null or non-numeric text
  bool operator==(const Valor&) const = default;

 private:
  Dato d_;
};

}  // namespace orba
