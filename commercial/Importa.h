#pragma once
// The per-file import window: one source path per legacy file, one button each. Its controls
// as run settings (with the window's defaults) and its buttons. The buttons "Asientos Ventas",
// "Asientos Compras" and "CONFIGURACION" have no action and are not offered.
#include <string>
#include <string_view>

#include "corrida/Contexto.h"

namespace orba {
class DB_Dll;
}

namespace orba::comercial {

struct ControlesImporta {
  std::string TxtTablas = "g:\\AR_TABLA.SEC";        // "Tablas "
  std::string TxtMaestros = "g:\\AR_MAES.SEC";       // "Maestros"
  std::string TxtArticulos = "g:\\AR_ARTIC.SEC";     // "Articulos"
  std::string txtPrecios = "g:\\AR_PRECI.SEC";       // "Listas de Precios"
  std::string TxtImpPagos = "g:\\AR_PRMOV.SEC";      // "Imputacion pAGOS prmov"
  std::string TxtImpCobranzas = "g:\\AR_FCMOV.SEC";  // "Imputacion Cobranzas FCMOV"
  // The title accounts of clients and suppliers (the wizard's defaults).
  std::string TxtTituloCliente = "11201";
  std::string TxtTituloProveedor = "21101";
};

// The connection line of LblConexion: "Base: " database " Server: " server " Usuario: " user.
std::string ConexionActiva(const DB_Dll& db);

// The masters' code rule: a legacy code whose trimmed length is 6 becomes its first character
// followed by its characters 4 to 6; any other code is kept as it is.
std::string CodigoReducido(std::string_view codigo);

// The buttons. Each reports into ctx.informe and ends with its message box ("Proceso
// Finalizado" for tables and masters, "Proceso Finalizado!!!" for the others).
void CmdTablas_Click(Contexto& ctx, const ControlesImporta& c);
void CmdMaestros_Click(Contexto& ctx, const ControlesImporta& c);
void CmdArticulos_Click(Contexto& ctx, const ControlesImporta& c);
void CmdPrecios_Click(Contexto& ctx, const ControlesImporta& c);
void CmdImpPagos_Click(Contexto& ctx, const ControlesImporta& c);
void ImpCobranzas_Click(Contexto& ctx, const ControlesImporta& c);

}  // namespace orba::comercial
