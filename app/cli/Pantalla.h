#pragma once
// How the screen names the parts of a run: what each routine converts ("ImportaLegajos" is
// "Legajos"), the wizard group it belongs to, and the steps of a run in the order they go. The
// report keeps the routines' own names.
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/Volcado.h"

namespace orba::cli {

// The --grupos names of each wizard's boxes, in box order.
inline constexpr const char* kGruposComercial[] = {
    "tablas",  "articulos",   "clientes",   "ventas",    "compras",
    "cheques", "proveedores", "vendedores", "contactos", "stock"};
inline constexpr const char* kGruposSueldos[] = {"tablas",        "conceptos",      "sindicatos",
                                                 "legajos",       "familiares",     "empresas",
                                                 "liquidaciones", "conceptos-fijos"};

// What a report entry or progress stage converts, for the screen: "ImportaMaestros (PR)" and
// "ImportaMaestros PR" are "Proveedores", "ImportaArticulos ALFA.SEC" is "Artículos ALFA.SEC". A
// routine the table does not know keeps its own name.
std::string NombreEnPantalla(std::string_view tarea);

// An engine's reason in the operator's language: the embedded engine's English messages
// ("unable to open database file", "UNIQUE constraint failed: t.c", ...) said in Spanish, the
// rest as it came.
std::string MotivoEnPantalla(std::string_view motivo);

// The system's reason for a failed file operation (an errno value), in Spanish for the common
// ones ("no hay espacio en el disco"), else as the system says it.
std::string RazonDelSistema(int codigo);

// The --grupos name of the wizard group that runs the routine ("legajos"), "secuencializar" for
// the dump batch; empty when it belongs to none.
std::string GrupoDe(std::string_view tarea);

// The steps of a wizard's run, in the order they go: "secuencializar" first when asked, then the
// ticked groups that convert something, as --grupos names them. `marcados` is in box order.
std::vector<std::string> PasosDe(Asistente asistente, const std::vector<bool>& marcados,
                                 bool secuencializar);

}  // namespace orba::cli
