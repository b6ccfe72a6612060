#include "commercial/Importar.h"

#include <array>

#include "startup/utilidades/Utilidades.h"

namespace orba::comercial {

namespace {

constexpr std::array<std::string_view, kCantidadGrupos> kNombres = {
    "Tablas",      "Articulos",  "Clientes",   "Asientos Ventas y Cobranzas",
    "Asientos Compras y Pagos", "Cheques en Cartera", "Proveedores", "Vendedores",
    "Contactos",   "Saldos de Stock"};

}  // namespace

std::string DirectorioDatos(const ControlesImportar& c) {
  using namespace Utilidades;
  std::string sistema = NormalizaPath(Trim(c.TxtDir));
  std::string directorio = NormalizaPath(SeparaPath(sistema).directorio);
  return NormalizaPath(directorio + c.TxtPathDatos);
}

std::string_view NombreGrupo(int box) {
  if (box < 0 || box >= kCantidadGrupos) return {};
  return kNombres[box];
}

bool GrupoDisponible(int box) { return box == kAsientosCompras || box == kCheques; }

int CorreImportar(Contexto& ctx, const ControlesImportar& c) {
  if (c.ChkTablas[kCheques]) {
    ctx.operador.Mensaje("Caja cancelado");
    ctx.informe.Mensaje("Caja cancelado");
  }
  ctx.operador.Mensaje("FINALIZADO");
  ctx.informe.Mensaje("FINALIZADO");
  return ctx.informe.Estado();
}

int ImportaPrecios(Contexto& ctx, const std::string& lista) {
  ctx.informe.Comienza("ImportaPrecios", lista);
  ctx.informe.FaltaArchivo();
  ctx.informe.Termina();
  return ctx.informe.Estado();
}

}  // namespace orba::comercial
