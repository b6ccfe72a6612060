/*
 * Parses a sequential dump back into its records. Each record is written as a decimal length, a
 * comma, that many bytes and CR LF, and the whole text ends with a single Ctrl-Z. Any deviation
 * yields std::nullopt instead of a partial list. For example, "3,abc\r\n\x1A" gives {"abc"}: the
 * comma sits at 1, the record spans 2–4, and pos becomes 7, which is the Ctrl-Z and the last byte.
 */
#include "LeeVolcado.h"

namespace orba::prueba {

std::optional<std::vector<std::string>> LeeVolcado(const std::string& texto) {
  std::vector<std::string> registros;
  size_t pos = 0;
  // A Ctrl-Z is treated as the end mark only where a record would begin. One inside a record's
  // bytes is skipped over by the length.
  while (pos < texto.size() && texto[pos] != '\x1A') {
    size_t coma = texto.find(',', pos);
    // The length field needs 1 to 9 characters. Nine digits keep the value at or below
    // 999,999,999, so std::stoul below can neither throw nor overflow.
    if (coma == std::string::npos || coma == pos || coma - pos > 9) return std::nullopt;
    std::string digitos = texto.substr(pos, coma - pos);
    if (digitos.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    // A leading zero is refused, but a lone "0" is accepted as an empty record.
    if (digitos.size() > 1 && digitos[0] == '0') return std::nullopt;
    size_t largo = std::stoul(digitos);
    if (coma + 1 + largo + 2 > texto.size()) return std::nullopt;
    if (texto.compare(coma + 1 + largo, 2, "\r\n") != 0) return std::nullopt;
    registros.push_back(texto.substr(coma + 1, largo));
    pos = coma + 1 + largo + 2;
  }
  // If the text runs out without a Ctrl-Z, pos equals size() and this check fails. Empty input
  // fails it too.
  if (pos + 1 != texto.size()) return std::nullopt;  // exactly one Ctrl-Z, nothing after
  return registros;
}

}  // namespace orba::prueba
