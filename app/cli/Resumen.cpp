#include "app/cli/Resumen.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <fstream>
#include <ostream>

#include "startup/utilidades/Utf8.h"
#include "startup/utilidades/Utilidades.h"

namespace orba::cli {

namespace {

using Utilidades::AjustaTexto;
using Utilidades::AnchoTexto;

// Right-aligned in its column (FormatoCodigo right-aligns without cutting).
std::string Derecha(const std::string& texto, int ancho) {
  return Utilidades::FormatoCodigo(texto, ancho);
}

std::string FilaResumen(const ResumenConvertidor& r, size_t anchoNombre, size_t anchoArchivo) {
  std::string archivo = r.faltaArchivo ? r.archivo + " (no existe)" : r.archivo;
  if (r.abandonado) archivo += " (abandonado)";
  return AjustaTexto(r.nombre, static_cast<int>(anchoNombre)) + "  " +
         AjustaTexto(archivo, static_cast<int>(anchoArchivo)) + "  " +
         Derecha(std::to_string(r.leidos), 9) + Derecha(std::to_string(r.escritos), 10) +
         Derecha(std::to_string(r.omitidos), 10) + Derecha(std::to_string(r.rechazados), 11) +
         Derecha(fmt::format("{:.2f}", r.segundos), 10);
}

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

}  // namespace

namespace {

// A file the converter may do without, absent: noted, not a row of the table.
bool OpcionalAusente(const ResumenConvertidor& r) {
  return r.faltaArchivo && r.faltaEsAviso && r.leidos == 0;
}

std::string NombreArchivo(const std::string& ruta) {
  return Utilidades::SeparaPath(ruta).nombre + "." + Utilidades::SeparaPath(ruta).extension;
}

void ImprimeArchivosErrores(std::ostream& salida, const std::vector<ResumenConvertidor>& conv) {
  std::vector<std::string> vistos;
  for (const auto& r : conv) {
    if (r.archivoErrores.empty()) continue;
    if (std::find(vistos.begin(), vistos.end(), r.archivoErrores) != vistos.end()) continue;
    if (vistos.empty()) salida << "\nArchivos de errores:\n";
    vistos.push_back(r.archivoErrores);
    salida << "  " << r.archivoErrores;
    if (r.rechazados > 0) salida << " (" << r.rechazados << " rechazados)";
    salida << '\n';
  }
}

}  // namespace

void ImprimeResumen(std::ostream& salida, const Informe& informe) {
  std::vector<ResumenConvertidor> conv;
  size_t opcionales = 0;
  for (const auto& r : informe.Convertidores()) {
    if (OpcionalAusente(r)) {
      ++opcionales;
    } else {
      conv.push_back(r);
    }
  }
  if (conv.empty() && opcionales == 0) return;
  size_t anchoNombre = 11;
  size_t anchoArchivo = 7;
  for (const auto& r : conv) {
    anchoNombre = std::max(anchoNombre, utf8::CuentaCaracteres(r.nombre));
    anchoArchivo = std::max(anchoArchivo, utf8::CuentaCaracteres(r.archivo) + 12);
  }
  anchoArchivo = std::min<size_t>(anchoArchivo, 60);
  std::string cabecera = AjustaTexto("Convertidor", static_cast<int>(anchoNombre)) + "  " +
                         AnchoTexto("Archivo", static_cast<int>(anchoArchivo)) + "  " +
                         Derecha("Leídos", 9) + Derecha("Escritos", 10) + Derecha("Omitidos", 10) +
                         Derecha("Rechazados", 11) + Derecha("Segundos", 10);
  salida << '\n' << cabecera << '\n' << std::string(utf8::CuentaCaracteres(cabecera), '-') << '\n';
  for (const auto& r : conv) salida << FilaResumen(r, anchoNombre, anchoArchivo) << '\n';
  ResumenConvertidor t = informe.Totales();
  t.faltaArchivo = false;
  t.abandonado = false;
  salida << FilaResumen(t, anchoNombre, anchoArchivo) << '\n';
  if (opcionales > 0) {
    salida << opcionales << " archivos opcionales no existen (ver los avisos)\n";
  }
  ImprimeArchivosErrores(salida, conv);
  salida << std::flush;
}

void ImprimeAvisos(std::ostream& errores, const Informe& informe) {
  std::map<std::string, std::vector<std::string>> ausentes;  // converter -> optional files
  for (const auto& r : informe.Convertidores()) {
    if (OpcionalAusente(r)) {
      ausentes[r.nombre].push_back(NombreArchivo(r.archivo));
      continue;
    }
    if (r.faltaArchivo && !r.faltaEsAviso) {
      errores << fmt::format("{}: no existe el archivo {}\n", r.nombre, r.archivo);
    }
    for (const auto& a : r.avisos) errores << r.nombre << ": " << a << '\n';
    for (const auto& [aviso, n] : r.avisosContados) {
      errores << fmt::format("{}: {} ({} registros, ver {})\n", r.nombre, aviso, n,
                             r.archivoErrores);
    }
    for (const auto& f : r.fallas) errores << r.nombre << ": ERROR: " << f << '\n';
  }
  constexpr size_t kNombrados = 6;
  for (const auto& [nombre, archivos] : ausentes) {
    size_t n = std::min(archivos.size(), kNombrados);
    std::string resto = archivos.size() > n ? fmt::format(" y {} más", archivos.size() - n) : "";
    errores << fmt::format(
        "{}: no existen {} archivos opcionales: {}{}\n", nombre, archivos.size(),
        fmt::join(archivos.begin(), archivos.begin() + static_cast<long>(n), ", "), resto);
  }
  errores << std::flush;
}

nlohmann::ordered_json InformeJson(const Informe& informe, int estado) {
  nlohmann::ordered_json conv = nlohmann::ordered_json::array();
  for (const auto& r : informe.Convertidores()) conv.push_back(Convertidor(r));
  nlohmann::ordered_json totales = Convertidor(informe.Totales());
  totales.erase("nombre");
  totales.erase("archivo");
  totales.erase("archivo_errores");
  totales.erase("avisos");
  totales.erase("fallas");
  return {{"estado", estado},
          {"convertidores", conv},
          {"totales", totales},
          {"mensajes", informe.Mensajes()}};
}

bool GuardaInforme(const std::filesystem::path& ruta, const Informe& informe, int estado) {
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f << InformeJson(informe, estado)
           .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
    << '\n';
  f.close();
  return static_cast<bool>(f);
}

}  // namespace orba::cli
