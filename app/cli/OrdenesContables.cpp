// subdiario: the subsidiary journal of the converted entries, for support staff to look at
// before the customer does.
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "accounting/Lbc_Asiento.h"
#include "accounting/LibroSubdiario.h"
#include "app/cli/Corrida.h"
#include "app/cli/Ordenes.h"
#include "db/DB_Dll.h"
#include "platform/Interrupcion.h"
#include "platform/Terminal.h"
#include "startup/IniciaSistema.h"

namespace orba::cli {

namespace {

// The option texts exactly as typed: `Ejecuta` puts 01/01/1990 in place of an empty `desde`, and
// `Imprime` writes to standard output when `html` is empty.
struct OpcionesSubdiario {
  std::string desde;
  std::string hasta;
  std::string tipo;
  std::string html;
};

// Only --hasta is marked required, so `Ejecuta` checks --desde only when it was given.
void Configura(CLI::App& app, OpcionesSubdiario& o) {
  app.add_option("--desde", o.desde, "Primera fecha, DD/MM/AAAA (por defecto: 01/01/1990)")
      ->type_name("FECHA");
  app.add_option("--hasta", o.hasta, "Última fecha, DD/MM/AAAA")->type_name("FECHA")->required();
  app.add_option("--tipo", o.tipo,
                 "Tipo de registro (TIPO_REG) del subdiario (por defecto vacío: el de los "
                 "asientos de ventas convertidos)")
      ->type_name("TIPO_REG");
  app.add_option("--html", o.html, "Escribe el subdiario como página HTML en ARCHIVO")
      ->type_name("ARCHIVO");
}

// A date that `FechaDesdeDma` cannot read becomes an `ErrorUso`, so it is reported as a usage
// error before any connection is opened.
void ExigeFecha(const std::string& texto, const char* opcion) {
  if (!FechaDesdeDma(texto)) {
    throw ErrorUso(std::string(opcion) + ": '" + texto + "' no es una fecha DD/MM/AAAA");
  }
}

// The progress bar's cancel button: the interrupt key, while the journal is generated.
class ProgresoInterrumpible : public Progreso {
 public:
  // Forwards every call to the wrapped progress except `Cancelado`. It keeps a reference, so the
  // wrapped `Progreso` must outlive it; in `Genera` that is the run's own progress.
  explicit ProgresoInterrumpible(Progreso& p) : p_(p) {}
  void Comienza(std::string_view t, uint64_t total) override { p_.Comienza(t, total); }
  void Detalle(std::string_view t) override { p_.Detalle(t); }
  void Avance(uint64_t n) override { p_.Avance(n); }
  void Termina() override { p_.Termina(); }
  bool MuestraDetalles() const override { return p_.MuestraDetalles(); }
  // Each poll asks the platform whether an interrupt was taken since the last one.
  bool Cancelado() override { return plataforma::TomaInterrupcion(); }

 private:
  Progreso& p_;
};

// The capture object is local, so the interrupt key is captured only while
// `GeneraAuxiliarSubdiarios` runs and is released when this returns.
ResultadoSubdiarios Genera(Corrida& run, Lbc_Asiento& clase, const LibroSubdiario& l) {
  ProgresoInterrumpible progreso(run.Progreso_());
  // Without a terminal to answer the question, the key ends the process as usual (the
  // transaction is then never committed).
  std::optional<plataforma::CapturaDeInterrupcion> captura;
  if (plataforma::EsTerminal(plataforma::Flujo::Entrada)) captura.emplace();
  return clase.GeneraAuxiliarSubdiarios(l.desde, l.hasta, l.tipo, progreso);
}

// The HTML file is closed before the stream is tested, so a failure in the final flush also
// returns `kSinConexion`.
int Imprime(const LibroSubdiario& libro, const std::string& html) {
  if (html.empty()) {
    ImprimeSubdiario(std::cout, libro);
    return kCompleto;
  }
  std::ofstream f(html, std::ios::binary);
  ImprimeSubdiarioHtml(f, libro);
  f.close();
  if (!f) {
    std::cerr << "orbamig: no se pudo escribir " << html << '\n';
    return kSinConexion;
  }
  std::cout << "Subdiario escrito en " << html << " (" << libro.asientos.size() << " asientos, "
            << libro.Desbalanceados() << " sin balancear)\n";
  return kCompleto;
}

// Generates the logged user's journal and prints it; the exit status.
int GeneraEImprime(Corrida& run, LibroSubdiario& libro, const std::string& html) {
  // Generate, read back, total, print. If the generation fails, nothing is read or printed.
  Lbc_Asiento clase(DB_Dll::Instancia());
  ResultadoSubdiarios r = Genera(run, clase, libro);
  if (r.estado == ResultadoSubdiarios::Fallido) {
    std::cerr << "orbamig: no se generó el subdiario (se deshicieron los cambios)\n";
    return kSinConexion;
  }
  // The journal is read back from the database for the logged user, then totalled, and only then
  // printed.
  libro.asientos = LeeAsientosSubdiario(DB_Dll::Instancia(), Globales().gUsuarioLogeado);
  Totaliza(libro);
  int estado = Imprime(libro, html);
  // An aborted run still prints the partial journal, but it ends with `kSinConexion` whatever
  // `Imprime` returned.
  if (r.estado != ResultadoSubdiarios::Abortado) return estado;
  std::cerr << "orbamig: subdiario interrumpido por el operador: sólo los primeros " << r.asientos
            << " asientos\n";
  return kSinConexion;
}

// Both dates are checked before `Corrida` connects, so a bad date never opens a connection.
int Ejecuta(const OpcionesCorrida& corrida, const OpcionesSubdiario& o) {
  if (!o.desde.empty()) ExigeFecha(o.desde, "--desde");
  ExigeFecha(o.hasta, "--hasta");
  Corrida run(corrida);
  if (!run.Conecta()) return run.TerminaSinConexion();
  // Fields: type, first date (01/01/1990 when --desde is omitted), last date, then three empty
  // members that `GeneraEImprime` fills.
  LibroSubdiario libro{o.tipo, o.desde.empty() ? "01/01/1990" : o.desde, o.hasta, {}, {}, {}};
  try {
    return GeneraEImprime(run, libro, o.html);
  } catch (const std::runtime_error& e) {  // a setting that does not convert, a failed read
    std::cerr << "orbamig: " << e.what() << '\n';
    return kSinConexion;
  }
}

}  // namespace

// Both lambdas share one options object: `configura` binds the CLI options into it, and `ejecuta`
// later reads the parsed values from it.
void AgregaOrdenesContables(std::vector<Orden>& ordenes) {
  auto o = std::make_shared<OpcionesSubdiario>();
  ordenes.push_back({"subdiario",
                     "Genera el subdiario de un rango de fechas y lo muestra (o lo escribe en "
                     "HTML) con debe y haber lado a lado",
                     [o](CLI::App& app) { Configura(app, *o); },
                     [o](const OpcionesCorrida& c) { return Ejecuta(c, *o); }});
}

}  // namespace orba::cli
