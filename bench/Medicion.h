#pragma once
// What the converter benchmarks share: wall and processor seconds of a step (the machine may be
// shared, so ratios are also given on processor time, user + system of this process), legacy
// record bodies, the raw insert of the same rows and the counters reported.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sys/resource.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "corrida/Contexto.h"
#include "db/Conexion.h"
#include "db/DB_Dll.h"

namespace orba::bench {

struct Tiempo {
  double pared = 0;
  double cpu = 0;
};

inline double Cpu() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return s(u.ru_utime) + s(u.ru_stime);
}

inline Tiempo Mide(const std::function<void()>& f) {
  double c0 = Cpu();
  auto t0 = std::chrono::steady_clock::now();
  f();
  Tiempo t;
  t.pared = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  t.cpu = Cpu() - c0;
  return t;
}

// What a converter runs with here: its own database object, an operator who ignores every error,
// no progress display, and a report.
struct Ambiente {
  DB_Dll db;
  OperadorFijo operador{kIgnorar, true};
  ProgresoNulo progreso;
  Informe informe;
  Contexto ctx{db, operador, progreso, informe};
  Ambiente() { db.AsignaOperador(&operador); }
};

// Peak resident memory of this process so far.
inline double PicoMB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// A record body of `largo` blanks with the texts placed at their 1-based positions.
inline std::string Cuerpo(const std::vector<std::pair<int, std::string>>& campos, size_t largo) {
  std::string c(largo, ' ');
  for (const auto& [pos, t] : campos) c.replace(static_cast<size_t>(pos - 1), t.size(), t);
  return c;
}

// The raw limit: rows inserted through one prepared statement inside one write group.
inline void InsertaCrudo(DB_Dll& db, const std::string& tabla,
                         const std::vector<std::string>& columnas, int filas,
                         const std::function<std::vector<Valor>(int)>& valores) {
  std::string marcas = "?";
  for (size_t i = 1; i < columnas.size(); ++i) marcas += ",?";
  std::string sql = "INSERT INTO " + tabla + " (" + fmt::format("{}", fmt::join(columnas, ",")) +
                    ") VALUES (" + marcas + ")";
  std::optional<ErrorDB> error;
  DB_Dll::Lote lote(db);
  db.gCnn->AntesDeEscribir();
  auto st = db.gCnn->Prepara(sql, error);
  if (!st) throw std::runtime_error(error ? error->descripcion : sql);
  for (int n = 0; n < filas; ++n) {
    auto v = valores(n);
    db.gCnn->AntesDeEscribir();
    for (size_t i = 0; i < v.size(); ++i) st->Vincula(static_cast<int>(i) + 1, v[i]);
    st->Paso(error);
    st->Reinicia();
  }
}

// Converter against raw insert: seconds of each, their ratios, and the peak memory when given.
inline void Informa(benchmark::State& state, Tiempo conv, Tiempo crudo, int filas,
                    std::optional<double> pico = std::nullopt) {
  state.SetIterationTime(conv.pared);
  state.counters["conv_s"] = conv.pared;
  state.counters["crudo_s"] = crudo.pared;
  state.counters["ratio"] = conv.pared / crudo.pared;
  state.counters["conv_cpu_s"] = conv.cpu;
  state.counters["crudo_cpu_s"] = crudo.cpu;
  state.counters["ratio_cpu"] = conv.cpu / crudo.cpu;
  if (pico) state.counters["pico_MB"] = *pico;
  state.counters["filas"] = filas;
}

}  // namespace orba::bench
