// Reading a large sequential record file: the reader in line mode and in fixed-slot mode
// against a plain block read of the same file (the disk/page-cache speed), with peak memory.
// Size in MB from ORBAMIG_BENCH_MB (default 1024). The file is generated once in the build
// directory and removed at the end.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "legacy/Campos.h"
#include "legacy/LectorSecuencial.h"

namespace {

namespace fs = std::filesystem;
using orba::legacy::LectorSecuencial;
using orba::legacy::Registro;

// 4 + 511 + 2 = 517 bytes per record, so the default 1024 MB gives 1073741824 / 517 = 2076870
// records.
constexpr uint64_t kRanura = 517;  // "511," + 511 bytes + CR LF, like the article file

uint64_t TamanoPedido() {
  const char* v = std::getenv("ORBAMIG_BENCH_MB");
  // Shifting by 20 turns megabytes into bytes. A value `strtoull` cannot parse gives 0.
  return (v ? std::strtoull(v, nullptr, 10) : 1024) << 20;
}

// Built on first call. An existing file is reused only when its size is exactly `registros` × 517
// plus the one trailing byte written at the end.
const fs::path& Archivo() {
  static const fs::path ruta = [] {
    fs::path r = fs::path(ORBAMIG_BINARY_DIR) / "bench_legacy_lector.SEC";
    uint64_t registros = TamanoPedido() / kRanura;
    // Passing the error code keeps `exists` and `file_size` from throwing; a failure simply leads
    // to regenerating the file.
    std::error_code ec;
    if (fs::exists(r, ec) && fs::file_size(r, ec) == registros * kRanura + 1) return r;
    std::ofstream f(r, std::ios::binary | std::ios::trunc);
    // Checks that the literal is 20 bytes plus its terminator, because the replace below writes
    // exactly 20 bytes.
    static_assert(sizeof("DESCRIPCION \xA5\xA4 ARTIC") == 21);
    std::string cuerpo(511, ' ');
    for (uint64_t i = 0; i < registros; ++i) {
      std::string codigo = std::to_string(i);
      // The body buffer is reused. The code is written at offset 4, and since i only grows, each
      // code is at least as long as the previous one and leaves no stale digits behind.
      cuerpo.replace(4, codigo.size(), codigo);
      cuerpo.replace(24, 20, "DESCRIPCION \xA5\xA4 ARTIC");  // 20 bytes
      f << "511," << cuerpo << "\r\n";
    }
    // The single byte after the last record; the size check above counts it.
    f << '\x1A';
    return r;
  }();
  return ruta;
}

// Bytes processed is the file size times the iteration count. `ru_maxrss` is divided by 1024 for
// the peak counter.
void Informa(benchmark::State& state, uint64_t registros) {
  uint64_t bytes = fs::file_size(Archivo());
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["registros"] = static_cast<double>(registros);
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  state.counters["pico_MB"] = static_cast<double>(uso.ru_maxrss) / 1024.0;
}

void BM_LecturaEnBloques(benchmark::State& state) {
  std::vector<char> buf(1 << 20);
  uint64_t total = 0;
  for (auto _ : state) {
    std::ifstream f(Archivo(), std::ios::binary);
    // The condition also accepts a final short read: `read` fails there, but `gcount` is still
    // positive, so those bytes are counted too.
    while (f.read(buf.data(), static_cast<std::streamsize>(buf.size())) || f.gcount() > 0) {
      total += static_cast<uint64_t>(f.gcount());
    }
    benchmark::DoNotOptimize(total);
  }
  Informa(state, 0);
}

void BM_LectorLineas(benchmark::State& state) {
  uint64_t n = 0;
  for (auto _ : state) {
    auto lector = LectorSecuencial::Lineas(Archivo());
    Registro r;
    n = 0;
    while (lector.Siguiente(r)) n += r.cuerpo.size() > 0;
    benchmark::DoNotOptimize(n);
  }
  Informa(state, n);
}

void BM_LectorRanuras(benchmark::State& state) {
  uint64_t n = 0;
  for (auto _ : state) {
    auto lector = LectorSecuencial::Ranuras(Archivo(), kRanura);
    Registro r;
    n = 0;
    while (lector.Siguiente(r)) n += r.cuerpo.size() > 0;
    benchmark::DoNotOptimize(n);
  }
  Informa(state, n);
}

// Reading plus cutting two fields per record (the code and the decoded description).
void BM_LectorConCampos(benchmark::State& state) {
  static constexpr orba::legacy::Campo kCampos[] = {
      {5, 20, "IdArticulo", orba::legacy::Conv::Texto},
      {25, 50, "Descripcion", orba::legacy::Conv::Texto},
  };
  uint64_t n = 0;
  for (auto _ : state) {
    auto lector = LectorSecuencial::Ranuras(Archivo(), kRanura);
    Registro r;
    n = 0;
    while (lector.Siguiente(r)) {
      auto v = orba::legacy::ConvierteTodos(r.cuerpo, kCampos);
      n += v.size();
    }
    benchmark::DoNotOptimize(n);
  }
  // `ConvierteTodos` is given two fields per record, so half the count of converted values is the
  // number of records.
  Informa(state, n / 2);
}

BENCHMARK(BM_LecturaEnBloques)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_LectorLineas)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_LectorRanuras)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_LectorConCampos)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Generating the file before running keeps that work outside every timed loop.
  Archivo();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  // Setting `ORBAMIG_BENCH_CONSERVAR` keeps the file for the next run, where the size check lets
  // it be reused.
  if (!std::getenv("ORBAMIG_BENCH_CONSERVAR")) fs::remove(Archivo(), ec);
  return 0;
}
