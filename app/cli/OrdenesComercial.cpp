// importar (the commercial wizard), importa (the per-file window), precios, mascaras.
#include <memory>

#include "app/cli/AntesDeCorrer.h"
#include "app/cli/Corrida.h"
#include "app/cli/Ordenes.h"
#include "app/cli/Pantalla.h"
#include "app/cli/Volcado.h"
#include "commercial/Importar.h"

namespace orba::cli {

namespace {

constexpr const auto& kGrupos = kGruposComercial;

struct OpcionesImportar {
  comercial::ControlesImportar c;
  std::string grupos;
};

void OpcionTexto(CLI::App& app, const char* nombre, std::string& destino, const char* ayuda) {
  std::string defecto = destino.empty() ? "vacío" : "por defecto: " + destino;
  app.add_option(nombre, destino, std::string(ayuda) + " (" + defecto + ")")->type_name("TEXTO");
}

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
  std::string dir = comercial::DirectorioDatos(c);
  ExigeDirectorio(dir, "directorio de datos");
  return dir;
}

int EjecutaImportar(const OpcionesCorrida& corrida, OpcionesImportar o) {
  std::vector<bool> marcados = LeeGrupos(o.grupos, kGrupos, comercial::GrupoDisponible);
  ExigeDisponibles(marcados, kGrupos, comercial::GrupoDisponible, "importar");
  for (size_t i = 0; i < o.c.ChkTablas.size(); ++i) o.c.ChkTablas[i] = marcados[i];
  if (o.c.ChkSecuencializar) ExigeVolcado(Asistente::Comercial, "importar --secuencializar");
  Pedido pedido{
      Asistente::Comercial, o.c.TxtDir, o.c.TxtPathDatos, comercial::DirectorioDatos(o.c), marcados,
      o.c.ChkSecuencializar};
  ExigeOrigenes(pedido);
  ExigeDatosEscribibles(pedido.dirDatos);
  Corrida run(corrida);
  run.Anuncia(pedido);
  if (!run.Conecta()) return run.TerminaSinConexion();
  return run.Corre([&] { comercial::CorreImportar(run.Ctx(), o.c); });
}

// --- importa KIND: the per-file window ---

constexpr const char* kClases[] = {"tablas",  "maestros",  "articulos",
                                   "precios", "imp-pagos", "imp-cobranzas"};
constexpr const char* kArchivos[] = {"g:\\AR_TABLA.SEC", "g:\\AR_MAES.SEC",  "g:\\AR_ARTIC.SEC",
                                     "g:\\AR_PRECI.SEC", "g:\\AR_PRMOV.SEC", "g:\\AR_FCMOV.SEC"};

struct OpcionesImporta {
  std::string clase;
  std::string archivo;
  std::string tituloClientes = "11201";
  std::string tituloProveedores = "21101";
};

void ConfiguraImporta(CLI::App& app, OpcionesImporta& o) {
  std::string ayuda = "Qué importar: ";
  for (size_t i = 0; i < std::size(kClases); ++i) {
    ayuda += std::string(i ? ", " : "") + kClases[i] + " (" + kArchivos[i] + ")";
  }
  app.add_option("CLASE", o.clase, ayuda)->required()->type_name("CLASE");
  app.add_option("--archivo", o.archivo,
                 "Archivo de origen (por defecto, el de la ventana para esa clase)")
      ->type_name("RUTA");
  OpcionTexto(app, "--titulo-clientes", o.tituloClientes, "Cuenta título de clientes");
  OpcionTexto(app, "--titulo-proveedores", o.tituloProveedores, "Cuenta título de proveedores");
}

int EjecutaImporta(const OpcionesCorrida&, const OpcionesImporta& o) {
  auto it = std::find(std::begin(kClases), std::end(kClases), o.clase);
  if (it == std::end(kClases)) {
    throw ErrorUso("importa: clase desconocida '" + o.clase +
                   "' (válidas: tablas, maestros, articulos, precios, imp-pagos, imp-cobranzas)");
  }
  throw ErrorUso("importa " + o.clase +
                 ": todavía no está disponible la importación por archivo (FrmImporta)");
}

// --- precios, mascaras ---

int EjecutaPrecios(const OpcionesCorrida& corrida, const std::string& lista) {
  Corrida run(corrida);
  if (!run.Conecta()) return run.TerminaSinConexion();
  return run.Corre([&] { comercial::ImportaPrecios(run.Ctx(), lista); });
}

int EjecutaMascaras(const OpcionesCorrida&, const comercial::ControlesImportar& c) {
  DirectorioExistente(c);
  throw ErrorUso("mascaras: todavía no está disponible la grilla de máscaras (MASCARAS.DAT)");
}

}  // namespace

void AgregaOrdenesComercial(std::vector<Orden>& ordenes) {
  auto imp = std::make_shared<OpcionesImportar>();
  ordenes.push_back({"importar", "Asistente comercial: convierte los datos de ORBA LINE D.O.S.",
                     [imp](CLI::App& app) { ConfiguraImportar(app, *imp); },
                     [imp](const OpcionesCorrida& c) { return EjecutaImportar(c, *imp); }});
  auto una = std::make_shared<OpcionesImporta>();
  ordenes.push_back({"importa", "Importa un archivo comercial por vez (ventana por archivo)",
                     [una](CLI::App& app) { ConfiguraImporta(app, *una); },
                     [una](const OpcionesCorrida& c) { return EjecutaImporta(c, *una); }});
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
