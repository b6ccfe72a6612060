/*
 * Builds the orbamig command line with CLI11, parses it, and runs the one command that was parsed.
 * `Configura` registers the general options and one subcommand per `Orden`, pushing the
 * subcommands into `subs` in the same order as `ordenes`; later lookups rely on that shared index.
 * Before CLI11 parses, `ExigeOrdenConocida` checks the first plain word so an unknown command can
 * get a suggestion. Parse errors and `ErrorUso` become the usage status through `Uso`. After
 * parsing, `Corre` checks the connection choice, the code page and the report path, then calls the
 * parsed command.
 */
#include "app/cli/Principal.h"

#include <algorithm>
#include <iostream>
#include <sstream>

#include "app/cli/AntesDeCorrer.h"
#include "app/cli/Castellano.h"
#include "app/cli/Ordenes.h"
#include "platform/PaginaCodigos.h"

namespace orba::cli {

namespace {

// The general options that take their value as the next word. `OrdenEscrita` skips that word, so a
// value-taking option left out of this list would make its value look like the command.
constexpr const char* kConValor[] = {"--base",       "--parametros", "--conexion",
                                     "--ante-error", "--informe",    "--traza"};

void OpcionesGenerales(CLI::App& app, OpcionesCorrida& o) {
  const char* conexion = "Conexión (antes o después de la orden)";
  const char* corrida = "Corrida (antes o después de la orden)";
  app.add_option("--base", o.base,
                 "Base embebida (SQLite); se crea con el esquema completo si no existe "
                 "(por defecto: orbaplus.db en el directorio actual)")
      ->type_name("ARCHIVO")
      ->group(conexion);
  app.add_option("--parametros", o.parametros,
                 "Parámetros de inicio \"@Server=...;@DbName=...;@Usuario=...;@Password=...;\"")
      ->type_name("TEXTO")
      ->group(conexion);
  app.add_option("--conexion", o.conexion, "Cadena de conexión ODBC completa")
      ->type_name("TEXTO")
      ->group(conexion);
  app.add_option("--ante-error", o.anteError,
                 "Respuesta al diálogo de error: preguntar, ignorar o abandonar (por defecto: "
                 "preguntar en una terminal, si no ignorar)")
      ->type_name("RESPUESTA")
      ->group(corrida);
  app.add_flag("--si", o.si, "Responde Sí a toda pregunta sobre los datos")->group(corrida);
  app.add_option("--informe", o.informe, "Escribe el informe de la corrida en JSON")
      ->type_name("ARCHIVO")
      ->group(corrida);
  app.add_flag("--silencioso", o.silencioso, "Sin indicación de avance")->group(corrida);
  app.add_option("--traza", o.traza,
                 "Escribe cada sentencia enviada (T-SQL, con sus valores), su resultado y su "
                 "duración; las contraseñas se ocultan")
      ->type_name("ARCHIVO")
      ->group(corrida);
}

// The first word that is not an option nor an option's value: the command as typed.
std::string OrdenEscrita(int argc, char** argv) {
  // For example, "orbamig --base x.db importar" skips x.db and returns "importar". The form
  // "--base=x.db" is one word and is skipped alone.
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a.empty() || a[0] != '-') return std::string(a);
    if (std::find(std::begin(kConValor), std::end(kConValor), a) != std::end(kConValor)) ++i;
  }
  return {};
}

void ExigeOrdenConocida(int argc, char** argv, const std::vector<Orden>& ordenes) {
  std::string escrita = OrdenEscrita(argc, argv);
  // With no plain word there is nothing to check here; the missing command is left to CLI11, which
  // requires one subcommand.
  if (escrita.empty()) return;
  for (const Orden& o : ordenes) {
    if (o.nombre == escrita) return;
  }
  std::string parecida = Parecida(escrita, ordenes);
  throw ErrorUso("orden desconocida '" + escrita + "'" +
                 (parecida.empty() ? "" : "; ¿quiso decir '" + parecida + "'?"));
}

// The command that would have taken the options the typed one refused ("importa --grupos" is
// "importar --grupos"); empty when none does.
std::string OrdenQueLasAcepta(const std::string& escrita, const std::string& extras,
                              const std::vector<Orden>& ordenes,
                              const std::vector<CLI::App*>& subs) {
  std::vector<std::string> opciones;
  std::istringstream palabras(extras);
  for (std::string w; palabras >> w;) {
    if (w.rfind("--", 0) == 0) opciones.push_back(w.substr(0, w.find('=')));
  }
  if (opciones.empty()) return {};
  for (size_t i = 0; i < ordenes.size(); ++i) {
    // Only other commands that `Parecida` finds close to the typed word are tried. The first one
    // whose subcommand knows every refused option is suggested.
    if (ordenes[i].nombre == escrita || Parecida(escrita, {ordenes[i]}).empty()) continue;
    if (std::all_of(opciones.begin(), opciones.end(),
                    [&](const std::string& o) { return subs[i]->get_option_no_throw(o); })) {
      return ordenes[i].nombre;
    }
  }
  return {};
}

// An output path written the Windows way on a system that does not read it so: the file would be
// created with that whole text as its name.
void AvisaRutaWindows(const std::string& opcion, const std::string& ruta) {
  // Only warns; the run goes on with the path as typed.
  if (ruta.empty() || !PareceRutaWindows(ruta)) return;
  std::cerr << "orbamig: aviso: " << opcion << " '" << ruta
            << "' parece una ruta de Windows; en este sistema se usa tal cual, como nombre de "
               "archivo en el directorio actual\n";
}

// Legacy text decoded from a page the system does not know would lose every accented letter.
void ExigePaginaDeCodigos() {
  if (plataforma::PaginaLegadoDisponible()) return;
  throw ErrorUso("ORBAMIG_CODEPAGE: página de códigos desconocida '" + plataforma::PaginaLegado() +
                 "' (por ejemplo CP850 o CP437)");
}

// Every usage failure ends here and returns `kUso`, which the footer gives as status 2.
int Uso(const std::string& mensaje) {
  std::cerr << "orbamig: " << mensaje << "\nUse 'orbamig --help' para ver las órdenes y opciones."
            << std::endl;
  return kUso;
}

int ErrorDeLinea(const CLI::ParseError& e, const std::string& escrita,
                 const std::vector<Orden>& ordenes, const std::vector<CLI::App*>& subs) {
  std::string mensaje = Explica(e);
  // Only extra-argument errors get a suggestion. The words after the first ": " of CLI11's message
  // are taken as the refused options.
  if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
    std::string que = e.what();
    std::string otra = OrdenQueLasAcepta(escrita, que.substr(que.find(": ") + 2), ordenes, subs);
    if (!otra.empty()) mensaje += "; ¿quiso decir '" + otra + "'?";
  }
  return Uso(mensaje);
}

int Corre(OpcionesCorrida& opciones, const std::vector<Orden>& ordenes,
          const std::vector<CLI::App*>& subs) {
  // Checks run in this order before any command. A rejected code page or an unwritable report
  // stops the run before the command connects to anything.
  if (!opciones.base.empty() && opciones.UsaServidor()) {
    throw ErrorUso(
        "--base no se combina con --parametros ni --conexion: una sola base por corrida");
  }
  opciones.Politica();
  ExigePaginaDeCodigos();
  AvisaRutaWindows("--base", opciones.base);
  AvisaRutaWindows("--informe", opciones.informe);
  ExigeInformeEscribible(opciones.informe);
  // `subs` is indexed like `ordenes`, so the parsed subcommand picks the `Orden` to run.
  for (size_t i = 0; i < ordenes.size(); ++i) {
    if (subs[i]->parsed()) return ordenes[i].ejecuta(opciones);
  }
  return Uso("falta la orden");
}

void Configura(CLI::App& app, OpcionesCorrida& opciones, std::vector<Orden>& ordenes,
               std::vector<CLI::App*>& subs) {
  AyudaEnCastellano(app);
  // The version flag is raised as `CLI::CallForVersion`, which `Principal` catches and prints with
  // status `kCompleto`.
  app.set_version_flag("--version", std::string("orbamig ") + ORBAMIG_VERSION,
                       "Muestra la versión y termina");
  app.footer(
      "Estado de salida: 0 completo sin rechazos; 1 con registros rechazados; 2 error de "
      "uso; 3 sin conexión o convertidor abandonado; 130 interrumpido (Ctrl-C).");
  OpcionesGenerales(app, opciones);
  app.require_subcommand(1);
  for (Orden& o : ordenes) {
    CLI::App* sub = app.add_subcommand(o.nombre, o.descripcion);
    sub->group("Órdenes");
    // Fallthrough lets the general options be given after the command too, as their help groups
    // say.
    sub->fallthrough();
    AyudaEnCastellano(*sub);
    o.configura(*sub);
    subs.push_back(sub);
  }
}

}  // namespace

int Principal(int argc, char** argv) {
  std::vector<Orden> ordenes = Ordenes();
  OpcionesCorrida opciones;
  CLI::App app("orbamig: migra los datos de una empresa de ORBA LINE D.O.S. a ORBA LINE PLUS",
               "orbamig");
  std::vector<CLI::App*> subs;
  Configura(app, opciones, ordenes, subs);
  // Keeps the arguments without the program name. `std::min` keeps this from reading past `argv`
  // when `argc` is 0.
  opciones.linea.assign(argv + std::min(argc, 1), argv + argc);
  try {
    ExigeOrdenConocida(argc, argv, ordenes);
    app.parse(argc, argv);
  } catch (const CLI::CallForVersion& e) {
    std::cout << e.what() << std::endl;
    return kCompleto;
  } catch (const CLI::ParseError& e) {
    // Exit code 0 means help was requested, and `app.exit` prints it.
    if (e.get_exit_code() == 0) return app.exit(e);
    return ErrorDeLinea(e, OrdenEscrita(argc, argv), ordenes, subs);
  } catch (const ErrorUso& e) {
    return Uso(e.what());
  }
  // An `ErrorUso` raised while checking or running the command also ends as a usage message.
  try {
    return Corre(opciones, ordenes, subs);
  } catch (const ErrorUso& e) {
    return Uso(e.what());
  }
}

}  // namespace orba::cli
