// The server path: payroll run lines and articles written through the SQLite ODBC driver
// (libsqliteodbc, registered in tests/db_odbc/odbcinst.ini), row by row and in batches
// (parameter arrays, multi-row INSERTs), without and with a simulated network delay on each
// round trip. Counters: round trips per 1,000 rows (goal: at most 10), wall seconds, rows.
// Arguments: the way (0 row by row, 1 arrays, 2 multi-row INSERTs) and the delay in hundredths
// of a millisecond (50 = 0.5 ms).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench/Medicion.h"
#include "commercial/Articulos.h"
#include "corrida/Contexto.h"
#include "db/DB_Dll.h"
#include "db/odbc/ApiOdbc.h"
#include "db/odbc/ConexionOdbc.h"
#include "payroll/Convertidores.h"
#include "util/Utilidades.h"

namespace fs = std::filesystem;
using namespace orba;
using odbc::ModoLote;

namespace {

constexpr ModoLote kModos[] = {ModoLote::Ninguno, ModoLote::Arreglos, ModoLote::Valores};

struct Servidor : bench::Ambiente {
  fs::path dir;

  explicit Servidor(const std::string& nombre)
      : dir(fs::temp_directory_path() / ("orbamig_bench_servidor_" + nombre)) {
    // the project's driver list, unless the caller points elsewhere
    setenv("ODBCSYSINI", ORBAMIG_BINARY_DIR "/../tests/db_odbc", 0);
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~Servidor() {
    db.Cierra();
    odbc::Api().Latencia(0);
    fs::remove_all(dir);
  }
  // A new database, reached through the driver, sending rows the given way.
  void Abre(ModoLote modo) {
    db.Cierra();
    fs::path base = dir / "servidor.db";
    fs::remove(base);
    if (auto e = DB_Dll::CreaBase(base.string(), "bench")) throw std::runtime_error(e->descripcion);
    ErrorDB error;
    auto con =
        odbc::ConexionOdbc::Abre("DRIVER={SQLite3 orbamig};Database=" + base.string() + ";", error);
    if (!con) throw std::runtime_error("ODBC: " + error.descripcion);
    con->Modo(modo);
    db.gCnn = con;
    db.gOpenFlag = true;
    db.gEsAdmin = true;
    db.gUsuario = "bench";
  }
  // Runs `convierte` on a new database with the delay; its round trips and seconds.
  void Mide(benchmark::State& state, const std::function<void()>& convierte, int filas) {
    Abre(kModos[state.range(0)]);
    odbc::ApiOdbc& api = odbc::Api();
    api.Latencia(static_cast<double>(state.range(1)) / 100.0);
    uint64_t antes = api.IdasYVueltas(), leidas = api.Lecturas();
    bench::Tiempo t = bench::Mide(convierte);
    uint64_t viajes = api.IdasYVueltas() - antes;
    leidas = api.Lecturas() - leidas;
    api.Latencia(0);
    state.SetIterationTime(t.pared);
    state.counters["viajes_por_mil"] = 1000.0 * static_cast<double>(viajes) / filas;
    state.counters["lecturas_por_mil"] = 1000.0 * static_cast<double>(leidas) / filas;
    state.counters["pared_s"] = t.pared;
    state.counters["cpu_s"] = t.cpu;
    state.counters["filas"] = filas;
    ResumenConvertidor r = informe.Totales();
    state.counters["escritos"] = static_cast<double>(r.escritos);
    state.counters["no_escritos"] = static_cast<double>(r.rechazados + r.omitidos);
  }
};

// A record of a file of `largo`-byte slots (its length, a comma, the body, CR LF).
std::string EnRanura(std::string cuerpo, size_t largo) {
  cuerpo.resize(largo - 3 - std::to_string(largo).size(), ' ');
  return std::to_string(cuerpo.size()) + "," + cuerpo + "\r\n";
}

void LineasDeLiquidacion(benchmark::State& state) {
  const int n = 20000;
  Servidor s("liquidaciones");
  {
    std::ofstream f(s.dir / "SUEALIQ.SEC", std::ios::binary);
    for (int i = 0; i < n; ++i) {
      int legajo = 1 + i / 16, concepto = 101 + i % 16;  // 16 concepts per employee
      f << EnRanura(bench::Cuerpo({{1, "2"},
                                   {5, "  7"},
                                   {8, std::to_string(legajo)},
                                   {16, "3"},
                                   {18, std::to_string(concepto)},
                                   {25, "     2"},
                                   {31, "     87.50"},
                                   {41, "    175.00"}},
                                  60),
                    69);
    }
  }
  for (auto _ : state) {
    sueldos::Corrida corrida{s.ctx, Utilidades::NormalizaPath(s.dir.string()), {}};
    s.Mide(
        state, [&] { sueldos::ImportaLiquidaciones(corrida); }, n);
  }
}

void Articulos(benchmark::State& state) {
  const int n = 10000;
  Servidor s("articulos");
  {
    std::ofstream f(s.dir / "AR_ARTIC.SEC", std::ios::binary);
    for (int i = 0; i < n; ++i) {
      f << "511,"
        << bench::Cuerpo({{5, fmt::format("A{:07d}", i)},
                          {25, fmt::format("Producto {}", i)},
                          {90, "  3"},
                          {95, "  4"},
                          {112, "0"},
                          {113, "0"},
                          {120, " UN"},
                          {142, "    12"},
                          {148, "      3.10"},
                          {170, "      6.20"},
                          {182, "         7"},
                          {194, "         8"},
                          {206, "         9"},
                          {218, "       2.0"}},
                         511)
        << "\r\n";
    }
  }
  for (auto _ : state) {
    s.Mide(
        state, [&] { comercial::ImportaArticulos(s.ctx, s.dir, "21101", {}); }, n);
  }
}

void Casos(benchmark::internal::Benchmark* b) {
  for (int latencia : {0, 50})
    for (int modo : {0, 1, 2}) b->Args({modo, latencia});
}

}  // namespace

BENCHMARK(LineasDeLiquidacion)
    ->Apply(Casos)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(Articulos)->Apply(Casos)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
