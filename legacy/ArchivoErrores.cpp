// Error files: "Errores Ignorados" and one line per ignored record, in the legacy code page with
// CR LF line ends whatever the system, so the operators' DOS-era viewers show them right. Each
// line is flushed at once: the file tells what was skipped even if the run is cut short.
#include "legacy/ArchivoErrores.h"

#include "platform/PaginaCodigos.h"

namespace orba::legacy {

ArchivoErrores::ArchivoErrores(const std::filesystem::path& ruta, ArchivoSalida::Modo modo)
    : f_(ruta, modo) {
  if (modo == ArchivoSalida::Modo::Nuevo) Linea("Errores Ignorados");
}

bool ArchivoErrores::Linea(std::string_view utf8) {
  f_.Escribe(plataforma::HaciaLegado(utf8));
  f_.Escribe("\r\n");
  return f_.Vacia();
}

}  // namespace orba::legacy
