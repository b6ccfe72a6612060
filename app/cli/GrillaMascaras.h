#pragma once
// The mask grid of the commercial wizard as text: a row of the 14 column titles, then one row
// per record of MASCARAS.DAT.
#include <ostream>
#include <vector>

#include "commercial/Mascaras.h"

namespace orba::cli {

void ImprimeGrillaMascaras(std::ostream& salida, const std::vector<comercial::Mascara>& filas);

}  // namespace orba::cli
