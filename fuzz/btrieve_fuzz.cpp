// libFuzzer target for the Btrieve reader: any byte string, read in both orders, must end in
// records or in ErrorBtrieve, never in a crash, a read out of bounds or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>

#include "legacy/btrieve/Lector.h"

namespace bt = orba::legacy::btrieve;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
  std::span<const uint8_t> archivo(datos, largo);
  for (bt::Orden orden : {bt::Orden::Clave0, bt::Orden::Fisico}) {
    try {
      size_t total = 0;
      for (const auto& r : bt::LeeRegistrosBtrieve(archivo, orden)) {
        total += bt::LineaVolcado(r).size();
      }
      if (total == static_cast<size_t>(-1)) return 1;  // keeps the loop from being optimised out
    } catch (const bt::ErrorBtrieve&) {
    }
  }
  return 0;
}
