#pragma once
// The command-line parser in the operator's language: help headings and labels, the help flag,
// and the parser's complaints. Shared by orbamig and the project's other tools (header only:
// the tools link the parser but not the command line's library).
#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <utility>

namespace orba::cli {

// Spanish headings and labels, the help flag and the default group "Opciones" for `app` (call
// it again for each sub-command after creating it, so that its help reads the same).
inline void AyudaEnCastellano(CLI::App& app) {
  auto f = std::make_shared<CLI::Formatter>();
  const std::pair<const char*, const char*> etiquetas[] = {{"Usage", "Uso"},
                                                           {"OPTIONS", "OPCIONES"},
                                                           {"SUBCOMMAND", "ORDEN"},
                                                           {"SUBCOMMANDS", "ÓRDENES"},
                                                           {"Positionals", "Argumentos"},
                                                           {"REQUIRED", "OBLIGATORIO"},
                                                           {"TEXT", "TEXTO"},
                                                           {"Excludes", "Excluye"},
                                                           {"Needs", "Requiere"},
                                                           {"FLAG", "INDICADOR"},
                                                           {"INT", "ENTERO"},
                                                           {"UINT", "NATURAL"}};
  for (const auto& [clave, valor] : etiquetas) f->label(clave, valor);
  f->column_width(34);
  app.formatter(f);
  app.option_defaults()->group("Opciones");
  app.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
}

// An option's value that must be a whole number between two bounds, said in Spanish (the help
// text names the bounds).
inline CLI::Validator EnteroEntre(long desde, long hasta) {
  std::string rango = "de " + std::to_string(desde) + " a " + std::to_string(hasta);
  return CLI::Validator(
      [desde, hasta, rango](std::string& valor) -> std::string {
        long n = 0;
        if (!CLI::detail::lexical_cast(valor, n) || n < desde || n > hasta) {
          return "el valor '" + valor + "' no es un entero " + rango;
        }
        return {};
      },
      "");
}

// The parser's complaint, in the operator's language.
inline std::string Explica(const CLI::ParseError& e) {
  std::string que = e.what();
  size_t dos = que.find(": ");
  std::string detalle = dos == std::string::npos ? que : que.substr(dos + 2);
  if (dynamic_cast<const CLI::ExtrasError*>(&e))
    return "opción o argumento desconocido: " + detalle;
  if (dynamic_cast<const CLI::RequiredError*>(&e)) {
    if (que.find("subcommand") != std::string::npos) return "falta la orden";
    return "falta un argumento obligatorio: " + que.substr(0, que.find(' '));
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
    return "falta el valor de la opción " + que.substr(0, que.find(':'));
  }
  if (dynamic_cast<const CLI::ValidationError*>(&e)) return "valor no válido: " + detalle;
  if (dynamic_cast<const CLI::ConversionError*>(&e)) return "valor no válido: " + detalle;
  return "error en la línea de órdenes: " + que;
}

}  // namespace orba::cli
