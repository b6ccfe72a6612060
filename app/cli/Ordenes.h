#pragma once
// The commands of orbamig, in one registry: name, description, its own options and what it
// runs. The help, the dispatcher and the "did you mean" hint all come from this table.
#include <CLI/CLI.hpp>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/Opciones.h"

namespace orba::cli {

struct Orden {
  std::string nombre;
  std::string descripcion;
  // Adds the command's options (and positionals) to its sub-command.
  std::function<void(CLI::App&)> configura;
  // Runs the command after parsing; returns the exit status. Throws ErrorUso before a run
  // starts when something asked for cannot be done.
  std::function<int(const OpcionesCorrida&)> ejecuta;
};

std::vector<Orden> Ordenes();

// Each family adds its commands.
void AgregaOrdenesBase(std::vector<Orden>& ordenes);       // crear-base, volcar
void AgregaOrdenesSueldos(std::vector<Orden>& ordenes);    // cambio-version
void AgregaOrdenesComercial(std::vector<Orden>& ordenes);  // importar, importa, precios, mascaras
void AgregaOrdenesVolcado(std::vector<Orden>& ordenes);    // secuencializar
void AgregaOrdenesContables(std::vector<Orden>& ordenes);  // subdiario

// The registered name closest to a mistyped one (empty when none is close).
std::string Parecida(std::string_view nombre, const std::vector<Orden>& ordenes);

// "tablas,legajos", "todo" (every box) or "disponibles" (every box this build can convert) to
// the boxes ticked, by the names in box order. Throws ErrorUso naming an unknown group.
std::vector<bool> LeeGrupos(std::string_view lista, std::span<const char* const> nombres,
                            const std::function<bool(int)>& disponible);
// Throws ErrorUso naming the groups that are ticked but not available in this build.
void ExigeDisponibles(const std::vector<bool>& marcados, std::span<const char* const> nombres,
                      const std::function<bool(int)>& disponible, std::string_view orden);
// Throws ErrorUso when the directory does not exist or cannot be read.
void ExigeDirectorio(const std::string& dir, std::string_view que);
// A path written the Windows way ("C:\\ORBA", "g:\\x.sec") on a system whose paths are not.
bool PareceRutaWindows(std::string_view ruta);

}  // namespace orba::cli
