#pragma once
// The price-list text file of the "PRECIOS" button: free-format comma-separated records of
// three fields (list code, article code, price), read the way the legacy platform reads such
// files (a field may be quoted; records may run across lines).
#include <istream>
#include <optional>
#include <string>

#include "startup/utilidades/Moneda.h"

namespace orba::comercial {

struct RegistroPrecio {
  std::string lista;
  std::string articulo;
  std::string precio;
};

// Reads comma-separated fields one after the other.
class LectorCampos {
 public:
  explicit LectorCampos(std::istream& in) : in_(in) {}
  // The next field, trimmed (quotes removed); nothing at the end of the input.
  std::optional<std::string> Siguiente();
  // The next three fields; nothing when the input ends first (a trailing partial record is
  // returned with its missing fields empty).
  std::optional<RegistroPrecio> Registro();

 private:
  std::istream& in_;
};

// The price as ValorNumerico reads it ("1,5" is 1.5), or the reason it cannot be stored: a
// text that is not a number (blank included), or one past the currency range.
struct Precio {
  std::optional<Moneda> valor;
  const char* motivo = nullptr;  // set when there is no value
};
Precio PrecioNumerico(const std::string& texto);

}  // namespace orba::comercial
