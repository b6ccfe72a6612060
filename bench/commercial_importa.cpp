// The masters and article converters beside the raw insert of the same rows into the same
// embedded engine. Counters: seconds of each and their ratio (goal: at most 2).
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/Medicion.h"
#include "commercial/Articulos.h"
#include "commercial/Maestros.h"
#include "corrida/Contexto.h"
#include "db/Conexion.h"
#include "db/DB_Dll.h"

namespace fs = std::filesystem;
using namespace orba;

namespace {

// Holds everything one benchmark needs. `ctx` is declared last because it is built from references
// to `db`, `operador`, `progreso` and `informe`, and members are constructed in declaration order.
// The directory and `DATOS` subdirectory are temporary and are deleted again by the destructor.
struct Entorno {
  fs::path dir;
  DB_Dll db;
  OperadorFijo operador{kIgnorar, false};
  ProgresoNulo progreso;
  Informe informe;
  Contexto ctx{db, operador, progreso, informe};

  explicit Entorno(const std::string& nombre) {
    // Any leftover directory from an earlier run is removed first, so the converter reads only the
    // files this benchmark writes.
    dir = fs::temp_directory_path() / ("orbamig_bench_" + nombre);
    fs::remove_all(dir);
    fs::create_directories(dir / "DATOS");
    // Passes the address of a member, so the operator lives exactly as long as the connection that
    // uses it.
    db.AsignaOperador(&operador);
  }
  ~Entorno() { fs::remove_all(dir); }

  // Closes the current connection and deletes the target file before opening it. Each measurement
  // therefore starts on a new file rather than on rows from the previous side or iteration.
  void AbreBase(const std::string& archivo) {
    db.Cierra();
    fs::remove(dir / archivo);
    db.OpenLocalADODB("Provider=SQLite;Data Source=" + (dir / archivo).string(), "", "");
  }
};

using bench::Cuerpo;
using bench::Informa;
using bench::InsertaCrudo;
using bench::Mide;
using bench::Tiempo;

// Writes `n` client records once, outside the timed loop. Each iteration then times the masters
// converter into `conv.db` and the raw insert of matching rows into `crudo.db`, and reports both.
void Maestros(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Entorno e("maestros");
  {
    std::ofstream f(e.dir / "DATOS" / "AR_maes.sec", std::ios::binary);
    for (int i = 0; i < n; ++i) {
      // The pairs give the text placed in the body and the number it goes with; 713 is passed as
      // the body length. Client codes are zero padded to five digits, e.g. i = 42 gives "C00042".
      std::string c = Cuerpo({{1, fmt::format("C{:05d}", i)},
                              {7, fmt::format("Cliente {}", i)},
                              {47, "Calle 1"},
                              {77, "Rosario"},
                              {97, "2000"},
                              {101, " 1"},
                              {103, "4444"},
                              {133, "20123"},
                              {148, " 1"},
                              {152, "80"},
                              {158, "  1"},
                              {174, "   100"},
                              {195, "CL"},
                              {198, "Juan"},
                              {359, "Observaciones"}},
                             713);
      // The length prefix is taken from the body actually built, so it always agrees with the
      // bytes that follow it, even if `Cuerpo` changes.
      f << c.size() << "," << c << "\r\n";
    }
  }
  comercial::OpcionesMaestros o;
  // Only the clients option is set, so the raw side writes only the two tables for clients.
  o.clientes = true;
  for (auto _ : state) {
    e.AbreBase("conv.db");
    Tiempo conv = Mide([&] { comercial::ImportaMaestros(e.ctx, e.dir / "DATOS", o); });
    // The raw side gets its own new file, so its rows never collide with those the converter just
    // wrote.
    e.AbreBase("crudo.db");
    Tiempo crudo = Mide([&] {
      InsertaCrudo(e.db, "MA_CUENTAS",
                   {"Codigo", "dv", "descripcion", "titulo", "Libro_iva_compras",
                    "Libro_iva_ventas", "TipoVista", "CuentaPrincipal"},
                   n, [](int i) {
                     // Codes are "11201" followed by i + 1 padded to four digits, e.g. i = 0 gives
                     // "112010001". The same expression is used for the second table, so each
                     // account row has a matching additional row.
                     return std::vector<Valor>{fmt::format("11201{:04d}", i + 1),
                                               0,
                                               fmt::format("Cliente {}", i),
                                               false,
                                               false,
                                               true,
                                               "CL",
                                               ""};
                   });
      InsertaCrudo(e.db, "MA_CUENTASADIC",
                   {"Codigo",        "Contacto",           "CALLE",          "Localidad",
                    "CPOSTAL",       "Provincia",          "Telefono",       "NUMERO_DOCUMENTO",
                    "Iva",           "Documento_Tipo",     "Limite_Credito", "idcond_cpra_Vta",
                    "Observaciones", "IdVendedor",         "Clase",          "pais",
                    "RETIBR_NROINS", "RETIBR_IdRetencion", "IdMotivoCpra",   "IdMotivoVta",
                    "Calle_Fis"},
                   n, [](int i) {
                     return std::vector<Valor>{fmt::format("11201{:04d}", i + 1),
                                               "Juan",
                                               "Calle 1",
                                               "Rosario",
                                               "2000",
                                               "   1",
                                               "4444",
                                               "20123",
                                               Valor(),
                                               "  80",
                                               100.0,
                                               "   1",
                                               "Observaciones",
                                               Valor(),
                                               "1",
                                               "   1",
                                               "",
                                               Valor(),
                                               "   1",
                                               "   1",
                                               ""};
                   });
    });
    // Reports the converter time, the raw time and the row count on the benchmark's counters.
    Informa(state, conv, crudo, n);
  }
}

// Same shape as `Maestros`, but for 511-byte article records. The converter receives the data
// directory, the text "21101" and empty options.
void Articulos(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Entorno e("articulos");
  {
    std::ofstream f(e.dir / "DATOS" / "AR_ARTIC.SEC", std::ios::binary);
    for (int i = 0; i < n; ++i) {
      std::string c = Cuerpo({{5, fmt::format("ART{:06d}", i)},
                              {25, fmt::format("Articulo {}", i)},
                              {90, "  1"},
                              {95, "  2"},
                              {112, "0"},
                              {113, "0"},
                              {120, " KG"},
                              {142, "    37"},
                              {148, "      5.25"},
                              {170, "     10.50"},
                              {182, "        11"},
                              {194, "        12"},
                              {206, "        13"},
                              {218, "       1.5"}},
                             511);
      // The prefix is the literal "511" rather than the body size, so it matches only while
      // `Cuerpo` returns 511 bytes.
      f << "511," << c << "\r\n";
    }
  }
  for (auto _ : state) {
    e.AbreBase("conv.db");
    Tiempo conv = Mide([&] { comercial::ImportaArticulos(e.ctx, e.dir / "DATOS", "21101", {}); });
    e.AbreBase("crudo.db");
    Tiempo crudo = Mide([&] {
      InsertaCrudo(
          e.db, "v_ma_articulos",
          {"IdArticulo", "Descripcion", "IdTipo", "IdRubro", "Suspendido", "Exento", "IdUnidad",
           "CUENTAPROVEEDOR", "Costo", "Precio1", "Precio2", "Precio3", "Precio4", "Impuestos"},
          n, [](int i) {
            // The article code is right-aligned to width 25, e.g. i = 7 gives 16 spaces followed
            // by "ART000007".
            return std::vector<Valor>{fmt::format("{:>25}", fmt::format("ART{:06d}", i)),
                                      fmt::format("Articulo {}", i),
                                      "   1",
                                      "   2",
                                      0.0,
                                      0.0,
                                      "  KG",
                                      "211010037",
                                      5.25,
                                      10.5,
                                      11.0,
                                      12.0,
                                      13.0,
                                      1.5};
          });
    });
    Informa(state, conv, crudo, n);
  }
}

}  // namespace

// One iteration with manually reported time; `Arg` supplies `n` through `state.range(0)`.
BENCHMARK(Maestros)->Arg(50000)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(Articulos)->Arg(200000)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
