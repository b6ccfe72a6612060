// The run's notices on standard error and its JSON report.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <ostream>

#include "app/cli/Pantalla.h"
#include "app/cli/Resumen.h"
#include "util/Utilidades.h"

namespace orba::cli {

namespace {

// One object per reason, in the map's sorted key order.
nlohmann::ordered_json Motivos(const std::map<std::string, uint64_t, std::less<>>& m) {
  nlohmann::ordered_json a = nlohmann::ordered_json::array();
  for (const auto& [motivo, n] : m) a.push_back({{"motivo", motivo}, {"registros", n}});
  return a;
}

nlohmann::ordered_json Convertidor(const ResumenConvertidor& r) {
  return {{"nombre", r.nombre},
          {"archivo", r.archivo},
          {"archivo_errores", r.archivoErrores},
          {"falta_archivo", r.faltaArchivo},
          {"abandonado", r.abandonado},
          {"leidos", r.leidos},
          {"escritos", r.escritos},
          {"omitidos", r.omitidos},
          {"rechazados", r.rechazados},
          {"segundos", r.segundos},
          {"motivos", Motivos(r.motivosRechazo)},
          {"motivos_omision", Motivos(r.motivosOmision)},
          {"avisos", r.avisos},
          {"avisos_contados", Motivos(r.avisosContados)},
          {"fallas", r.fallas}};
}

std::string NombreArchivo(const std::string& ruta) {
  Utilidades::PartesPath partes = Utilidades::SeparaPath(ruta);
  return partes.nombre + "." + partes.extension;
}

}  // namespace

// An optional file that is missing and from which nothing was read.
bool OpcionalAusente(const ResumenConvertidor& r) {
  return r.faltaArchivo && r.faltaEsAviso && r.leidos == 0;
}

void ImprimeAvisos(std::ostream& errores, const Informe& informe) {
  // Grouped by displayed converter name, printed in name order after the per-converter lines.
  std::map<std::string, std::vector<std::string>> ausentes;  // converter -> optional files
  for (const auto& r : informe.Convertidores()) {
    if (OpcionalAusente(r)) {
      ausentes[NombreEnPantalla(r.nombre)].push_back(NombreArchivo(r.archivo));
      continue;
    }
    std::string nombre = NombreEnPantalla(r.nombre);
    // Only a required missing file gets its own line.
    if (r.faltaArchivo && !r.faltaEsAviso) {
      errores << fmt::format("{}: no existe el archivo {}\n", nombre, r.archivo);
    }
    for (const auto& a : r.avisos) errores << nombre << ": " << a << '\n';
    for (const auto& [aviso, n] : r.avisosContados) {
      errores << fmt::format("{}: {} ({} registros, ver {})\n", nombre, aviso, n, r.archivoErrores);
    }
    for (const auto& f : r.fallas) errores << nombre << ": ERROR: " << f << '\n';
  }
  constexpr size_t kNombrados = 6;
  for (const auto& [nombre, archivos] : ausentes) {
    // At most six names per line: with 8 files, six are named and " y 2 más" follows.
    size_t n = std::min(archivos.size(), kNombrados);
    std::string resto = archivos.size() > n ? fmt::format(" y {} más", archivos.size() - n) : "";
    errores << fmt::format(
        "{}: no existen {} archivos opcionales: {}{}\n", nombre, archivos.size(),
        fmt::join(archivos.begin(), archivos.begin() + static_cast<long>(n), ", "), resto);
  }
  errores << std::flush;
}

nlohmann::ordered_json InformeJson(const Informe& informe, const FinCorrida& fin) {
  nlohmann::ordered_json conv = nlohmann::ordered_json::array();
  for (const auto& r : informe.Convertidores()) conv.push_back(Convertidor(r));
  // Totals keep the converter layout without the per-converter name, files, notices and failures.
  nlohmann::ordered_json totales = Convertidor(informe.Totales());
  for (const char* k : {"nombre", "archivo", "archivo_errores", "avisos", "fallas"}) {
    totales.erase(k);
  }
  nlohmann::ordered_json j = {{"estado", fin.estado}};
  // Present only for an interrupted run.
  if (fin.interrupcion) {
    j["interrumpido"] = {{"convertidor", fin.interrupcion->convertidor},
                         {"completar", fin.interrupcion->completar}};
  }
  j["avisos"] = fin.avisos;
  j["convertidores"] = conv;
  j["totales"] = totales;
  j["mensajes"] = informe.Mensajes();
  return j;
}

namespace {

// Writes the text to the path; the system's reason when it cannot, else empty.
std::string Escribe(const std::filesystem::path& ruta, const std::string& texto) {
  errno = 0;
  // errno is cleared so a nonzero value comes from this write; a failed write or close leaves the
  // stream failed.
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f << texto;
  f.close();
  if (f) return {};
  return errno ? RazonDelSistema(errno) : "error de escritura";
}

}  // namespace

// A report file is written beside its place and renamed over it, so a failed write leaves no
// half report; anything else (a device, a pipe) is written as it is.
std::string GuardaInforme(const std::filesystem::path& ruta, const Informe& informe,
                          const FinCorrida& fin) {
  // Indented by two; invalid UTF-8 is replaced instead of making the dump throw.
  std::string texto = InformeJson(informe, fin)
                          .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
                      "\n";
  std::error_code ec;
  // A path that exists but is not a regular file is written directly.
  if (std::filesystem::exists(ruta, ec) && !std::filesystem::is_regular_file(ruta, ec)) {
    return Escribe(ruta, texto);
  }
  std::filesystem::path temporal = ruta;
  // E.g. "informe.json" is first written as "informe.json.tmp".
  temporal += ".tmp";
  std::string motivo = Escribe(temporal, texto);
  if (motivo.empty()) std::filesystem::rename(temporal, ruta, ec);
  // A failed rename gives the system's reason for it.
  if (motivo.empty() && ec) motivo = RazonDelSistema(ec.value());
  // The temporary file is removed on any failure.
  if (!motivo.empty()) std::filesystem::remove(temporal, ec);
  return motivo;
}

}  // namespace orba::cli
