#pragma once
// orbamig-gui: opens one of the three windows, as the system opened with one of them.
//   orbamig-gui importar|cambio-version|importa [--base ARCHIVO | PARAMETROS...]
//   orbamig-gui capturas DIRECTORIO   (a PNG of every window and dialog, without a display)
#include <memory>
#include <string>
#include <vector>

#include "app/gui/VentanaCorrida.h"

namespace orba::gui {

// The window a name opens (importar, cambio-version, importa); null for another name.
std::unique_ptr<VentanaCorrida> CreaVentana(const std::string& nombre, const InicioVentana& inicio);

// The arguments after the window's name: "--base ARCHIVO", or the start-up parameter string
// (the rest of the command line, joined by blanks). False, with the reason, on a usage error.
bool LeeInicio(const std::vector<std::string>& argumentos, InicioVentana& inicio,
               std::string& error);

// Saves the pictures in `directorio`; 0 when all were written.
int GuardaCapturas(const std::string& directorio);

int Principal(int argc, char** argv);

}  // namespace orba::gui
