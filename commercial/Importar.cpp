#include "commercial/Importar.h"

#include <array>
#include <filesystem>
#include <vector>

#include "commercial/Articulos.h"
#include "commercial/Maestros.h"
#include "commercial/Tablas.h"
#include "startup/utilidades/Utilidades.h"

namespace orba::comercial {

namespace {

constexpr std::array<std::string_view, kCantidadGrupos> kNombres = {
    "Tablas",      "Articulos",   "Clientes",   "Asientos Ventas y Cobranzas",
    "Asientos Compras y Pagos",   "Cheques en Cartera", "Proveedores", "Vendedores",
    "Contactos",   "Saldos de Stock"};

void Mensaje(Contexto& ctx, const char* texto) {
  ctx.operador.Mensaje(texto, {});
  ctx.informe.Mensaje(texto);
}

// A ticked box whose converter this build does not have: noted, never skipped in silence.
void NoDisponible(Contexto& ctx, int box) {
  ctx.informe.Comienza(std::string(NombreGrupo(box)), {});
  ctx.informe.Aviso("no disponible en esta versión: " + std::string(NombreGrupo(box)));
  ctx.informe.FaltaArchivo();
  ctx.informe.Termina();
}

void Maestros(Contexto& ctx, const std::filesystem::path& dir, const ControlesImportar& c) {
  OpcionesMaestros o;
  o.proveedores = c.ChkTablas[kProveedores];
  o.vendedores = c.ChkTablas[kVendedores];
  o.contactos = c.ChkTablas[kContactos];
  o.clientes = c.ChkTablas[kClientes];
  o.tituloCliente = c.TxtTituloCliente;
  o.tituloProveedor = c.TxtTituloProveedor;
  ImportaMaestros(ctx, dir, o);
}

// The dump batch of the legacy files, run before the converters when asked for.
void Secuencializa(Contexto& ctx, const ControlesImportar&) {
  ctx.informe.Comienza("Secuencializar", {});
  ctx.informe.Aviso("volcado de archivos no disponible en esta versión");
  ctx.informe.FaltaArchivo();
  ctx.informe.Termina();
}

// The company list whose article files follow the main one.
std::vector<EmpresaArticulos> EmpresasArticulos() { return {}; }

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

bool GrupoDisponible(int box) {
  switch (box) {
    case kTablas:
    case kArticulos:
    case kClientes:
    case kAsientosCompras:
    case kCheques:
    case kProveedores:
    case kVendedores:
    case kContactos:
      return true;
    default:
      return false;
  }
}

int CorreImportar(Contexto& ctx, const ControlesImportar& c) {
  const std::filesystem::path dir = DirectorioDatos(c);
  const auto& chk = c.ChkTablas;
  if (c.ChkSecuencializar) Secuencializa(ctx, c);
  if (chk[kTablas]) ImportaTablasComerciales(ctx, dir);
  if (chk[kArticulos]) ImportaArticulos(ctx, dir, c.TxtTituloProveedor, EmpresasArticulos());
  if (chk[kClientes] || chk[kProveedores] || chk[kVendedores] || chk[kContactos])
    Maestros(ctx, dir, c);
  if (chk[kAsientosVentas]) NoDisponible(ctx, kAsientosVentas);
  if (chk[kCheques]) Mensaje(ctx, "Caja cancelado");
  if (chk[kSaldosStock]) NoDisponible(ctx, kSaldosStock);
  Mensaje(ctx, "FINALIZADO");
  return ctx.informe.Estado();
}

}  // namespace orba::comercial
