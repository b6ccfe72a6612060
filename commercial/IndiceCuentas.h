#pragma once
// The account codes of the chart held in order during a masters run, and the new-code scan
// under a title account answered from them.
//
// The scan reads every account whose code is not less than the title, in code order, with
// next = 0: for each code, v is the numeric value of the part after the title's length (0 when
// empty); when 0 < v < next it stops with the title followed by next formatted "0000";
// otherwise next becomes next + 1 when v is 0, else v + 1. When the codes run out, next + 1 is
// taken. Each code acts on `next` as a small function, and such functions compose into the
// same kind of function, so an ordered tree that keeps the composition of every subtree gives
// the scan's answer for any title in logarithmic time, however many codes lie after it.
#include <memory>
#include <string>
#include <string_view>

namespace orba::comercial {

class IndiceCuentas {
 public:
  IndiceCuentas();
  ~IndiceCuentas();
  IndiceCuentas(IndiceCuentas&&) noexcept;
  IndiceCuentas& operator=(IndiceCuentas&&) noexcept;

  // Adds a code (a code already held is ignored). Codes compare without regard to ASCII case.
  void Agrega(std::string_view codigo);
  bool Contiene(std::string_view codigo) const;
  size_t Cantidad() const;

  // The scan's new code under `titulo`: the title followed by a number formatted "0000".
  std::string NuevoCodigo(std::string_view titulo) const;

 private:
  struct Nodo;
  std::unique_ptr<Nodo> raiz_;
  size_t cantidad_ = 0;
};

// The numeric value the scan gives to a code under a title: the leading number of the part
// after the title's length, 0 when that part is empty or not a number.
double ValorSubcuenta(std::string_view codigo, size_t largoTitulo);

// "0000" format of the scan's number.
std::string FormatoCuatroDigitos(double n);

// Code order of the chart (ASCII letter case ignored, as the database compares codes).
int ComparaCodigos(std::string_view a, std::string_view b);

}  // namespace orba::comercial
