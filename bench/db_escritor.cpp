// The keyed writer (select by key, update or insert, bound values, write groups) writing 100k
// new rows into the embedded database, beside raw prepared inserts of the same rows in one
// transaction. BM_Proporcion times both in the same iteration and reports writer / raw.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>

#include "db/DB_Dll.h"
#include "db/EscritorPorClave.h"

namespace {

// Row count shared by both writers and by the items-processed counter.
constexpr int kFilas = 100000;

struct Fila {
  std::string codigo, descripcion, cuenta;
  double importe;
};

// The rows are built once, on the first call, inside a static initializer and reused by every
// later call, so both sides write identical data.
const std::vector<Fila>& Filas() {
  static const std::vector<Fila> filas = [] {
    std::vector<Fila> v;
    v.reserve(kFilas);
    for (int i = 0; i < kFilas; ++i)
      v.push_back({fmt::format("{:>8}", i), fmt::format("Bien de uso numero {}", i),
                   fmt::format("1.1.{:04}", i % 1000), i * 1.25});
    return v;
  }();
  return filas;
}

// A fresh file with the whole schema; the table written has a unique key.
std::filesystem::path BaseNueva(const char* nombre) {
  // Any existing file is deleted so `CreaBase` starts from nothing. A nonzero return from
  // `CreaBase` ends the process.
  auto ruta = std::filesystem::temp_directory_path() / fmt::format("orbamig-bench-{}.db", nombre);
  std::filesystem::remove(ruta);
  if (orba::DB_Dll::CreaBase(ruta.string(), "bench")) std::abort();
  return ruta;
}

// Only the writing is timed, not opening the connection. The inner braces make `escritor` and
// `lote` leave scope before the clock is read, so whatever their destructors do is counted.
double ConEscritor(const std::filesystem::path& ruta) {
  orba::DB_Dll db;
  orba::OperadorFijo operador(orba::kIgnorar, false);
  db.AsignaOperador(&operador);
  db.OpenServerADODB(false, 3, orba::DB_Dll::CadenaSQLite(ruta.string()), false);
  auto t0 = std::chrono::steady_clock::now();
  {
    orba::EscritorPorClave escritor(db, "V_TA_CAJAS", {"Codigo"}, {"Descripcion", "Cuenta"});
    orba::DB_Dll::Lote lote(db);
    for (const Fila& f : Filas()) {
      orba::Valor clave[] = {orba::Valor(f.codigo)};
      // One optional value per non-key column, in the order given to the writer: `Descripcion`,
      // then `Cuenta`.
      std::optional<orba::Valor> valores[] = {orba::Valor(f.descripcion), orba::Valor(f.cuenta)};
      // A nonzero return from `Escribe` ends the process.
      if (escritor.Escribe(clave, valores)) std::abort();
    }
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Writes all rows in one transaction with one prepared statement that is reset after each step.
// `SQLITE_TRANSIENT` makes SQLite copy each bound string. The timing includes `BEGIN` and `COMMIT`
// but not opening or closing the handle.
double Crudo(const std::filesystem::path& ruta) {
  sqlite3* h = nullptr;
  sqlite3_open(ruta.string().c_str(), &h);
  auto t0 = std::chrono::steady_clock::now();
  sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(h, "INSERT INTO V_TA_CAJAS (Codigo, Descripcion, Cuenta) VALUES (?,?,?)", -1,
                     &s, nullptr);
  for (const Fila& f : Filas()) {
    sqlite3_bind_text(s, 1, f.codigo.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, f.descripcion.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 3, f.cuenta.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(s) != SQLITE_DONE) std::abort();
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
  double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  sqlite3_close(h);
  return t;
}

void BM_EscritorPorClave(benchmark::State& state) {
  for (auto _ : state) {
    // Timing is paused so creating the new database file is not counted.
    state.PauseTiming();
    auto ruta = BaseNueva("escritor");
    state.ResumeTiming();
    state.SetIterationTime(ConEscritor(ruta));
  }
  state.SetItemsProcessed(state.iterations() * kFilas);
}

void BM_InsercionCruda(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto ruta = BaseNueva("crudo");
    state.ResumeTiming();
    state.SetIterationTime(Crudo(ruta));
  }
  state.SetItemsProcessed(state.iterations() * kFilas);
}

// Runs both sides in each iteration and keeps running totals of their seconds. The ratio is taken
// of the totals, e.g. 3.0 s for the writer against 1.5 s raw gives 2.
void BM_Proporcion(benchmark::State& state) {
  double escritor = 0, crudo = 0;
  for (auto _ : state) {
    escritor += ConEscritor(BaseNueva("escritor"));
    crudo += Crudo(BaseNueva("crudo"));
    state.SetIterationTime(escritor + crudo);
  }
  state.counters["proporcion"] = escritor / crudo;
}

}  // namespace

BENCHMARK(BM_EscritorPorClave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InsercionCruda)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Proporcion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
