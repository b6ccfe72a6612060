#pragma once
// Whether this build can run the dump batch of the legacy Btrieve files.
#include <string_view>

namespace orba::cli {

bool VolcadoDisponible();
// Throws ErrorUso saying that `que` needs the dump batch, when it is not available.
void ExigeVolcado(std::string_view que);

}  // namespace orba::cli
