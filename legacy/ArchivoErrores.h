#pragma once
// Error file of a converter: created anew (an old one is replaced), first line
// "Errores Ignorados", then one line per ignored record; written in the legacy code page with
// CR LF line ends.
#include <filesystem>
#include <fstream>
#include <string_view>

namespace orba::legacy {

class ArchivoErrores {
 public:
  explicit ArchivoErrores(const std::filesystem::path& ruta);
  bool Abierto() const;
  // One line; `utf8` is encoded to the legacy code page.
  void Linea(std::string_view utf8);
  void Cierra();
  const std::filesystem::path& Ruta() const { return ruta_; }

 private:
  std::filesystem::path ruta_;
  std::ofstream f_;
};

}  // namespace orba::legacy
