/*
 * Parses the command line and starts the program in one of three ways: it prints help, runs the
 * capture mode, or opens one of the windows in kVentanas, created by name through the Crea
 * template. Arguments are checked before QApplication exists, so usage errors print to standard
 * error and return kUso without needing a display. A window whose Carga fails returns
 * kSinConexion; otherwise the event loop's result is returned.
 */
#include "app/gui/Principal.h"

#include <QApplication>
#include <iostream>

#include "app/gui/VentanaCambioVersion.h"
#include "app/gui/VentanaImporta.h"
#include "app/gui/VentanaImportar.h"

namespace orba::gui {

namespace {

// Process exit codes: 2 for a usage error, 3 when the window could not open its database
// connection.
constexpr int kUso = 2;
constexpr int kSinConexion = 3;

constexpr const char* kAyuda =
    "Uso: orbamig-gui VENTANA [--base ARCHIVO | PARAMETROS...]\n"
    "     orbamig-gui capturas DIRECTORIO\n"
    "VENTANA: importar (asistente comercial), cambio-version (asistente de sueldos) o importa\n"
    "(un archivo comercial por vez). PARAMETROS: \"@Server=...;@DbName=...;@Usuario=...;"
    "@Password=...;\"; sin parámetros ni --base, la ventana pide la conexión (Control de "
    "Acceso).\ncapturas: guarda una imagen PNG de cada ventana y diálogo en DIRECTORIO.\n";

template <class V>
std::unique_ptr<VentanaCorrida> Crea(const InicioVentana& inicio) {
  return std::make_unique<V>(inicio);
}

// The windows the program opens with, by the name given as the first argument.
const std::pair<const char*, std::unique_ptr<VentanaCorrida> (*)(const InicioVentana&)>
    kVentanas[] = {{"importar", Crea<VentanaImportar>},
                   {"cambio-version", Crea<FrmCambioVersion>},
                   {"importa", Crea<FrmImporta>}};

bool Conocida(const std::string& nombre) {
  for (const auto& v : kVentanas) {
    if (nombre == v.first) return true;
  }
  return false;
}

int Uso(const std::string& error) {
  std::cerr << "orbamig-gui: " << error << "\n" << kAyuda;
  return kUso;
}

}  // namespace

std::unique_ptr<VentanaCorrida> CreaVentana(const std::string& nombre,
                                            const InicioVentana& inicio) {
  for (const auto& [n, crea] : kVentanas) {
    if (nombre == n) return crea(inicio);
  }
  return nullptr;
}

bool LeeInicio(const std::vector<std::string>& argumentos, InicioVentana& inicio,
               std::string& error) {
  for (size_t i = 0; i < argumentos.size(); ++i) {
    if (argumentos[i] != "--base") {
      // Each argument other than "--base" is appended with one blank between: "@Server=a;" then
      // "@DbName=b;" give "@Server=a; @DbName=b;".
      inicio.parametros += (inicio.parametros.empty() ? "" : " ") + argumentos[i];
    } else if (i + 1 < argumentos.size()) {
      // The file name is consumed together with the flag; a repeated --base keeps the last one.
      inicio.base = argumentos[++i];
    } else {
      // A "--base" given as the last argument has no file to take.
      error = "falta el archivo de --base";
      return false;
    }
  }
  // Both forms at once are refused. Neither form is accepted too, which leaves the window to ask
  // for the connection.
  if (!inicio.base.empty() && !inicio.parametros.empty()) {
    error = "--base no se combina con los parámetros de inicio: una sola base por corrida";
    return false;
  }
  return true;
}

int Principal(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Uso("falta la ventana");
  if (args[0] == "-h" || args[0] == "--help") {
    std::cout << kAyuda;
    return 0;
  }
  if (args[0] == "capturas") {
    if (args.size() != 2) return Uso("capturas: falta el directorio");
    // Without a chosen platform the captures use the offscreen one, so they run with no display;
    // an explicit QT_QPA_PLATFORM is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return GuardaCapturas(args[1]);
  }
  // The name is validated here, so CreaVentana below never returns null.
  if (!Conocida(args[0]))
    return Uso("ventana desconocida '" + args[0] + "' (importar, cambio-version, importa)");
  InicioVentana inicio;
  std::string error;
  if (!LeeInicio({args.begin() + 1, args.end()}, inicio, error)) return Uso(error);
  QApplication app(argc, argv);
  std::unique_ptr<VentanaCorrida> ventana = CreaVentana(args[0], inicio);
  // Carga runs before show, so a failed connection exits without the window ever appearing.
  if (!ventana->Carga()) {
    std::cerr << "orbamig-gui: no se pudo abrir la conexión con la base de datos\n";
    return kSinConexion;
  }
  ventana->show();
  return app.exec();
}

}  // namespace orba::gui
