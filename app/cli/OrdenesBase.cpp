// crear-base (the target schema in the embedded database) and volcar (one Btrieve file to a
// sequential file, without the Btrieve engine).
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/cli/Corrida.h"
#include "app/cli/Ordenes.h"
#include "app/cli/Pantalla.h"
#include "db/DB_Dll.h"
#include "legacy/btrieve/Volcado.h"
#include "util/Entorno.h"

namespace orba::cli {

namespace {

int CreaBase(const OpcionesCorrida& o) {
  // Server options are refused before anything is touched.
  if (o.UsaServidor()) {
    throw ErrorUso(
        "crear-base trabaja sobre la base embebida (--base ARCHIVO), no sobre un "
        "servidor");
  }
  std::string archivo = o.BaseEmbebida();
  std::error_code ec;
  // Existence is checked beforehand only to choose "completada" or "creada"; an error while
  // checking counts as not existing.
  bool existia = std::filesystem::exists(archivo, ec);
  if (auto error = DB_Dll::CreaBase(archivo, Entorno::Usuario())) {
    std::cerr << "orbamig: no se pudo crear la base " << archivo << ": "
              << MotivoEnPantalla(error->descripcion) << '\n';
    // A failure to create the database ends with the connection status, not the usage status.
    return kSinConexion;
  }
  std::cout << (existia ? "Base completada: " : "Base creada: ") << archivo << '\n';
  return kCompleto;
}

// The two paths come from the positionals, and orden starts at "clave" unless --orden is given.
struct OpcionesVolcar {
  std::string btr;
  std::string sec;
  std::string orden = "clave";
};

int Volcar(const OpcionesCorrida& o, const OpcionesVolcar& v) {
  using legacy::btrieve::Orden;
  // Both checks happen before Corrida is built, so a bad order or a missing file ends with kUso
  // and no run starts.
  if (v.orden != "clave" && v.orden != "fisico") {
    throw ErrorUso("volcar --orden: valor desconocido '" + v.orden + "' (use clave o fisico)");
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(v.btr, ec)) {
    throw ErrorUso("volcar: no existe el archivo '" + v.btr + "'");
  }
  Corrida run(o);
  return run.Corre([&] {
    Informe& informe = run.Reporte();
    informe.Comienza("Volcar", v.btr);
    auto r = legacy::btrieve::Volcar(
        v.btr, v.sec, v.orden == "fisico" ? Orden::Fisico : Orden::Clave0, &run.Progreso_());
    run.Progreso_().Termina();
    // The same count is reported as read and as written; a failed dump adds one rejection, with a
    // generic reason when the dump gave none.
    informe.Leido(r.registros);
    informe.Escrito(r.registros);
    if (!r.ok) informe.Rechazado(r.mensaje.empty() ? "no se pudo volcar el archivo" : r.mensaje);
    // The dump's message is printed whether or not the dump succeeded.
    if (!r.mensaje.empty()) std::cout << r.mensaje << '\n';
    informe.Termina();
  });
}

}  // namespace

void AgregaOrdenesBase(std::vector<Orden>& ordenes) {
  // crear-base adds no options of its own.
  ordenes.push_back(
      {"crear-base", "Crea o completa el esquema de la base embebida", [](CLI::App&) {}, CreaBase});
  // The two lambdas share this object, so the values CLI11 parses into are the ones Volcar reads;
  // the copies stored in the registry keep it alive.
  auto v = std::make_shared<OpcionesVolcar>();
  ordenes.push_back(
      {"volcar", "Vuelca un archivo Btrieve a un archivo secuencial (.SEC) como BUTIL -SAVE",
       [v](CLI::App& app) {
         app.add_option("ARCHIVO.BTR", v->btr, "Archivo Btrieve de origen")->required();
         app.add_option("ARCHIVO.SEC", v->sec, "Archivo secuencial a escribir")->required();
         app.add_option("--orden", v->orden,
                        "Orden de los registros: clave (clave 0, como BUTIL) o fisico "
                        "(por defecto: clave)")
             ->type_name("ORDEN");
       },
       [v](const OpcionesCorrida& o) { return Volcar(o, *v); }});
}

}  // namespace orba::cli
