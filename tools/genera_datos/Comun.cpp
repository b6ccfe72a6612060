#include <fmt/format.h>

#include <cstdlib>

#include "tools/genera_datos/Generador.h"

namespace orba::genera {

std::filesystem::path DirectorioComercial(const Parametros& p) { return p.dir / "ORBA" / "DATOS"; }

std::filesystem::path DirectorioSueldos(const Parametros& p) { return p.dir / "DAROROVU"; }

std::string Numero(int64_t n) { return fmt::format("{}", n); }

std::string Importe(int64_t centavos) {
  const char* signo = centavos < 0 ? "-" : "";
  const int64_t a = std::llabs(centavos);
  return fmt::format("{}{}.{:02}", signo, a / 100, a % 100);
}

std::string FechaAmd(int anio, int mes, int dia) {
  return fmt::format("{:04}{:02}{:02}", anio, mes, dia);
}

std::string FechaAmdCorta(int anio, int mes, int dia) {
  return fmt::format("{:02}{:02}{:02}", anio % 100, mes, dia);
}

std::string FechaDmaCorta(int anio, int mes, int dia) {
  return fmt::format("{:02}{:02}{:02}", dia, mes, anio % 100);
}

}  // namespace orba::genera
