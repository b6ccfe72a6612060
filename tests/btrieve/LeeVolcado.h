#pragma once
// Test helpers: reading back a sequential dump and building small Btrieve files.
#include <optional>
#include <string>
#include <vector>

namespace orba::prueba {

// The records of a dump written as "length,bytes CR LF" ... Ctrl-Z; nothing when the framing is
// broken anywhere (a length that does not match, a missing CR LF or end mark, bytes after it).
std::optional<std::vector<std::string>> LeeVolcado(const std::string& texto);

}  // namespace orba::prueba
