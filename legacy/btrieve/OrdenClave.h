#pragma once
// Key-0 order, the order in which BUTIL -SAVE reads a file: ascending by key 0 (segment by
// segment, each by its data type, collating sequence and direction), records with equal keys in
// the order in which they were inserted (the key's duplicate chain).
#include <string>
#include <vector>

#include "legacy/btrieve/Registros.h"

namespace orba::legacy::btrieve {

// Sorts `registros` into key-0 order. A file without keys keeps its physical order. Throws
// ErrorBtrieve when key 0 uses a data type whose order is not known here.
void OrdenaPorClave0(std::vector<RegistroLeido>& registros, const Paginas& paginas);

// The bytes of key 0 of a record, rewritten so that comparing them byte by byte gives the key
// order. `acs` holds the collating table of each segment (empty when the segment has none).
std::string ClaveComparable(const std::string& registro, const std::vector<Segmento>& segmentos,
                            const std::vector<std::string>& acs);

}  // namespace orba::legacy::btrieve
