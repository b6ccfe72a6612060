// Speed of the built-in Btrieve dump on the sample files: reading and ordering in memory, and
// the whole dump to a .SEC file. Needs ../shared/btrieve-samples.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "legacy/btrieve/Lector.h"

namespace {
namespace fs = std::filesystem;
namespace bt = orba::legacy::btrieve;

// The sample files sit in shared/btrieve-samples beside the source directory given at build time.
fs::path Muestra(const char* nombre) {
  return fs::path(ORBAMIG_SOURCE_DIR) / ".." / "shared" / "btrieve-samples" / nombre;
}

std::vector<uint8_t> Carga(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  // A missing file gives an empty vector, which Lectura takes as no samples.
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Indexed by the benchmark argument; DenseRange(0, 2) runs each of the three files.
const char* const kArchivos[] = {"WCCACMS2.DAT", "VARIABLE.DAT", "GALTELA.DAT"};

void Lectura(benchmark::State& state, bt::Orden orden) {
  // The file is read once, outside the timed loop, so only the parsing is measured.
  auto datos = Carga(Muestra(kArchivos[state.range(0)]));
  if (datos.empty()) return state.SkipWithError("sin muestras de Btrieve");
  size_t registros = 0;
  for (auto _ : state) {
    auto r = bt::LeeRegistrosBtrieve(datos, orden);
    // Every pass reads the same data, so the last count serves for the rate: records times
    // iterations, over the time.
    registros = r.size();
    benchmark::DoNotOptimize(r);
  }
  state.SetLabel(kArchivos[state.range(0)]);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * datos.size()));
  state.counters["registros/s"] = benchmark::Counter(
      static_cast<double>(registros * state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LecturaClave0(benchmark::State& state) { Lectura(state, bt::Orden::Clave0); }
void BM_LecturaFisica(benchmark::State& state) { Lectura(state, bt::Orden::Fisico); }
BENCHMARK(BM_LecturaClave0)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LecturaFisica)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The whole dump, file to file, as the batch runs it.
void BM_VolcadoAArchivo(benchmark::State& state) {
  fs::path btr = Muestra("WCCACMS2.DAT");
  if (!fs::exists(btr)) return state.SkipWithError("sin muestras de Btrieve");
  // The same temporary file is rewritten on each pass and removed at the end.
  fs::path sec = fs::temp_directory_path() / "orbamig_bench_volcado.SEC";
  for (auto _ : state) {
    auto r = bt::Volcar(btr, sec);
    // A failed dump stops the benchmark with the dump's own message.
    if (!r.ok) return state.SkipWithError(r.mensaje.c_str());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(btr)));
  fs::remove(sec);
}
BENCHMARK(BM_VolcadoAArchivo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
