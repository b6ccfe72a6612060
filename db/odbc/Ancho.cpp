// UTF-8 <-> UTF-16 conversion; an invalid byte becomes U+FFFD.
#include "db/odbc/Ancho.h"

#include <cstdint>

namespace orba::odbc {
namespace {

// Decodes the character at `i`, advancing `i`.
uint32_t Siguiente(std::string_view s, size_t& i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  // The lead byte sets the length: below 0x80 it is 1, 110xxxxx is 2, 1110xxxx is 3 and 11110xxx
  // is 4. A continuation byte or 0xF8 and above gives 0, as does a sequence cut short by the end;
  // either becomes U+FFFD with one byte consumed.
  int largo = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (largo == 0 || i + largo > s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask 0x7F>>largo keeps the lead byte's payload bits: 0x1F for 2 bytes, 0x0F for 3 and 0x07
  // for 4.
  uint32_t cp = largo == 1 ? c : c & (0x7F >> largo);
  for (int k = 1; k < largo; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so the offending byte is decoded afresh as the next
      // character.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  i += largo;
  return cp;
}

void Pone(std::string& r, uint32_t cp) {
  if (cp < 0x80) {
    r += static_cast<char>(cp);
  } else if (cp < 0x800) {
    r += static_cast<char>(0xC0 | (cp >> 6));
    r += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    r += static_cast<char>(0xE0 | (cp >> 12));
    r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    r += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    r += static_cast<char>(0xF0 | (cp >> 18));
    r += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    r += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

TextoAncho Ancho(std::string_view utf8) {
  TextoAncho r;
  r.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = Siguiente(utf8, i);
    // Code points above U+FFFF become a surrogate pair; for example, U+1F600 gives 0xF600, which
    // splits into D83D and DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      r += static_cast<SQLWCHAR>(0xD800 + (cp >> 10));
      r += static_cast<SQLWCHAR>(0xDC00 + (cp & 0x3FF));
    } else {
      r += static_cast<SQLWCHAR>(cp);
    }
  }
  return r;
}

std::string Utf8(const SQLWCHAR* t, size_t largo) {
  std::string r;
  r.reserve(largo);
  for (size_t i = 0; i < largo; ++i) {
    uint32_t cp = t[i];
    // A high surrogate followed by a low one is combined into one code point. Any lone surrogate
    // becomes U+FFFD.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < largo && t[i + 1] >= 0xDC00 && t[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (t[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = 0xFFFD;
    }
    Pone(r, cp);
  }
  return r;
}

}  // namespace orba::odbc
