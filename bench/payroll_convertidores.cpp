// ImportaLegajos (100k employees) and ImportaLiquidaciones (1M run lines) beside the raw
// prepared insert of the same rows into the same embedded engine in one write group. Counters:
// seconds of each, their ratio (goal: at most 2) and the process's peak memory after the
// converter (goal for the run lines: at most 100 MB).
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/Medicion.h"
#include "corrida/Contexto.h"
#include "db/Conexion.h"
#include "db/DB_Dll.h"
#include "payroll/Convertidores.h"
#include "util/Utilidades.h"

namespace fs = std::filesystem;
using namespace orba;

namespace {

// A slot of `largo` bytes holding the body.
std::string Ranura(const std::string& cuerpo, size_t largo) {
  // Subtracts CR LF and the digits of `largo` to get the body length, and writes that length as
  // the prefix. For 1050 this gives 1044: the line is "1044," followed by 1044 body bytes and CR
  // LF. `resize` pads a short body with spaces and cuts a long one.
  size_t lc = largo - 2 - std::to_string(largo).size();
  std::string c = cuerpo;
  c.resize(lc, ' ');
  return std::to_string(lc) + "," + c + "\r\n";
}

std::string C(std::string_view codigo, int ancho) {
  return Utilidades::FormatoCodigo(codigo, ancho);
}

// Like the articles environment, but files go straight into the directory and `operador` is built
// with `true`. The destructor closes the connection before deleting the directory.
struct Entorno {
  fs::path dir;
  DB_Dll db;
  OperadorFijo operador{kIgnorar, true};
  ProgresoNulo progreso;
  Informe informe;
  Contexto ctx{db, operador, progreso, informe};

  explicit Entorno(const std::string& nombre) {
    dir = fs::temp_directory_path() / ("orbamig_bench_sueldos_" + nombre);
    fs::remove_all(dir);
    fs::create_directories(dir);
    db.AsignaOperador(&operador);
  }
  ~Entorno() {
    db.Cierra();
    fs::remove_all(dir);
  }
  // Unlike `Open` alone, `CreaBase` lays down the schema before connecting. Its return value is
  // not checked here.
  void AbreBase(const std::string& archivo) {
    db.Cierra();
    fs::remove(dir / archivo);
    DB_Dll::CreaBase((dir / archivo).string(), "bench");
    db.OpenLocalADODB(DB_Dll::CadenaSQLite((dir / archivo).string()), "", "");
  }
};

using bench::Cuerpo;
using bench::Informa;
using bench::InsertaCrudo;
using bench::Mide;
using bench::PicoMB;
using bench::Tiempo;

// --- employees ---

constexpr int kEmpresas = 5;

// Companies cycle from 1 to `kEmpresas`, e.g. i = 7 gives "3".
std::string Empresa(int i) { return std::to_string(1 + i % kEmpresas); }

// Employee numbers are i + 1, and the surname carries i so every row is distinct.
std::string CuerpoLegajo(int i) {
  return Cuerpo({{1, Empresa(i)},
                 {5, std::to_string(i + 1)},
                 {13, fmt::format("APELLIDO{}", i)},
                 {38, "NOMBRE"},
                 {63, "CALLE"},
                 {88, "123"},
                 {93, "ROSARIO"},
                 {123, "2"},
                 {127, "2000"},
                 {132, "1"},
                 {136, "20123456"},
                 {148, "S"},
                 {152, "AR"},
                 {156, "800115"},
                 {162, "ROSARIO"},
                 {192, "1"},
                 {196, "2"},
                 {200, "601"},
                 {203, "10"},
                 {206, "010299"},
                 {248, "1500.25"},
                 {258, "SI"},
                 {260, "200"},
                 {263, "2100.50"},
                 {288, "4444444"},
                 {308, "NO"},
                 {316, "M"},
                 {1024, "20-20123456-9"}},
                1040);
}

// The column order must match the value positions in `FilaLegajo` one for one.
const std::vector<std::string> kColumnasLegajo = {
    "IDEmpresa",        "Legajo",          "Apellido",
    "Nombre",           "Calle",           "Nro",
    "Localidad",        "IdProvincia",     "CodPostal",
    "IdTipoDocumento",  "NumeroDocumento", "IdEstadoCivil",
    "IdPais",           "FechaNacimiento", "LugarNacimiento",
    "IdSind_Categoria", "IdSind_Cargo",    "IdObraSocial",
    "IdSindicato",      "FechaIngreso",    "SueldoNeto",
    "Jornalizado",      "HorasMensuales",  "SueldoBasico",
    "Telefonos",        "AportaSindicato", "Sexo",
    "NroCuil"};

// Code columns go through `C` with width 15 or 4, so the raw rows use the same code formatting as
// `FormatoCodigo`.
std::vector<Valor> FilaLegajo(int i) {
  return {C(Empresa(i), 15),
          C(std::to_string(i + 1), 15),
          fmt::format("APELLIDO{}", i),
          "NOMBRE",
          "CALLE",
          123.0,
          "ROSARIO",
          C("2", 4),
          "2000",
          C("1", 4),
          "20123456",
          C("S", 4),
          C("AR", 4),
          Fecha{1980, 1, 15},
          "ROSARIO",
          C("1", 4),
          C("2", 4),
          "601",
          " 10",
          Fecha{1999, 2, 1},
          1500.25,
          true,
          200.0,
          2100.5,
          "4444444",
          false,
          "M",
          "20-20123456-9"};
}

void Legajos(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Entorno e("legajos");
  {
    std::ofstream f(e.dir / "SUEALEG.SEC", std::ios::binary);
    for (int i = 0; i < n; ++i) f << Ranura(CuerpoLegajo(i), 1050);
  }
  for (auto _ : state) {
    e.AbreBase("conv.db");
    // Five company rows are inserted into the converter's database before timing starts; the raw
    // side gets no such rows.
    for (int k = 0; k < kEmpresas; ++k) {
      e.db.EjecutaConsultaSQL("INSERT INTO p_ma_empresas (IDEmpresa) VALUES ('" +
                              C(std::to_string(k + 1), 15) + "')");
    }
    // The run gets the context, the normalized data directory and empty options.
    sueldos::Corrida corrida{e.ctx, Utilidades::NormalizaPath(e.dir.string()), {}};
    Tiempo conv = Mide([&] { sueldos::ImportaLegajos(corrida); });
    // Peak memory is read right after the converter, before the raw side can raise it.
    double pico = PicoMB();
    e.AbreBase("crudo.db");
    Tiempo crudo =
        Mide([&] { InsertaCrudo(e.db, "p_ma_legajos", kColumnasLegajo, n, FilaLegajo); });
    Informa(state, conv, crudo, n, pico);
  }
}
BENCHMARK(Legajos)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// --- payroll run lines ---

std::string CuerpoLiquidacion(int i) {
  // Run number is 1 + i / 100000, width 3 (i = 250000 gives "  3"). Each block of 20 consecutive
  // lines shares one employee, cycling over 5000. The concept is 100 + (i mod 20) × 25, from 100
  // to 575.
  return Cuerpo({{1, "1"},
                 {5, fmt::format("{:3}", 1 + i / 100000)},
                 {8, std::to_string(1 + (i / 20) % 5000)},
                 {16, "1"},
                 {18, fmt::format("{:03}", 100 + i % 20 * 25)},
                 {25, "1"},
                 {31, "1234.56"},
                 {41, "1234.56"}},
                60);
}

const std::vector<std::string> kColumnasLiquidacion = {"Empresa",        "Nro_Liq",  "Legajo",
                                                       "prioridad",      "Concepto", "Cantidad",
                                                       "Valor_Unitario", "Importe"};

std::vector<Valor> FilaLiquidacion(int i) {
  std::string concepto = fmt::format("{:03}", 100 + i % 20 * 25);
  // The sign of the amount follows the first digit of the concept text.
  double importe = concepto[0] == '6' ? -1234.56 : 1234.56;
  return {C("1", 15),
          double(1 + i / 100000),
          C(std::to_string(1 + (i / 20) % 5000), 15),
          1.0,
          concepto,
          1.0,
          1234.56,
          importe};
}

void Liquidaciones(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Entorno e("liquidaciones");
  {
    std::ofstream f(e.dir / "SUEALIQ.SEC", std::ios::binary);
    // Slot of 69, so the prefix is "65" and each body is padded or cut to 65 bytes.
    for (int i = 0; i < n; ++i) f << Ranura(CuerpoLiquidacion(i), 69);
  }
  for (auto _ : state) {
    e.AbreBase("conv.db");
    sueldos::Corrida corrida{e.ctx, Utilidades::NormalizaPath(e.dir.string()), {}};
    Tiempo conv = Mide([&] { sueldos::ImportaLiquidaciones(corrida); });
    double pico = PicoMB();
    e.AbreBase("crudo.db");
    Tiempo crudo = Mide([&] {
      InsertaCrudo(e.db, "p_mv_liquidaciones", kColumnasLiquidacion, n, FilaLiquidacion);
    });
    Informa(state, conv, crudo, n, pico);
  }
}
// One million run lines, one iteration, seconds reported manually.
BENCHMARK(Liquidaciones)->Arg(1000000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
