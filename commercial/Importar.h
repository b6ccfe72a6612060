#pragma once
// The commercial wizard: its controls as run settings (with the window's defaults), the run
// order of its "Ejecutar" button and the price-list import of its "PRECIOS" button.
#include <array>
#include <string>
#include <string_view>

#include "corrida/Contexto.h"

namespace orba::comercial {

// Number of boxes of the ChkTablas array.
inline constexpr int kCantidadGrupos = 10;

// Indexes of the ChkTablas array.
enum Grupo : int {
  kTablas = 0,
  kArticulos = 1,
  kClientes = 2,
  kAsientosVentas = 3,
  kAsientosCompras = 4,
  kCheques = 5,
  kProveedores = 6,
  kVendedores = 7,
  kContactos = 8,
  kSaldosStock = 9,
};

struct ControlesImportar {
  std::string TxtDir = "C:\\ORBA";        // "Directorio del Sistema"
  std::string TxtPathDatos = "DATOS";     // "Directorio del Datos"
  std::string TxtFhDesde = "01/08/2006";  // first voucher date
  std::string TxtTituloCliente = "11201";
  std::string TxtTituloProveedor = "21101";
  std::string TxtCheque = "111010002";
  std::string TxtEfectivo = "111010001";
  std::string TxtDocumento = "111010002";
  std::string TxtDescuento = "42101";
  std::string TxtAnticipo = "21209";
  std::string txtMotivo;    // "Motivo Stock"
  std::string txtDeposito;  // "Deposito Default"
  bool ChkSecuencializar = false;
  bool ChkPausar = false;
  bool ChkNT = false;
  std::array<bool, kCantidadGrupos> ChkTablas{};  // all off
};

// The run's data directory: system directory plus data sub-directory, normalised, ending in
// the separator. A system directory with or without its closing separator gives the same path.
std::string DirectorioDatos(const ControlesImportar& controles);

// Caption of a box of ChkTablas ("Tablas", "Articulos", ...); empty for an unknown index.
std::string_view NombreGrupo(int box);

// Whether the run can honour a ticked box (its converter exists). Boxes 4 and 5 are always
// available: the first does nothing, the second only shows "Caja cancelado".
bool GrupoDisponible(int box);

// The "Ejecutar" button: the dump batch when asked, then the converters of the ticked boxes in
// the wizard's fixed order, "Caja cancelado" for box 5, and always "FINALIZADO" at the end.
// Every converter reports into ctx.informe. Returns ctx.informe.Estado().
int CorreImportar(Contexto& ctx, const ControlesImportar& controles);

// Default path of the price-list text file of the "PRECIOS" button.
inline constexpr const char* kListaPreciosDefecto = "e:\\lista.txt";

// The "PRECIOS" button: loads one price list from a comma-separated text file (list code,
// article code, price per record) into V_MA_PRECIOS. Reports into ctx.informe; returns
// ctx.informe.Estado().
int ImportaPrecios(Contexto& ctx, const std::string& lista = kListaPreciosDefecto);

}  // namespace orba::comercial
