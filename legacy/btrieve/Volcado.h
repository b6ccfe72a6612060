#pragma once
// Built-in equivalent of "BUTIL -SAVE ARCHIVO.BTR ARCHIVO.SEC": reads a Btrieve data file
// without the engine (old format 3.x-5.x and 6.x) and writes its records in the sequential form
// the utility writes: decimal length, comma, the raw record bytes, CR LF, and a final Ctrl-Z.
// Records come in key-0 order (equal keys in insertion order) as the utility's key-path read
// gives them; physical order is available as an option. A file using a feature the reader does
// not support is refused with a message naming the feature and the file; no .SEC file is left
// behind on failure.
#include <cstdint>
#include <filesystem>
#include <string>

#include "startup/utilidades/Progreso.h"

namespace orba::legacy::btrieve {

enum class Orden {
  Clave0,  // ascending key 0, duplicates in insertion order (what BUTIL -SAVE writes)
  Fisico,  // the order in which the records lie in the file
};

struct ResultadoVolcado {
  bool ok = false;
  std::string mensaje;     // Spanish text for the operator; names the file on failure
  uint64_t registros = 0;  // records written
};

// Dumps `btr` into `sec`. An existing `sec` is replaced only when it is an ordinary file that is
// neither `btr` nor a Btrieve file; anything else (a directory, a device, a symbolic link, the
// source, legacy data) is refused with a message and left as it is. `progreso`, when given, sees
// one stage with the record count as total.
ResultadoVolcado Volcar(const std::filesystem::path& btr, const std::filesystem::path& sec,
                        Orden orden = Orden::Clave0, Progreso* progreso = nullptr);

}  // namespace orba::legacy::btrieve
