// cambio-version: the payroll wizard FrmCambioVersion.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <memory>

#include "app/cli/AntesDeCorrer.h"
#include "app/cli/Corrida.h"
#include "app/cli/Ordenes.h"
#include "app/cli/Pantalla.h"
#include "app/cli/Volcado.h"
#include "payroll/CambioVersion.h"

namespace orba::cli {

namespace {

// The --grupos names of the payroll wizard's boxes; index `i` is box `i`.
constexpr const auto& kGrupos = kGruposSueldos;

// Defaults: the C:\DAROROVU system directory, an empty data subdirectory, and every flag off.
struct OpcionesCambioVersion {
  std::string dir = "C:\\DAROROVU";
  std::string datos;
  bool secuencializar = false;
  bool pausar = false;
  bool nt = false;
  std::string grupos;
};

void Configura(CLI::App& app, OpcionesCambioVersion& o) {
  app.add_option("--dir", o.dir, "Directorio del sistema (por defecto: C:\\DAROROVU)")
      ->type_name("DIR");
  app.add_option("--datos", o.datos, "Directorio de los datos dentro del sistema (vacío)")
      ->type_name("SUB");
  app.add_flag("--secuencializar", o.secuencializar,
               "Vuelca primero los archivos Btrieve a .SEC (apagado)");
  app.add_flag("--pausar", o.pausar, "Pausa el volcado (apagado)");
  app.add_flag("--nt", o.nt, "Volcado sobre NT (apagado)");
  app.add_option("--grupos", o.grupos,
                 "Grupos a convertir, separados por comas: tablas, conceptos, sindicatos, "
                 "legajos, familiares, empresas, liquidaciones, conceptos-fijos, o todo "
                 "(ninguno si se omite); disponibles: los que esta versión convierte")
      ->type_name("LISTA");
}

// A word of a command line as the shell reads it back: bare when it is plain, else quoted.
std::string Cita(const std::string& texto) {
  // Text made only of the listed characters is returned bare. Anything else, including the empty
  // text (which becomes ''), is single-quoted, with each quote written as '\''; for example, it's
  // becomes 'it'\''s'.
  if (!texto.empty() &&
      texto.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                              "0123456789_./:@=,+-") == std::string::npos) {
    return texto;
  }
  std::string r = "'";
  for (char c : texto) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}

// The connection options of this run as they can be shown: a server's parameters that carry a
// password are never written out.
std::string Conexion(const OpcionesCorrida& corrida) {
  // The match ignores case: "@Password=x" or "PWD=x" both contain a marker, so the whole text is
  // replaced by a placeholder.
  auto conClave = [](const std::string& t) {
    std::string m = t;
    for (char& c : m) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return m.find("pass") != std::string::npos || m.find("pwd") != std::string::npos;
  };
  // Precedence: --parametros, then --conexion, then the embedded base.
  if (!corrida.parametros.empty()) {
    return " --parametros " +
           (conClave(corrida.parametros) ? "'<sus parámetros>'" : Cita(corrida.parametros));
  }
  if (!corrida.conexion.empty()) {
    return " --conexion " +
           (conClave(corrida.conexion) ? "'<su cadena de conexión>'" : Cita(corrida.conexion));
  }
  return " --base " + Cita(corrida.BaseEmbebida());
}

// The command that runs the given boxes over the same data directory and database.
std::string OrdenCompleta(const OpcionesCorrida& corrida, const OpcionesCambioVersion& o,
                          const sueldos::Casillas& casillas) {
  // The group names come out in the run order from `OrdenDeGrupos`, not in box order. --datos is
  // written only when it is non-empty. For example: orbamig --base x.db cambio-version --dir
  // C:\DAROROVU --grupos tablas,legajos.
  std::vector<std::string> grupos;
  for (int box : sueldos::OrdenDeGrupos(casillas)) grupos.emplace_back(kGrupos[box]);
  std::string datos = o.datos.empty() ? "" : " --datos " + Cita(o.datos);
  return fmt::format("orbamig{} cambio-version --dir {}{} --grupos {}", Conexion(corrida),
                     Cita(o.dir), datos, fmt::join(grupos, ","));
}

// `tablas` and `ordenCompleta` are not filled here; `Ejecuta` sets them.
sueldos::ControlesCambioVersion Controles(const OpcionesCambioVersion& o) {
  sueldos::ControlesCambioVersion c;
  c.directorio = o.dir;
  c.datos = o.datos;
  c.secuencializar = o.secuencializar;
  c.pausar = o.pausar;
  c.nt = o.nt;
  return c;
}

int Ejecuta(const OpcionesCorrida& corrida, const OpcionesCambioVersion& o) {
  sueldos::ControlesCambioVersion c = Controles(o);
  // Captures `corrida` and `o` by reference, so it is only valid while `Ejecuta`'s frame is live,
  // which covers `CorreCambioVersion`.
  c.ordenCompleta = [&](const sueldos::Casillas& casillas) {
    return OrdenCompleta(corrida, o, casillas);
  };
  // Box ticks come in box order. Groups this version does not convert are refused here with a
  // usage error.
  std::vector<bool> marcados = LeeGrupos(o.grupos, kGrupos, sueldos::GrupoDisponible);
  ExigeDisponibles(marcados, kGrupos, sueldos::GrupoDisponible, "cambio-version");
  // Copies the ticks into the wizard's boxes by index.
  for (size_t i = 0; i < c.tablas.size(); ++i) c.tablas[i] = marcados[i];
  if (c.secuencializar) ExigeVolcado(Asistente::Sueldos, "cambio-version --secuencializar");
  Pedido pedido{Asistente::Sueldos,          o.dir,    o.datos,
                sueldos::DirectorioDatos(c), marcados, c.secuencializar};
  // Every precondition check runs before `Corrida` is constructed and connected, so a usage error
  // never opens the database.
  ExigeOrigenes(pedido);
  ExigeDatosEscribibles(pedido.dirDatos);
  Corrida run(corrida);
  run.Anuncia(pedido);
  if (!run.Conecta()) return run.TerminaSinConexion();
  // The exit status is whatever `Corre` makes of the wizard's run.
  return run.Corre([&] { sueldos::CorreCambioVersion(run.Ctx(), c); });
}

}  // namespace

// One shared options object links the CLI binding in `configura` to the values read in `ejecuta`.
void AgregaOrdenesSueldos(std::vector<Orden>& ordenes) {
  auto o = std::make_shared<OpcionesCambioVersion>();
  ordenes.push_back({"cambio-version",
                     "Asistente de sueldos: convierte los datos de LEG-NOM D.O.S.",
                     [o](CLI::App& app) { Configura(app, *o); },
                     [o](const OpcionesCorrida& c) { return Ejecuta(c, *o); }});
}

}  // namespace orba::cli
