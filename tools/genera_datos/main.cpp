// genera_datos: writes a consistent synthetic data set of the legacy products (commercial files
// under DIR/ORBA/DATOS, payroll files under DIR/DAROROVU) and prints what it wrote.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <exception>

#include "app/cli/Castellano.h"
#include "tools/genera_datos/Generador.h"

namespace {

// Prints the title, then one line per file: the name left-aligned in 14 columns, and the record
// and byte counts right-aligned in 9 and 12.
void Imprime(const std::vector<orba::genera::Escrito>& escritos, const std::string& titulo) {
  fmt::print("{}\n", titulo);
  for (const auto& e : escritos) {
    fmt::print("  {:<14} {:>9} registros {:>12} bytes\n", e.archivo, e.registros, e.bytes);
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Genera un juego de datos de ejemplo del sistema D.O.S. (comercial y sueldos)",
               "genera_datos"};
  orba::cli::AyudaEnCastellano(app);
  orba::genera::Parametros p;
  std::string dir;
  app.add_option("--dir", dir, "Directorio de salida")->required()->type_name("DIR");
  // A value outside 1 to 1000 fails the check and makes parse throw a ParseError.
  app.add_option("--escala", p.escala,
                 "Escala de 1 a 1000: 1 = juego chico y completo; N multiplica las cantidades")
      ->type_name("N")
      ->check(orba::cli::EnteroEntre(1, 1000))
      ->capture_default_str();
  // When omitted, the seed keeps its default, which the help shows.
  app.add_option("--semilla", p.semilla, "Semilla (misma semilla y escala, mismos archivos)")
      ->type_name("N")
      ->capture_default_str();
  app.footer(orba::genera::CasosEspeciales());
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A help request ends parsing with exit code 0 and is printed by app.exit; any other parse
    // error prints a short message and returns 2.
    if (e.get_exit_code() == 0) return app.exit(e);
    fmt::print(stderr, "genera_datos: {}\nUse 'genera_datos --help' para ver las opciones.\n",
               orba::cli::Explica(e));
    return 2;
  }
  p.dir = dir;
  try {
    const auto inicio = std::chrono::steady_clock::now();
    // Both sets are generated before anything is printed, so an exception in either one prints no
    // summary and returns 1; the time reported covers generation and printing.
    const auto comercial = orba::genera::GeneraComercial(p);
    const auto sueldos = orba::genera::GeneraSueldos(p);
    Imprime(comercial, fmt::format("Comercial: {}", orba::genera::DirectorioComercial(p).string()));
    Imprime(sueldos, fmt::format("Sueldos: {}", orba::genera::DirectorioSueldos(p).string()));
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - inicio;
    fmt::print("Escala {}, semilla {}: {:.2f} s\n", p.escala, p.semilla, s.count());
  } catch (const std::exception& e) {
    fmt::print(stderr, "genera_datos: {}\n", e.what());
    return 1;
  }
  return 0;
}
