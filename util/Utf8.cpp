/*
 * Every function walks the text through Decodifica, which reads one sequence and reports its code
 * point and byte length. An invalid lead byte, a bad continuation byte, a truncated sequence, an
 * overlong form, a surrogate or a value above 0x10FFFF counts as one byte with code point
 * 0xFFFFFFFF.
 */
#include "util/Utf8.h"

#include <algorithm>

namespace orba::utf8 {

namespace {

constexpr uint32_t kInvalido = 0xFFFFFFFF;

// Decodes the sequence at `i`; `largo` receives its length (1 when invalid).
uint32_t Decodifica(std::string_view s, size_t i, size_t& largo) {
  largo = 1;
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  unsigned char c = b(0);
  if (c < 0x80) return c;
  // Bytes 0x80 to 0xC1 give n of 0, so a stray continuation byte or the lead of an overlong
  // two-byte form is rejected.
  size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
  if (n == 0 || i + n > s.size()) return kInvalido;
  uint32_t cp = c & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
  for (size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return kInvalido;
    cp = (cp << 6) | (b(k) & 0x3F);
  }
  // Two-byte overlong forms are already excluded by the 0xC2 lower bound, so only the three- and
  // four-byte forms are tested here.
  bool corto = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
  if (corto || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kInvalido;
  largo = n;
  return cp;
}

}  // namespace

size_t LargoCaracter(std::string_view s, size_t i) {
  size_t largo = 1;
  Decodifica(s, i, largo);
  return largo;
}

uint32_t CodigoEn(std::string_view s, size_t i) {
  size_t largo = 1;
  return Decodifica(s, i, largo);
}

size_t CuentaCaracteres(std::string_view s) {
  if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return s.size();  // ASCII: one byte a character
  size_t n = 0;
  for (size_t i = 0; i < s.size(); i += LargoCaracter(s, i)) ++n;
  return n;
}

size_t BytesDe(std::string_view s, size_t n) {
  size_t i = 0;
  for (; i < s.size() && n > 0; --n) i += LargoCaracter(s, i);
  return i;
}

}  // namespace orba::utf8
