// secuencializar: only write and run the dump batch of the legacy Btrieve files.
#include <iostream>
#include <memory>

#include "app/cli/Corrida.h"
#include "app/cli/Ordenes.h"
#include "app/cli/Pantalla.h"
#include "app/cli/Volcado.h"
#include "commercial/Importar.h"
#include "legacy/Secuencializar.h"
#include "payroll/CambioVersion.h"
#include "platform/Terminal.h"

namespace orba::cli {

namespace {

// `app` is set by `Configura` so that `Parametros` can tell a typed --dir/--datos from an omitted
// one. It must be set before `Ejecuta` runs.
struct OpcionesSecuencializar {
  std::string dir;
  std::string datos;
  bool pausar = false;
  bool nt = false;
  bool sueldos = false;
  std::string grupos;
  CLI::App* app = nullptr;
};

void Configura(CLI::App& app, OpcionesSecuencializar& o) {
  o.app = &app;
  app.add_option("--dir", o.dir,
                 "Directorio del sistema (por defecto: C:\\ORBA; con --sueldos C:\\DAROROVU)")
      ->type_name("DIR");
  app.add_option("--datos", o.datos,
                 "Directorio de los datos (por defecto: DATOS; con --sueldos vacío)")
      ->type_name("SUB");
  app.add_flag("--pausar", o.pausar, "Pausa después de cada archivo (apagado)");
  app.add_flag("--nt", o.nt, "Volcado sobre NT (apagado)");
  app.add_flag("--sueldos", o.sueldos,
               "Vuelca los archivos de sueldos en lugar de los comerciales");
  app.add_option("--grupos", o.grupos,
                 "Grupos cuyos archivos se vuelcan, como en importar (o en cambio-version con "
                 "--sueldos), o todo")
      ->type_name("LISTA");
}

// The wizard's settings with its defaults, and its data directory.
legacy::ParametrosVolcado Parametros(const OpcionesSecuencializar& o, std::string& datos) {
  legacy::ParametrosVolcado p;
  // `count` says whether the option was typed. An omitted option keeps the wizard's own default
  // rather than the empty text in `o`.
  bool dir = o.app->count("--dir") > 0;
  bool sub = o.app->count("--datos") > 0;
  std::vector<bool> marcados;
  if (o.sueldos) {
    sueldos::ControlesCambioVersion c;
    // In the payroll branch, `datos` is taken as it stands; when omitted it is empty, which
    // matches that wizard's default.
    c.directorio = dir ? o.dir : c.directorio;
    c.datos = o.datos;
    datos = sueldos::DirectorioDatos(c);
    p.asistente = legacy::AsistenteVolcado::Sueldos;
    p.directorioSistema = c.directorio;
    p.directorioDatos = c.datos;
    // Every group is accepted here, whether or not the payroll converter can convert it.
    marcados = LeeGrupos(o.grupos, kGruposSueldos, [](int) { return true; });
  } else {
    comercial::ControlesImportar c;
    c.TxtDir = dir ? o.dir : c.TxtDir;
    // The commercial defaults come from `ControlesImportar`, which the help text gives as C:\ORBA
    // and DATOS.
    c.TxtPathDatos = sub ? o.datos : c.TxtPathDatos;
    datos = comercial::DirectorioDatos(c);
    p.directorioSistema = c.TxtDir;
    p.directorioDatos = c.TxtPathDatos;
    marcados = LeeGrupos(o.grupos, kGruposComercial, [](int) { return true; });
  }
  // Copies the ticks into `p.tablas` by box index.
  for (size_t i = 0; i < marcados.size(); ++i) p.tablas[i] = marcados[i];
  p.nt = o.nt;
  p.pausar = o.pausar;
  return p;
}

int Ejecuta(const OpcionesCorrida& corrida, const OpcionesSecuencializar& o) {
  std::string datos;
  legacy::ParametrosVolcado p = Parametros(o, datos);
  ExigeDirectorio(datos, "directorio de datos");
  Corrida run(corrida);
  // The pause prompt is installed only when input is a terminal: it writes the text to stderr and
  // waits for a line. Otherwise `p.pausa` keeps whatever `ParametrosVolcado` starts with.
  if (plataforma::EsTerminal(plataforma::Flujo::Entrada)) {
    p.pausa = [](std::string_view texto) {
      std::cerr << texto << std::flush;
      std::string linea;
      std::getline(std::cin, linea);
    };
  }
  return run.Corre([&] {
    legacy::ResultadoSecuencializar r =
        legacy::Secuencializar(p, run.Operador_(), run.Progreso_(), &run.Reporte());
    // A batch that never started is recorded as a rejected entry naming the batch path.
    if (!r.iniciado) run.Reporte().Rechazado("no se pudo ejecutar el lote " + r.rutaLote);
    // Every file the dump could not produce (named among the notices) fails the run.
    const ResumenConvertidor t = run.Reporte().Totales();
    // Raises the exit status to at least `kConRechazos`, whatever the converters reported.
    if (t.omitidos > 0 || t.rechazados > 0 || !r.avisos.empty()) run.EstadoMinimo(kConRechazos);
  });
}

}  // namespace

// Both wizards run the dump batch before their converters.
bool VolcadoDisponible(Asistente) { return true; }

// `VolcadoDisponible` returns true for every wizard, so this returns at once.
void ExigeVolcado(Asistente asistente, std::string_view que) {
  if (VolcadoDisponible(asistente)) return;
  throw ErrorUso(std::string(que) +
                 ": el asistente todavía no ejecuta el lote de volcado; use antes 'orbamig "
                 "secuencializar' (o 'orbamig volcar' para un archivo suelto)");
}

// Shared options link `configura`'s binding to `ejecuta`'s values.
void AgregaOrdenesVolcado(std::vector<Orden>& ordenes) {
  auto o = std::make_shared<OpcionesSecuencializar>();
  ordenes.push_back({"secuencializar",
                     "Sólo escribe y ejecuta el lote de volcado de Btrieve (Tmp.bat)",
                     [o](CLI::App& app) { Configura(app, *o); },
                     [o](const OpcionesCorrida& c) { return Ejecuta(c, *o); }});
}

}  // namespace orba::cli
