#pragma once
// Whether this build can run the dump batch of the legacy Btrieve files for a wizard.
#include <string_view>

namespace orba::cli {

enum class Asistente { Comercial, Sueldos };

bool VolcadoDisponible(Asistente asistente);
// Throws ErrorUso saying that `que` needs the dump batch, when it is not available.
void ExigeVolcado(Asistente asistente, std::string_view que);

}  // namespace orba::cli
