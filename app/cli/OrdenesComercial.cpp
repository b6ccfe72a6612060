// importar (the commercial wizard), importa (the per-file window), precios, mascaras.
#include <iostream>
#include <memory>

#include "app/cli/AntesDeCorrer.h"
#include "app/cli/Corrida.h"
#include "app/cli/GrillaMascaras.h"
#include "app/cli/Ordenes.h"
#include "app/cli/Pantalla.h"
#include "app/cli/Volcado.h"
#include "commercial/Importa.h"
#include "commercial/Importar.h"
#include "commercial/Mascaras.h"
#include "db/DB_Dll.h"
#include "util/Utilidades.h"

namespace orba::cli {

namespace {

// The commercial group names in box order, used both to parse --grupos and to name errors.
constexpr const auto& kGrupos = kGruposComercial;

// The controls plus the raw --grupos text, which EjecutaImportar turns into c.ChkTablas.
struct OpcionesImportar {
  comercial::ControlesImportar c;
  std::string grupos;
};

void OpcionTexto(CLI::App& app, const char* nombre, std::string& destino, const char* ayuda) {
  // The help shows destino's value when the option is registered, so any default must already be
  // in place; an empty value shows as "vacío".
  std::string defecto = destino.empty() ? "vacío" : "por defecto: " + destino;
  app.add_option(nombre, destino, std::string(ayuda) + " (" + defecto + ")")->type_name("TEXTO");
}

// Shared by importar and mascaras, which both find the data directory from these two values.
void ConfiguraDirectorios(CLI::App& app, comercial::ControlesImportar& c) {
  app.add_option("--dir", c.TxtDir, "Directorio del sistema (por defecto: C:\\ORBA)")
      ->type_name("DIR");
  app.add_option("--datos", c.TxtPathDatos, "Directorio de los datos (por defecto: DATOS)")
      ->type_name("SUB");
}

void ConfiguraImportar(CLI::App& app, OpcionesImportar& o) {
  comercial::ControlesImportar& c = o.c;
  ConfiguraDirectorios(app, c);
  OpcionTexto(app, "--fh-desde", c.TxtFhDesde, "Fecha del primer comprobante");
  OpcionTexto(app, "--titulo-clientes", c.TxtTituloCliente, "Cuenta título de clientes");
  OpcionTexto(app, "--titulo-proveedores", c.TxtTituloProveedor, "Cuenta título de proveedores");
  OpcionTexto(app, "--cuenta-cheques", c.TxtCheque, "Cuenta de cheques");
  OpcionTexto(app, "--cuenta-efectivo", c.TxtEfectivo, "Cuenta de efectivo");
  OpcionTexto(app, "--cuenta-documentos", c.TxtDocumento, "Cuenta de documentos");
  OpcionTexto(app, "--cuenta-descuento", c.TxtDescuento, "Cuenta de descuento otorgado");
  OpcionTexto(app, "--cuenta-anticipo", c.TxtAnticipo, "Cuenta de anticipo de clientes");
  OpcionTexto(app, "--motivo-stock", c.txtMotivo, "Motivo de stock");
  OpcionTexto(app, "--deposito", c.txtDeposito, "Depósito por defecto");
  app.add_flag("--secuencializar", c.ChkSecuencializar,
               "Vuelca primero los archivos Btrieve a .SEC (apagado)");
  app.add_flag("--pausar", c.ChkPausar, "Pausa el volcado (apagado)");
  app.add_flag("--nt", c.ChkNT, "Volcado sobre NT (apagado)");
  app.add_option("--grupos", o.grupos,
                 "Grupos a convertir, separados por comas: tablas, articulos, clientes, ventas, "
                 "compras, cheques, proveedores, vendedores, contactos, stock, o todo (ninguno "
                 "si se omite); disponibles: los que esta versión convierte")
      ->type_name("LISTA");
}

std::string DirectorioExistente(const comercial::ControlesImportar& c) {
  // The data directory comes from --dir and --datos through DirectorioDatos, and it must exist and
  // be readable.
  std::string dir = comercial::DirectorioDatos(c);
  ExigeDirectorio(dir, "directorio de datos");
  return dir;
}

// What the vouchers and the stock need before anything is written.
void ExigeOpciones(const comercial::ControlesImportar& c) {
  using comercial::Grupo;
  // A start date in dd/mm/aaaa form is required only when kAsientosVentas is ticked; deposit and
  // motive must be non-blank only when the stock group is ticked.
  if (c.ChkTablas[Grupo::kAsientosVentas] && !FechaDesdeDma(c.TxtFhDesde))
    throw ErrorUso("importar: --fh-desde no es una fecha dd/mm/aaaa: '" + c.TxtFhDesde + "'");
  if (!c.ChkTablas[Grupo::kSaldosStock]) return;
  if (Utilidades::Trim(c.txtDeposito).empty())
    throw ErrorUso("importar --grupos stock: falta --deposito (el depósito por defecto)");
  if (Utilidades::Trim(c.txtMotivo).empty())
    throw ErrorUso("importar --grupos stock: falta --motivo-stock (el motivo de los saldos)");
}

// The options arrive by value, so rewriting ChkTablas leaves the registered defaults alone.
int EjecutaImportar(const OpcionesCorrida& corrida, OpcionesImportar o) {
  // Every check up to ExigeDatosEscribibles runs before Corrida is built, so unknown groups,
  // unavailable groups, bad options, a missing dump tool, missing sources or an unwritable data
  // directory all end with kUso before any connection.
  std::vector<bool> marcados = LeeGrupos(o.grupos, kGrupos, comercial::GrupoDisponible);
  ExigeDisponibles(marcados, kGrupos, comercial::GrupoDisponible, "importar");
  for (size_t i = 0; i < o.c.ChkTablas.size(); ++i) o.c.ChkTablas[i] = marcados[i];
  ExigeOpciones(o.c);
  if (o.c.ChkSecuencializar) ExigeVolcado(Asistente::Comercial, "importar --secuencializar");
  Pedido pedido{
      Asistente::Comercial, o.c.TxtDir, o.c.TxtPathDatos, comercial::DirectorioDatos(o.c), marcados,
      o.c.ChkSecuencializar};
  ExigeOrigenes(pedido);
  ExigeDatosEscribibles(pedido.dirDatos);
  Corrida run(corrida);
  run.Anuncia(pedido);
  // Only after the request is announced does the run connect; a failed connection ends through
  // TerminaSinConexion.
  if (!run.Conecta()) return run.TerminaSinConexion();
  return run.Corre([&] { comercial::CorreImportar(run.Ctx(), o.c); });
}

// --- importa KIND: the per-file window ---

constexpr const char* kClases[] = {"tablas",  "maestros",  "articulos",
                                   "precios", "imp-pagos", "imp-cobranzas"};
struct OpcionesImporta {
  std::string clase;
  std::string archivo;
  comercial::ControlesImporta c;
};

// The button of each kind, in the order of kClases.
using Boton = void (*)(Contexto&, const comercial::ControlesImporta&);
// One button per kind, in the same order as kClases and Caja, so the index found in EjecutaImporta
// picks both the button and its text box.
constexpr Boton kBotones[] = {comercial::CmdTablas_Click,    comercial::CmdMaestros_Click,
                              comercial::CmdArticulos_Click, comercial::CmdPrecios_Click,
                              comercial::CmdImpPagos_Click,  comercial::ImpCobranzas_Click};

// The text box a kind reads.
std::string& Caja(comercial::ControlesImporta& c, size_t clase) {
  // Pointers into c, so the returned reference writes straight into the controls.
  std::string* cajas[] = {&c.TxtTablas,  &c.TxtMaestros, &c.TxtArticulos,
                          &c.txtPrecios, &c.TxtImpPagos, &c.TxtImpCobranzas};
  return *cajas[clase];
}

void ConfiguraImporta(CLI::App& app, OpcionesImporta& o) {
  std::string ayuda = "Qué importar: ";
  // A default-constructed ControlesImporta supplies each kind's default file for the help text.
  comercial::ControlesImporta defecto;
  for (size_t i = 0; i < std::size(kClases); ++i) {
    ayuda += std::string(i ? ", " : "") + kClases[i] + " (" + Caja(defecto, i) + ")";
  }
  app.add_option("CLASE", o.clase, ayuda)->required()->type_name("CLASE");
  app.add_option("--archivo", o.archivo,
                 "Archivo de origen (por defecto, el de la ventana para esa clase)")
      ->type_name("RUTA");
  OpcionTexto(app, "--titulo-clientes", o.c.TxtTituloCliente, "Cuenta título de clientes");
  OpcionTexto(app, "--titulo-proveedores", o.c.TxtTituloProveedor, "Cuenta título de proveedores");
}

int EjecutaImporta(const OpcionesCorrida& corrida, OpcionesImporta o) {
  // The kind must match one name exactly, case included.
  auto it = std::find(std::begin(kClases), std::end(kClases), o.clase);
  if (it == std::end(kClases)) {
    throw ErrorUso("importa: clase desconocida '" + o.clase +
                   "' (válidas: tablas, maestros, articulos, precios, imp-pagos, imp-cobranzas)");
  }
  size_t clase = static_cast<size_t>(it - std::begin(kClases));
  // --archivo replaces only the text box of the chosen kind.
  if (!o.archivo.empty()) Caja(o.c, clase) = o.archivo;
  Corrida run(corrida);
  if (!run.Conecta()) return run.TerminaSinConexion();
  std::cout << comercial::ConexionActiva(run.Ctx().db) << std::endl;
  // The button runs directly, without Corre, and the run then ends through Termina.
  kBotones[clase](run.Ctx(), o.c);
  return run.Termina();
}

// --- precios, mascaras ---

int EjecutaPrecios(const OpcionesCorrida& corrida, const std::string& lista) {
  // The list path is the --lista value, or the default set when the command was registered.
  Corrida run(corrida);
  if (!run.Conecta()) return run.TerminaSinConexion();
  return run.Corre([&] { comercial::ImportaPrecios(run.Ctx(), lista); });
}

int EjecutaMascaras(const OpcionesCorrida& corrida, const comercial::ControlesImportar& c) {
  // The directory is checked before connecting, so a missing one ends with kUso.
  std::string dir = DirectorioExistente(c);
  Corrida run(corrida);
  if (!run.Conecta()) return run.TerminaSinConexion();
  // The mask grid loaded from the data directory is printed on standard output.
  ImprimeGrillaMascaras(std::cout, comercial::CargaMascaras(run.Ctx(), dir));
  return run.Termina();
}

}  // namespace

void AgregaOrdenesComercial(std::vector<Orden>& ordenes) {
  // Each command gets its own options object, shared by its configure and execute lambdas, so
  // values parsed by CLI11 reach the execution.
  auto imp = std::make_shared<OpcionesImportar>();
  ordenes.push_back({"importar", "Asistente comercial: convierte los datos de ORBA LINE D.O.S.",
                     [imp](CLI::App& app) { ConfiguraImportar(app, *imp); },
                     [imp](const OpcionesCorrida& c) { return EjecutaImportar(c, *imp); }});
  auto una = std::make_shared<OpcionesImporta>();
  ordenes.push_back({"importa", "Importa un archivo comercial por vez (ventana por archivo)",
                     [una](CLI::App& app) { ConfiguraImporta(app, *una); },
                     [una](const OpcionesCorrida& c) { return EjecutaImporta(c, *una); }});
  // Starts at the default list, so omitting --lista imports from it.
  auto lista = std::make_shared<std::string>(comercial::kListaPreciosDefecto);
  ordenes.push_back({"precios", "Importa una lista de precios desde un archivo de texto",
                     [lista](CLI::App& app) {
                       app.add_option("--lista", *lista,
                                      "Archivo de la lista (por defecto: e:\\lista.txt)")
                           ->type_name("RUTA");
                     },
                     [lista](const OpcionesCorrida& c) { return EjecutaPrecios(c, *lista); }});
  auto masc = std::make_shared<comercial::ControlesImportar>();
  ordenes.push_back({"mascaras", "Crea MASCARAS.DAT si falta y muestra la grilla de máscaras",
                     [masc](CLI::App& app) { ConfiguraDirectorios(app, *masc); },
                     [masc](const OpcionesCorrida& c) { return EjecutaMascaras(c, *masc); }});
}

}  // namespace orba::cli
