/*
 * Shares a run's progress between the worker thread, which writes it through the Progreso calls,
 * and the window's panel, which polls it every 100 ms on a QTimer. A mutex guards the Estado
 * record and Lee returns a copy, so the panel sees one consistent snapshot. The atomic abandonar_
 * flag is read without the lock.
 */
#include "app/gui/ProgresoQt.h"

#include <fmt/format.h>

#include <QVBoxLayout>

#include "app/gui/Textos.h"
#include "util/Utilidades.h"

namespace orba::gui {

namespace {

constexpr int kIntervaloMs = 100;

}  // namespace

void ProgresoQt::Verifica() const {
  // Every worker call except Termina checks the flag before taking the lock. An abandoned run
  // therefore stops at its next Comienza, Detalle or Avance, while Termina can still mark the
  // stage ended.
  if (abandonar_) throw CorridaAbandonada();
}

void ProgresoQt::Comienza(std::string_view tarea, uint64_t total) {
  Verifica();
  std::lock_guard l(m_);
  // A new stage restarts the count and the clock, so the rate measures only this stage.
  e_ = Estado{std::string(tarea), {}, total, 0, std::chrono::steady_clock::now(), true};
}

void ProgresoQt::Detalle(std::string_view texto) {
  Verifica();
  std::lock_guard l(m_);
  e_.detalle.assign(texto);
}

void ProgresoQt::Avance(uint64_t n) {
  Verifica();
  std::lock_guard l(m_);
  e_.n = n;
}

void ProgresoQt::Termina() {
  std::lock_guard l(m_);
  e_.activo = false;
  e_.detalle.clear();
}

ProgresoQt::Estado ProgresoQt::Lee() const {
  std::lock_guard l(m_);
  return e_;
}

std::string TextoAvance(const ProgresoQt::Estado& e, std::chrono::steady_clock::time_point ahora) {
  double seg = std::chrono::duration<double>(ahora - e.inicio).count();
  // No rate is shown during the first half second. For example, 500 records after 2 seconds give
  // 250 reg/s; with a total of 1000, the 500 left take 2 seconds.
  double ritmo = seg > 0.5 ? static_cast<double>(e.n) / seg : 0;
  // A total of 0 means the total is unknown, and only the count is shown.
  std::string t = e.total > 0 ? fmt::format("{} de {}", e.n, e.total) : fmt::format("{}", e.n);
  if (ritmo > 0) t += fmt::format(" · {:.0f} reg/s", ritmo);
  if (ritmo > 0 && e.total > e.n) t += " · faltan " + TextoDuracion((e.total - e.n) / ritmo);
  return t;
}

PanelAvance::PanelAvance(const ProgresoQt& progreso, const char* nombreEtiqueta, const char* texto,
                         QWidget* padre)
    : QWidget(padre), progreso_(progreso) {
  Etiqueta = new QLabel(QString::fromUtf8(texto));
  Etiqueta->setObjectName(nombreEtiqueta);
  Etiqueta->setTextFormat(Qt::PlainText);
  Etiqueta->setMinimumWidth(200);
  Barra = new QProgressBar;
  Barra->setObjectName("BarraAvance");
  Barra->setRange(0, 1);
  Barra->setValue(0);
  Barra->setTextVisible(false);  // no figure until a run starts
  Cuenta = new QLabel;
  Cuenta->setObjectName("LblCuenta");
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(Etiqueta);
  v->addWidget(Barra);
  v->addWidget(Cuenta);
  reloj_.setInterval(kIntervaloMs);
  connect(&reloj_, &QTimer::timeout, this, [this] { Refresca(); });
}

void PanelAvance::Empieza() {
  // A range of 0..0 makes the bar a busy indicator until a refresh finds a total.
  Barra->setRange(0, 0);
  Barra->setTextVisible(true);
  Cuenta->clear();
  reloj_.start();
}

void PanelAvance::Detiene() {
  reloj_.stop();
  // The last refresh runs before the bar is filled. If the worker already called Termina it shows
  // nothing new, and the bar ends full either way.
  Refresca();
  Barra->setRange(0, 1);
  Barra->setValue(Barra->maximum());
}

void PanelAvance::Refresca() {
  ProgresoQt::Estado e = progreso_.Lee();
  // After Termina the panel keeps its last texts.
  if (!e.activo) return;
  // The label shows the record as the system did; control and filler characters as blanks.
  Etiqueta->setText(Q(Utilidades::ConvierteTextoDOS(e.detalle)));
  if (e.total > 0) {
    Barra->setRange(0, 1000);
    // The bar counts in tenths of a percent: 250 of 1000 gives 250. A count above the total is
    // clamped, so the value never passes 1000.
    Barra->setValue(static_cast<int>(std::min(e.n, e.total) * 1000 / e.total));
  } else {
    Barra->setRange(0, 0);
  }
  Barra->setFormat(Q(e.tarea) + "  %p%");
  Cuenta->setText(Q(TextoAvance(e, std::chrono::steady_clock::now())));
}

}  // namespace orba::gui
