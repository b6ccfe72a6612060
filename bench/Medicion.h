#pragma once
// Wall and processor seconds of a step: the machine may be shared, so ratios are also given on
// processor time (user + system of this process).
#include <sys/resource.h>

#include <chrono>
#include <functional>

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

}  // namespace orba::bench
