#pragma once
// Character walking over UTF-8 text for the utility library. A byte that does not start a valid
// sequence counts as one character of its own, so raw legacy bytes can be measured too.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orba::utf8 {

// Length in bytes of the character at `i` (1 for an invalid byte).
size_t LargoCaracter(std::string_view s, size_t i);
// Code point of the character at `i`; 0xFFFFFFFF for an invalid byte.
uint32_t CodigoEn(std::string_view s, size_t i);
// Number of characters.
size_t CuentaCaracteres(std::string_view s);
// Byte offset where the character number `n` (0-based) starts; s.size() when past the end.
size_t BytesDe(std::string_view s, size_t n);

}  // namespace orba::utf8
