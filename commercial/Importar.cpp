/*
 * Runs the import wizard's whole pass from its controls. It derives the data directory from the
 * system path, optionally runs the dump batch first, and loads the masks. Each checked group is
 * then converted in a fixed order: tables, articles, masters, sales, cheques and stock. The
 * helpers turn check boxes and text boxes into each importer's options. The run ends with a final
 * message and returns the report's state.
 */
#include "commercial/Importar.h"

#include <array>
#include <filesystem>
#include <vector>

#include "commercial/Articulos.h"
#include "commercial/Comun.h"
#include "commercial/Maestros.h"
#include "commercial/Mascaras.h"
#include "commercial/Stock.h"
#include "commercial/Tablas.h"
#include "commercial/Ventas.h"
#include "legacy/ListaEmpresas.h"
#include "legacy/Secuencializar.h"
#include "util/Utilidades.h"

namespace orba::comercial {

namespace {

// Indexed by the group constants (kTablas through kSaldosStock), so this order must match theirs.
// NombreGrupo reads from it.
constexpr std::array<std::string_view, kCantidadGrupos> kNombres = {"Tablas",
                                                                    "Articulos",
                                                                    "Clientes",
                                                                    "Asientos Ventas y Cobranzas",
                                                                    "Asientos Compras y Pagos",
                                                                    "Cheques en Cartera",
                                                                    "Proveedores",
                                                                    "Vendedores",
                                                                    "Contactos",
                                                                    "Saldos de Stock"};

// The options carry each of the four masters boxes separately, together with the client and
// supplier title accounts.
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

void Ventas(Contexto& ctx, const std::filesystem::path& dir, const ControlesImportar& c) {
  CargaMascaras(ctx, dir, true);
  OpcionesVentas o;
  o.fhDesde = c.TxtFhDesde;
  // Passes the cash, cheque, document, discount and advance accounts in that order.
  o.cuentas = {c.TxtEfectivo, c.TxtCheque, c.TxtDocumento, c.TxtDescuento, c.TxtAnticipo};
  ImportaVentas(ctx, dir, o);
}

// The dump batch of the legacy files, run before the converters when asked for.
void Secuencializa(Contexto& ctx, const ControlesImportar& c) {
  legacy::ParametrosVolcado p;
  p.asistente = legacy::AsistenteVolcado::Comercial;
  p.directorioSistema = c.TxtDir;
  p.directorioDatos = c.TxtPathDatos;
  p.nt = c.ChkNT;
  p.pausar = c.ChkPausar;
  p.tablas = c.ChkTablas;
  legacy::Secuencializar(p, ctx);
}

// The configured company list whose article files follow the main one. A list that cannot be
// read is reported, and only the main file is converted.
std::vector<EmpresaArticulos> EmpresasArticulos(Contexto& ctx) {
  legacy::ResultadoLista lista = legacy::ListaEmpresas();
  std::vector<EmpresaArticulos> r;
  if (!lista.Ok()) {
    ctx.informe.Comienza("ImportaArticulos", lista.ruta.string());
    ctx.informe.Aviso(lista.error);
    ctx.informe.FaltaArchivo();
    ctx.informe.Termina();
    return r;
  }
  for (const auto& e : lista.empresas) r.push_back({e.nombre, e.prefijo});
  return r;
}

}  // namespace

// Trims and normalizes TxtDir, keeps its directory part and appends TxtPathDatos to it,
// normalizing at each step. TxtPathDatos is therefore taken relative to the directory holding the
// system path.
std::string DirectorioDatos(const ControlesImportar& c) {
  using namespace Utilidades;
  std::string sistema = NormalizaPath(Trim(c.TxtDir));
  std::string directorio = NormalizaPath(SeparaPath(sistema).directorio);
  return NormalizaPath(directorio + c.TxtPathDatos);
}

// An out-of-range box gives an empty view instead of reading past kNombres.
std::string_view NombreGrupo(int box) {
  if (box < 0 || box >= kCantidadGrupos) return {};
  return kNombres[box];
}

// Each of the ten listed group constants is available; any other value is not.
bool GrupoDisponible(int box) {
  switch (box) {
    case kTablas:
    case kArticulos:
    case kClientes:
    case kAsientosVentas:
    case kAsientosCompras:
    case kCheques:
    case kProveedores:
    case kVendedores:
    case kContactos:
    case kSaldosStock:
      return true;
    default:
      return false;
  }
}

int CorreImportar(Contexto& ctx, const ControlesImportar& c) {
  const std::filesystem::path dir = DirectorioDatos(c);
  const auto& chk = c.ChkTablas;
  if (c.ChkSecuencializar) Secuencializa(ctx, c);
  // The masks, as the wizard builds them when it shows (created when missing or empty); once
  // more before the vouchers, for the motives this run has just brought.
  CargaMascaras(ctx, dir, true);
  if (chk[kTablas]) ImportaTablasComerciales(ctx, dir);
  if (chk[kArticulos]) ImportaArticulos(ctx, dir, c.TxtTituloProveedor, EmpresasArticulos(ctx));
  // Masters run once whenever any of the four masters boxes is checked.
  if (chk[kClientes] || chk[kProveedores] || chk[kVendedores] || chk[kContactos])
    Maestros(ctx, dir, c);
  if (chk[kAsientosVentas]) Ventas(ctx, dir, c);
  // The cheque group only reports a cancelled message.
  if (chk[kCheques]) MensajeCorrida(ctx, "Caja cancelado");
  if (chk[kSaldosStock]) ImportaStock(ctx, dir, c.txtDeposito, c.txtMotivo);
  MensajeCorrida(ctx, "FINALIZADO");
  return ctx.informe.Estado();
}

}  // namespace orba::comercial
