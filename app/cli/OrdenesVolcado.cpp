// secuencializar: only write and run the dump batch of the legacy Btrieve files.
#include <memory>

#include "app/cli/Ordenes.h"
#include "app/cli/Volcado.h"
#include "commercial/Importar.h"
#include "payroll/CambioVersion.h"

namespace orba::cli {

namespace {

struct OpcionesSecuencializar {
  std::string dir;
  std::string datos;
  bool datosDados = false;
  bool pausar = false;
  bool nt = false;
  bool sueldos = false;
  std::string grupos;
};

void Configura(CLI::App& app, OpcionesSecuencializar& o) {
  app.add_option("--dir", o.dir,
                 "Directorio del sistema (por defecto: C:\\ORBA; con --sueldos C:\\DAROROVU)")
      ->type_name("DIR");
  app.add_option("--datos", o.datos,
                 "Directorio de los datos (por defecto: DATOS; con --sueldos vacío)")
      ->type_name("SUB");
  app.add_flag("--pausar", o.pausar, "Pausa el volcado (apagado)");
  app.add_flag("--nt", o.nt, "Volcado sobre NT (apagado)");
  app.add_flag("--sueldos", o.sueldos,
               "Vuelca los archivos de sueldos en lugar de los comerciales");
  app.add_option("--grupos", o.grupos,
                 "Grupos cuyos archivos se vuelcan (como en importar o "
                 "cambio-version)")
      ->type_name("LISTA");
}

std::string DirectorioDatos(const OpcionesSecuencializar& o, const CLI::App& app) {
  if (o.sueldos) {
    sueldos::ControlesCambioVersion c;
    if (app.count("--dir")) c.directorio = o.dir;
    c.datos = o.datos;
    return sueldos::DirectorioDatos(c);
  }
  comercial::ControlesImportar c;
  if (app.count("--dir")) c.TxtDir = o.dir;
  if (app.count("--datos")) c.TxtPathDatos = o.datos;
  return comercial::DirectorioDatos(c);
}

}  // namespace

bool VolcadoDisponible() { return false; }

void ExigeVolcado(std::string_view que) {
  if (VolcadoDisponible()) return;
  throw ErrorUso(std::string(que) +
                 ": todavía no está disponible el volcado de archivos Btrieve (Secuencializar); "
                 "para un archivo suelto use 'orbamig volcar ARCHIVO.BTR ARCHIVO.SEC'");
}

void AgregaOrdenesVolcado(std::vector<Orden>& ordenes) {
  auto o = std::make_shared<OpcionesSecuencializar>();
  auto app = std::make_shared<CLI::App*>(nullptr);
  ordenes.push_back({"secuencializar", "Sólo escribe y ejecuta el lote de volcado de Btrieve",
                     [o, app](CLI::App& a) {
                       *app = &a;
                       Configura(a, *o);
                     },
                     [o, app](const OpcionesCorrida&) {
                       ExigeVolcado("secuencializar");
                       ExigeDirectorio(DirectorioDatos(*o, **app), "directorio de datos");
                       return 0;
                     }});
}

}  // namespace orba::cli
