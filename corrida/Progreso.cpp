/*
 * Rounds to whole seconds: 3725.4 gives "1:02:05" and 59.6 gives "01:00".
 */
#include "corrida/Progreso.h"

#include <fmt/format.h>

namespace orba {

std::string TextoDuracion(double segundos) {
  auto s = static_cast<long>(segundos + 0.5);
  if (s >= 3600) return fmt::format("{}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
  return fmt::format("{:02}:{:02}", s / 60, s % 60);
}

}  // namespace orba
