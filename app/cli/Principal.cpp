#include "app/cli/Principal.h"

#include <iostream>

#include "app/cli/Ordenes.h"

namespace orba::cli {

namespace {

constexpr const char* kConValor[] = {"--base",       "--parametros", "--conexion",
                                     "--ante-error", "--informe",    "--traza"};

void Etiquetas(CLI::App& app) {
  auto f = std::make_shared<CLI::Formatter>();
  const std::pair<const char*, const char*> etiquetas[] = {
      {"Usage", "Uso"},           {"OPTIONS", "OPCIONES"},       {"SUBCOMMAND", "ORDEN"},
      {"SUBCOMMANDS", "ÓRDENES"}, {"Positionals", "Argumentos"}, {"REQUIRED", "OBLIGATORIO"},
      {"TEXT", "TEXTO"},          {"Excludes", "Excluye"},       {"Needs", "Requiere"},
      {"FLAG", "INDICADOR"}};
  for (const auto& [clave, valor] : etiquetas) f->label(clave, valor);
  f->column_width(34);
  app.formatter(f);
}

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
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a.empty() || a[0] != '-') return std::string(a);
    if (std::find(std::begin(kConValor), std::end(kConValor), a) != std::end(kConValor)) ++i;
  }
  return {};
}

void ExigeOrdenConocida(int argc, char** argv, const std::vector<Orden>& ordenes) {
  std::string escrita = OrdenEscrita(argc, argv);
  if (escrita.empty()) return;
  for (const Orden& o : ordenes) {
    if (o.nombre == escrita) return;
  }
  std::string parecida = Parecida(escrita, ordenes);
  throw ErrorUso("orden desconocida '" + escrita + "'" +
                 (parecida.empty() ? "" : "; ¿quiso decir '" + parecida + "'?"));
}

// The parser's complaint, in the operator's language.
std::string Explica(const CLI::ParseError& e) {
  std::string que = e.what();
  size_t dos = que.find(": ");
  std::string detalle = dos == std::string::npos ? que : que.substr(dos + 2);
  if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
    return "opción o argumento desconocido: " + detalle;
  }
  if (dynamic_cast<const CLI::RequiredError*>(&e)) {
    if (que.find("subcommand") != std::string::npos) return "falta la orden";
    return "falta un argumento obligatorio: " + que.substr(0, que.find(' '));
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
    return "falta el valor de la opción " + que.substr(0, que.find(':'));
  }
  return "error en la línea de órdenes: " + que;
}

int Uso(const std::string& mensaje) {
  std::cerr << "orbamig: " << mensaje << "\nUse 'orbamig --help' para ver las órdenes y opciones."
            << std::endl;
  return kUso;
}

}  // namespace

int Principal(int argc, char** argv) {
  std::vector<Orden> ordenes = Ordenes();
  OpcionesCorrida opciones;
  CLI::App app("orbamig: migra los datos de una empresa de ORBA LINE D.O.S. a ORBA LINE PLUS",
               "orbamig");
  Etiquetas(app);
  app.option_defaults()->group("Opciones");
  app.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
  app.footer(
      "Estado de salida: 0 completo sin rechazos; 1 con registros rechazados; 2 error de "
      "uso; 3 sin conexión o convertidor abandonado.");
  OpcionesGenerales(app, opciones);
  app.require_subcommand(1);
  std::vector<CLI::App*> subs;
  for (Orden& o : ordenes) {
    CLI::App* sub = app.add_subcommand(o.nombre, o.descripcion);
    sub->group("Órdenes");
    sub->fallthrough();
    o.configura(*sub);
    subs.push_back(sub);
  }
  try {
    ExigeOrdenConocida(argc, argv, ordenes);
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e);
    return Uso(Explica(e));
  } catch (const ErrorUso& e) {
    return Uso(e.what());
  }
  try {
    if (!opciones.base.empty() && opciones.UsaServidor()) {
      throw ErrorUso(
          "--base no se combina con --parametros ni --conexion: una sola base por "
          "corrida");
    }
    opciones.Politica();
    for (size_t i = 0; i < ordenes.size(); ++i) {
      if (subs[i]->parsed()) return ordenes[i].ejecuta(opciones);
    }
    return Uso("falta la orden");
  } catch (const ErrorUso& e) {
    return Uso(e.what());
  }
}

}  // namespace orba::cli
