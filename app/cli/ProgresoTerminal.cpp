#include "app/cli/ProgresoTerminal.h"

#include <fmt/format.h>

#include <ostream>

#include "util/Utilidades.h"

namespace orba::cli {

namespace {

constexpr auto kIntervalo = std::chrono::milliseconds(100);
constexpr int kAnchoBarra = 20;

}  // namespace

ProgresoTerminal::ProgresoTerminal(std::ostream& salida, int ancho)
    : salida_(salida), ancho_(ancho < 20 ? 80 : ancho) {}

void ProgresoTerminal::Comienza(std::string_view tarea, uint64_t total) {
  tarea_ = tarea;
  total_ = total;
  n_ = 0;
  detalle_.clear();
  inicio_ = std::chrono::steady_clock::now();
  activo_ = true;
  Dibuja(true);
}

void ProgresoTerminal::Detalle(std::string_view texto) {
  if (!activo_) return;
  detalle_.assign(texto);  // cleaned only when the line is drawn
  Dibuja(false);
}

void ProgresoTerminal::Avance(uint64_t n) {
  if (!activo_) return;
  n_ = n;
  Dibuja(false);
}

void ProgresoTerminal::Termina() {
  Limpia();
  activo_ = false;
}

void ProgresoTerminal::Limpia() {
  if (!activo_ || !dibujada_) return;
  salida_ << '\r' << std::string(static_cast<size_t>(ancho_ - 1), ' ') << '\r' << std::flush;
  dibujada_ = false;
}

std::string ProgresoTerminal::Linea(std::chrono::steady_clock::time_point ahora) const {
  double seg = std::chrono::duration<double>(ahora - inicio_).count();
  double ritmo = seg > 0 ? static_cast<double>(n_) / seg : 0;
  std::string l = tarea_ + " ";
  if (total_ > 0) {
    uint64_t hecho = std::min(n_, total_);
    auto llenos = static_cast<int>(hecho * kAnchoBarra / total_);
    l += fmt::format("[{:#<{}}{:.<{}}] ", "", llenos, "", kAnchoBarra - llenos);
    l += fmt::format("{}/{}", n_, total_);
    if (ritmo > 0)
      l += fmt::format(" {:.0f} reg/s, faltan {}", ritmo, TextoDuracion((total_ - hecho) / ritmo));
  } else {
    l += fmt::format("{}", n_);
    if (ritmo > 0) l += fmt::format(" {:.0f} reg/s", ritmo);
  }
  std::string detalle = Utilidades::Trim(Utilidades::ConvierteTextoDOS(detalle_));
  if (!detalle.empty()) l += "  " + detalle;
  return Utilidades::AnchoTexto(l, ancho_ - 1);
}

void ProgresoTerminal::Dibuja(bool forzar) {
  auto ahora = std::chrono::steady_clock::now();
  if (!forzar && ahora - dibujado_ < kIntervalo) return;
  dibujado_ = ahora;
  salida_ << '\r' << Linea(ahora) << std::flush;
  dibujada_ = true;
}

}  // namespace orba::cli
