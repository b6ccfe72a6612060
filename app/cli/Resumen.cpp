// The summary table at the end of a run, fitted to the terminal, with the main skip and
// rejection reasons and the error files that hold records.
#include "app/cli/Resumen.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <utility>

#include "app/cli/Pantalla.h"
#include "util/Utf8.h"
#include "util/Utilidades.h"

namespace orba::cli {

namespace {

using Utilidades::AjustaTexto;

// Headings of the five number columns, in the order FilaDe fills Fila::cifras.
constexpr std::array<const char*, 5> kCifras = {"Leídos", "Escritos", "Omitidos", "Rechazados",
                                                "Segundos"};
constexpr int kArchivoMinimo = 10;  // narrower than this, the file column is left out
// Reasons listed per kind, with the remainder only counted.
constexpr size_t kMotivosMostrados = 5;

int Ancho(std::string_view s) { return static_cast<int>(utf8::CuentaCaracteres(s)); }

std::string Derecha(const std::string& texto, int ancho) {
  // Right-aligns by characters, not bytes, so accented digits or headings line up. Text already
  // wider is returned unpadded.
  return std::string(static_cast<size_t>(std::max(0, ancho - Ancho(texto))), ' ') + texto;
}

// The text cut to `ancho` characters from the left, "…" marking the cut.
std::string DesdeLaIzquierda(const std::string& texto, int ancho) {
  int n = Ancho(texto);
  if (n <= ancho) return texto;
  if (ancho <= 1) return "…";
  // Example: 30 characters into 10 drops the first 21 and keeps the last 9 after "…". The end of a
  // path is what is kept.
  return "…" + texto.substr(utf8::BytesDe(texto, static_cast<size_t>(n - ancho + 1)));
}

struct Fila {
  std::string nombre;
  std::string archivo;
  std::array<std::string, 5> cifras;
};

Fila FilaDe(const ResumenConvertidor& r, bool total) {
  std::string archivo = r.faltaArchivo ? r.archivo + " (no existe)" : r.archivo;
  if (r.abandonado) archivo += " (abandonado)";
  // The total row shows no file, so its marks never widen the file column.
  return {total ? "TOTAL" : NombreEnPantalla(r.nombre),
          total ? "" : archivo,
          {std::to_string(r.leidos), std::to_string(r.escritos), std::to_string(r.omitidos),
           std::to_string(r.rechazados), fmt::format("{:.2f}", r.segundos)}};
}

struct Columnas {
  int nombre = Ancho("Convertidor");
  int archivo = 0;  // 0: left out
  std::array<int, 5> cifras{};
};

Columnas Mide(const std::vector<Fila>& filas, int ancho) {
  Columnas c;
  int archivo = Ancho("Archivo");
  for (size_t i = 0; i < kCifras.size(); ++i) c.cifras[i] = Ancho(kCifras[i]);
  for (const Fila& f : filas) {
    c.nombre = std::max(c.nombre, Ancho(f.nombre));
    archivo = std::max(archivo, Ancho(f.archivo));
    for (size_t i = 0; i < kCifras.size(); ++i) {
      c.cifras[i] = std::max(c.cifras[i], Ancho(f.cifras[i]));
    }
  }
  // The fixed width is the name, its two spaces, and each number column with its leading space.
  int fijo = c.nombre + 2;
  for (int w : c.cifras) fijo += w + 1;
  // With no limit (ancho 0), the file column gets its full width. Otherwise one column stays free.
  int libre = ancho > 0 ? ancho - fijo - 1 : archivo;
  // Example: name 20 and numbers 6, 8, 8, 10, 8 give 67 fixed. At 80 columns, 12 are free for the
  // file. At 76 only 8 are free, under the minimum of 10, so the column is left out.
  c.archivo = libre >= kArchivoMinimo ? std::min(archivo, libre) : 0;
  return c;
}

std::string Linea(const Fila& f, const Columnas& c) {
  std::string l = AjustaTexto(f.nombre, c.nombre) + "  ";
  if (c.archivo > 0) l += AjustaTexto(DesdeLaIzquierda(f.archivo, c.archivo), c.archivo);
  for (size_t i = 0; i < kCifras.size(); ++i) l += " " + Derecha(f.cifras[i], c.cifras[i]);
  return l;
}

// The reasons of all converters, the most frequent first, each with the converters it came from.
struct Motivo {
  uint64_t registros = 0;
  std::vector<std::string> donde;
};

void ImprimeMotivos(std::ostream& salida, const std::vector<ResumenConvertidor>& conv, bool omision,
                    int ancho) {
  // Keyed by the text as shown, so the same reason from several converters adds into one entry.
  std::map<std::string, Motivo> motivos;
  for (const auto& r : conv) {
    for (const auto& [texto, n] : omision ? r.motivosOmision : r.motivosRechazo) {
      Motivo& m = motivos[MotivoEnPantalla(texto)];
      m.registros += n;
      std::string donde = NombreEnPantalla(r.nombre);
      if (std::find(m.donde.begin(), m.donde.end(), donde) == m.donde.end()) {
        m.donde.push_back(donde);
      }
    }
  }
  if (motivos.empty()) return;
  std::vector<std::pair<std::string, Motivo>> orden(motivos.begin(), motivos.end());
  // The stable sort keeps the map's alphabetical order among reasons with equal counts.
  std::stable_sort(orden.begin(), orden.end(), [](const auto& a, const auto& b) {
    return a.second.registros > b.second.registros;
  });
  salida << (omision ? "\nOmitidos, por motivo:\n" : "\nRechazados, por motivo:\n");
  for (size_t i = 0; i < std::min(orden.size(), kMotivosMostrados); ++i) {
    const auto& [texto, m] = orden[i];
    std::string l = fmt::format("  {:>8}  {} ({})", m.registros, texto, fmt::join(m.donde, ", "));
    // A line too wide is cut one short and ends in "…".
    if (ancho > 0 && Ancho(l) > ancho) l = Utilidades::AnchoTexto(l, ancho - 1) + "…";
    salida << l << '\n';
  }
  if (orden.size() > kMotivosMostrados) {
    salida << "  y " << orden.size() - kMotivosMostrados << " motivos más (ver el informe)\n";
  }
}

// Records an error file holds: its lines after the heading "Errores Ignorados".
uint64_t RegistrosEn(const std::string& ruta) {
  std::ifstream f(std::filesystem::path(ruta), std::ios::binary);
  uint64_t lineas = 0;
  // A lone "\r" counts as empty, since the file is read in binary and may have CRLF endings. A
  // file that cannot be opened reads as no lines and gives 0.
  for (std::string l; std::getline(f, l);) lineas += !l.empty() && l != "\r";
  // One line is the heading, so a file with only the heading holds 0 records.
  return lineas > 0 ? lineas - 1 : 0;
}

// The error files of the run that hold records, each once, with how many.
void ImprimeArchivosErrores(std::ostream& salida, const std::vector<ResumenConvertidor>& conv) {
  std::vector<std::string> vistos;
  bool encabezado = true;
  for (const auto& r : conv) {
    if (r.archivoErrores.empty()) continue;
    // Several converters can share one error file, and each file is counted and listed once.
    if (std::find(vistos.begin(), vistos.end(), r.archivoErrores) != vistos.end()) continue;
    vistos.push_back(r.archivoErrores);
    uint64_t n = RegistrosEn(r.archivoErrores);
    if (n == 0) continue;
    // The heading is printed only before the first file that holds records.
    if (std::exchange(encabezado, false)) salida << "\nArchivos de errores:\n";
    salida << "  " << r.archivoErrores << " (" << n << (n == 1 ? " registro)\n" : " registros)\n");
  }
}

}  // namespace

void ImprimeResumen(std::ostream& salida, const Informe& informe, int ancho) {
  std::vector<ResumenConvertidor> conv;
  size_t opcionales = 0;
  for (const auto& r : informe.Convertidores()) {
    if (OpcionalAusente(r)) {
      ++opcionales;
    } else {
      conv.push_back(r);
    }
  }
  // A run with no converters prints nothing. If only optional files are absent, the table still
  // shows the total and the note.
  if (conv.empty() && opcionales == 0) return;
  std::vector<Fila> filas;
  for (const auto& r : conv) filas.push_back(FilaDe(r, false));
  // The total row is measured with the others, so its wider numbers set the column widths.
  filas.push_back(FilaDe(informe.Totales(), true));
  Columnas c = Mide(filas, ancho);
  Fila cabecera{"Convertidor", "Archivo", {}};
  for (size_t i = 0; i < kCifras.size(); ++i) cabecera.cifras[i] = kCifras[i];
  std::string titulo = Linea(cabecera, c);
  // The heading goes through the same Linea, so it aligns with the rows, and the rule matches its
  // width.
  salida << '\n' << titulo << '\n' << std::string(static_cast<size_t>(Ancho(titulo)), '-') << '\n';
  for (const Fila& f : filas) salida << Linea(f, c) << '\n';
  if (opcionales > 0) {
    salida << opcionales
           << (opcionales == 1 ? " archivo opcional no existe" : " archivos opcionales no existen")
           << " (ver los avisos)\n";
  }
  // Reasons and error files come only from the converters shown as rows.
  ImprimeMotivos(salida, conv, true, ancho);
  ImprimeMotivos(salida, conv, false, ancho);
  ImprimeArchivosErrores(salida, conv);
  salida << std::flush;
}

}  // namespace orba::cli
