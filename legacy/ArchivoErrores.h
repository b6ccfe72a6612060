#pragma once
// Error file of a converter: created anew (an old one is replaced), first line
// "Errores Ignorados", then one line per ignored record; written in the legacy code page with
// CR LF line ends. A file a converter of the same run already created is appended to instead,
// so it keeps every converter's lines. Every write is checked (see ArchivoSalida).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "legacy/ArchivoSalida.h"

namespace orba::legacy {

class ArchivoErrores {
 public:
  explicit ArchivoErrores(const std::filesystem::path& ruta,
                          ArchivoSalida::Modo modo = ArchivoSalida::Modo::Nuevo);
  bool Abierto() const { return f_.Abierto(); }
  // One line; `utf8` is encoded to the legacy code page. False once a write failed.
  bool Linea(std::string_view utf8);
  // Closes the file; the first write error, if any.
  std::optional<std::string> Cierra() { return f_.Cierra(); }
  const std::optional<std::string>& Error() const { return f_.Error(); }
  const std::filesystem::path& Ruta() const { return f_.Ruta(); }

 private:
  ArchivoSalida f_;
};

}  // namespace orba::legacy
