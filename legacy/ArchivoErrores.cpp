// Error files: "Errores Ignorados" and one line per ignored record, in the legacy code page with
// CR LF line ends whatever the system, so the operators' DOS-era viewers show them right. Each
// line is flushed at once: the file tells what was skipped even if the run is cut short.
#include "legacy/ArchivoErrores.h"

#include "platform/PaginaCodigos.h"

namespace orba::legacy {

ArchivoErrores::ArchivoErrores(const std::filesystem::path& ruta)
    : ruta_(ruta), f_(ruta, std::ios::binary | std::ios::trunc) {
  Linea("Errores Ignorados");
}

bool ArchivoErrores::Abierto() const { return f_.is_open() && f_.good(); }

void ArchivoErrores::Linea(std::string_view utf8) {
  if (!f_.is_open()) return;
  f_ << plataforma::HaciaLegado(utf8) << "\r\n";
  f_.flush();
}

void ArchivoErrores::Cierra() {
  if (f_.is_open()) f_.close();
}

}  // namespace orba::legacy
