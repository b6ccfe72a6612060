/*
 * Keeps one progress line on a stream, updated from two sides. Comienza, Detalle and Avance change
 * the state under cerrojo_ and draw at most every 100 ms. A clock thread, started by the
 * constructor, redraws the line when nothing has drawn it for half a second. Each draw rewrites
 * the line after a carriage return, built by Linea from Rotulo and Cuenta and kept one column
 * short of ancho_. Limpia blanks the line and stops the clock from redrawing it until the next
 * update draws.
 */
#include "app/cli/ProgresoTerminal.h"

#include <fmt/format.h>

#include <algorithm>
#include <ostream>

#include "app/cli/Pantalla.h"
#include "util/Utf8.h"
#include "util/Utilidades.h"

namespace orba::cli {

namespace {

constexpr auto kIntervalo = std::chrono::milliseconds(100);
constexpr auto kTic = std::chrono::milliseconds(500);
constexpr int kAnchoBarra = 20;
constexpr int kAnchoDetalleMinimo = 12;

int Ancho(std::string_view s) { return static_cast<int>(utf8::CuentaCaracteres(s)); }

}  // namespace

ProgresoTerminal::ProgresoTerminal(std::ostream& salida, int ancho)
    : salida_(salida), ancho_(ancho < 20 ? 80 : ancho), reloj_([this] { Reloj(); }) {}

ProgresoTerminal::~ProgresoTerminal() {
  {
    std::lock_guard<std::mutex> l(cerrojo_);
    // fin_ is set under the lock so the clock cannot miss it between its check and its wait. The
    // notify wakes the clock at once rather than after up to 500 ms, so the join does not wait for
    // a whole tick.
    fin_ = true;
  }
  despierta_.notify_all();
  reloj_.join();
}

void ProgresoTerminal::Pasos(std::vector<std::string> pasos) {
  std::lock_guard<std::mutex> l(cerrojo_);
  pasos_ = std::move(pasos);
}

void ProgresoTerminal::Comienza(std::string_view tarea, uint64_t total) {
  std::lock_guard<std::mutex> l(cerrojo_);
  tarea_ = tarea;
  total_ = total;
  n_ = 0;
  detalle_.clear();
  inicio_ = std::chrono::steady_clock::now();
  activo_ = true;
  // Forced: the start of a stage is drawn even within 100 ms of the last line.
  DibujaSinCerrojo(true);
}

void ProgresoTerminal::Detalle(std::string_view texto) {
  std::lock_guard<std::mutex> l(cerrojo_);
  if (!activo_) return;
  detalle_.assign(texto);  // cleaned only when the line is drawn
  DibujaSinCerrojo(false);
}

void ProgresoTerminal::Avance(uint64_t n) {
  std::lock_guard<std::mutex> l(cerrojo_);
  if (!activo_) return;
  n_ = n;
  DibujaSinCerrojo(false);
}

void ProgresoTerminal::Termina() {
  // Limpia takes the lock itself, so it must run before this lock is taken.
  Limpia();
  std::lock_guard<std::mutex> l(cerrojo_);
  activo_ = false;
}

void ProgresoTerminal::Limpia() {
  std::lock_guard<std::mutex> l(cerrojo_);
  oculta_ = true;
  if (!activo_ || !dibujada_) return;
  // ancho_ - 1 spaces cover the widest line that Linea returns.
  salida_ << '\r' << std::string(static_cast<size_t>(ancho_ - 1), ' ') << '\r' << std::flush;
  dibujada_ = false;
}

// "Legajos 3/8": what the stage converts and where it stands among the run's steps.
std::string ProgresoTerminal::Rotulo() const {
  std::string r = NombreEnPantalla(tarea_);
  auto paso = std::find(pasos_.begin(), pasos_.end(), GrupoDe(tarea_));
  // Example: with 8 steps and GrupoDe(tarea_) the third of them, " 3/8" is added. A task whose
  // group is not listed gets no step.
  if (paso != pasos_.end()) r += fmt::format(" {}/{}", paso - pasos_.begin() + 1, pasos_.size());
  return r;
}

// The count part of the line: a bar of `barra` characters (none when 0), the count, and the rate
// and time left when `ritmo` is shown.
std::string ProgresoTerminal::Cuenta(double seg, int barra, bool conRitmo) const {
  double ritmo = seg > 0 ? static_cast<double>(n_) / seg : 0;
  if (total_ == 0 && n_ == 0) return "en curso, " + TextoDuracion(seg);
  if (total_ == 0) {
    std::string l = fmt::format("{} registros", n_);
    return conRitmo && ritmo > 0 ? l + fmt::format(" {:.0f} reg/s", ritmo) : l;
  }
  // hecho caps the count at the total, so the bar and the time left stay in range when more
  // records than announced arrive.
  uint64_t hecho = std::min(n_, total_);
  std::string l;
  if (barra > 0) {
    // Example: total_ 4000, n_ 1250, barra 20 gives 1250*20/4000 = 6 '#' and 14 '.'. After 10 s
    // the rate is 125 reg/s, and 2750 left / 125 gives 22 s left.
    auto llenos = static_cast<int>(hecho * static_cast<uint64_t>(barra) / total_);
    l = fmt::format("[{:#<{}}{:.<{}}] ", "", llenos, "", barra - llenos);
  }
  l += fmt::format("{}/{}", n_, total_);
  if (ritmo > 0) {
    l += conRitmo ? fmt::format(" {:.0f} reg/s,", ritmo) : "";
    l += " faltan " + TextoDuracion((total_ - hecho) / ritmo);
  }
  return l;
}

// Within the width: the bar narrows, then the rate goes; the count and the time left stay. The
// record being converted is added only when there is room for it.
std::string ProgresoTerminal::Linea(std::chrono::steady_clock::time_point ahora) const {
  double seg = std::chrono::duration<double>(ahora - inicio_).count();
  std::string rotulo = Rotulo() + " ";
  int ancho = ancho_ - 1;
  std::string l = rotulo + Cuenta(seg, kAnchoBarra, true);
  int exceso = Ancho(l) - ancho;
  // Example: ancho_ 80 leaves 79 columns, and an 84-character line is 5 too many, so the bar
  // narrows to 15. If it still does not fit, the bar and the rate both go.
  if (exceso > 0) l = rotulo + Cuenta(seg, std::max(0, kAnchoBarra - exceso), true);
  if (Ancho(l) > ancho) l = rotulo + Cuenta(seg, 0, false);
  std::string detalle = Utilidades::Trim(Utilidades::ConvierteTextoDOS(detalle_));
  int libre = ancho - Ancho(l) - Ancho("  registro: ");
  if (!detalle.empty() && libre >= kAnchoDetalleMinimo) {
    l += "  registro: " + Utilidades::Trim(Utilidades::AnchoTexto(detalle, libre));
  }
  // The label plus the bare count can still be too long; that case is cut to the width.
  return Ancho(l) > ancho ? Utilidades::AnchoTexto(l, ancho) : l;
}

void ProgresoTerminal::DibujaSinCerrojo(bool forzar) {
  auto ahora = std::chrono::steady_clock::now();
  oculta_ = false;
  // Calls that return here still clear oculta_, so after a Limpia the clock redraws again.
  if (!forzar && ahora - dibujado_ < kIntervalo) return;
  dibujado_ = ahora;
  salida_ << '\r' << Linea(ahora) << std::flush;
  dibujada_ = true;
}

void ProgresoTerminal::Reloj() {
  std::unique_lock<std::mutex> l(cerrojo_);
  while (!fin_) {
    // The wait ends on a notify, at the tick, or spuriously. The elapsed-time check below decides
    // whether to draw.
    despierta_.wait_for(l, kTic);
    if (fin_ || !activo_ || oculta_) continue;
    if (std::chrono::steady_clock::now() - dibujado_ >= kTic) {
      dibujado_ = std::chrono::steady_clock::now();
      salida_ << '\r' << Linea(dibujado_) << std::flush;
      dibujada_ = true;
    }
  }
}

}  // namespace orba::cli
