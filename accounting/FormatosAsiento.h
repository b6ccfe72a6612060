#pragma once
// Voucher text shared by the voucher conversion and the voucher checks.
#include <cstdint>
#include <string>

namespace orba {

// Branch as four digits, "-", number as eight digits, letter at width 1 (0001-00000123A); a
// branch or number whose value is 0 is left empty.
std::string FormatoComprobante(const std::string& Sucursal, const std::string& Numero,
                               const std::string& Letra);

// A whole number with leading zeros to `ancho` digits (the sign, when any, in front).
std::string Ceros(int64_t v, int ancho);

}  // namespace orba
