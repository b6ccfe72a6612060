#include "legacy/btrieve/Volcado.h"

namespace orba::legacy::btrieve {

ResultadoVolcado Volcar(const std::filesystem::path& btr, const std::filesystem::path&, Orden,
                        Progreso*) {
  return {false, "Volcado de Btrieve no implementado todavía: " + btr.string(), 0};
}

}  // namespace orba::legacy::btrieve
