#pragma once
// Reading a whole Btrieve data file held in memory: its records, fixed part followed by the
// variable part, in key-0 or physical order. Throws ErrorBtrieve (Bytes.h) for a damaged file or
// one using a feature the reader does not support; never reads outside `datos`.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "legacy/btrieve/Bytes.h"
#include "legacy/btrieve/Volcado.h"

namespace orba::legacy::btrieve {

std::vector<std::string> LeeRegistrosBtrieve(std::span<const uint8_t> datos, Orden orden);

// One record as the sequential dump writes it: decimal length, comma, the bytes, CR LF.
std::string LineaVolcado(const std::string& registro);
// The end-of-file mark written after the last record (Ctrl-Z).
inline constexpr char kFinDeArchivo = '\x1A';

}  // namespace orba::legacy::btrieve
