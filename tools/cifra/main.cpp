// cifra: the enciphered form of a value for the INI file's "Usuario" and "UserPassWord" keys,
// with the key in use (ORBAMIG_CLAVE, or the installation's), and the check of a stored value.
// The text is read from standard input (without echo at a terminal), never from the command
// line, and a stored value is never shown deciphered.
#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>
#include <string>

#include "platform/Consola.h"
#include "platform/Terminal.h"
#include "util/LectorIni.h"
#include "util/Utilidades.h"

namespace {

struct Opciones {
  std::string valor;    // stored form to check
  std::string ini;      // or the INI file that holds it...
  std::string seccion;  // ...in this section
  std::string clave = "UserPassWord";
};

std::optional<std::string> LeeTexto() {
  if (orba::plataforma::EsTerminal(orba::plataforma::Flujo::Entrada)) std::cerr << "Texto: ";
  return orba::plataforma::LeeLineaOculta();
}

// 0 when the stored value deciphers to the text, 1 when it does not.
int Verifica(const Opciones& o, const std::string& texto) {
  std::string guardado = o.valor;
  if (!o.ini.empty()) guardado = orba::LectorIni::LeeIni(o.ini, o.seccion, o.clave, "");
  std::string claro = orba::Utilidades::Desencripta(guardado);
  bool coincide = !claro.empty() && claro == texto;
  std::cout << (coincide ? "coincide" : "no coincide") << '\n';
  return coincide ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  orba::plataforma::PreparaConsola();
  orba::plataforma::EntornoUtf8();
  CLI::App app{"cifra: el valor cifrado de un texto para el archivo INI (Usuario, UserPassWord)"};
  Opciones o;
  auto* valor = app.add_option("--verifica", o.valor,
                               "Dice si este valor cifrado corresponde al texto leído");
  auto* ini = app.add_option("--ini", o.ini, "Verifica el valor guardado en este archivo INI")
                  ->excludes(valor);
  app.add_option("--seccion", o.seccion, "Sección del archivo INI")->needs(ini);
  app.add_option("--clave", o.clave, "Clave del archivo INI (por defecto: UserPassWord)")
      ->needs(ini);
  CLI11_PARSE(app, argc, argv);
  std::optional<std::string> texto = LeeTexto();
  if (!texto) {
    std::cerr << "cifra: falta el texto en la entrada\n";
    return 2;
  }
  try {
    if (!o.valor.empty() || !o.ini.empty()) return Verifica(o, *texto);
    std::cout << orba::Utilidades::Encripta(*texto) << '\n';
  } catch (const std::exception& e) {
    std::cerr << "cifra: " << e.what() << '\n';
    return 3;
  }
  return 0;
}
