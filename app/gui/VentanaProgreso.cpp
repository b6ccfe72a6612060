/*
 * Implements Progreso as a window-modal dialog. Every Progreso call queues its drawing onto the
 * window's thread. The cancel flag is an atomic, set by the button and read by the worker. The bar
 * runs over 0..1000 and the real total is kept as a property, so 64-bit totals still draw.
 */
#include "app/gui/VentanaProgreso.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/gui/Controles.h"
#include "app/gui/Textos.h"

namespace orba::gui {

namespace {

constexpr uint64_t kEscala = 1000;

}  // namespace

VentanaProgreso::VentanaProgreso(QWidget* padre) : QDialog(padre) {
  setObjectName("Progreso");
  setWindowModality(Qt::WindowModal);
  LblCaption = new QLabel;
  LblCaption->setObjectName("LblCaption");
  LblDetalle = new QLabel;
  LblDetalle->setObjectName("LblDetalle");
  LblDetalle->setTextFormat(Qt::PlainText);
  LblDetalle->setMinimumWidth(360);
  Barra = new QProgressBar;
  // A 0..0 range shows a busy bar until a total is known.
  Barra->setRange(0, 0);
  CmdCancelar = Boton("CmdCancelar", "&Cancelar");
  auto* h = new QHBoxLayout;
  h->addStretch();
  h->addWidget(CmdCancelar);
  auto* v = new QVBoxLayout(this);
  v->addWidget(LblCaption);
  v->addWidget(LblDetalle);
  v->addWidget(Barra);
  v->addLayout(h);
  connect(CmdCancelar, &QPushButton::clicked, this, [this] { cancelado_ = true; });
}

void VentanaProgreso::Comienza(std::string_view tarea, uint64_t total) {
  // The flag is cleared at once in the calling thread, so a press made before this stage does not
  // cancel it.
  cancelado_ = false;
  EnHiloVentana([this, t = Q(tarea), total] {
    setWindowTitle(t);
    Barra->setRange(0, total > 0 ? static_cast<int>(kEscala) : 0);
    Barra->setProperty("total", QVariant::fromValue<qulonglong>(total));
    show();
  });
}

void VentanaProgreso::Detalle(std::string_view texto) {
  EnHiloVentana([this, t = Q(texto)] { LblDetalle->setText(t); });
}

void VentanaProgreso::Avance(uint64_t n) {
  EnHiloVentana([this, n] {
    qulonglong total = Barra->property("total").toULongLong();
    if (total > 0)
      Barra->setValue(static_cast<int>(std::min<uint64_t>(n, total) * kEscala / total));
  });
}

void VentanaProgreso::Termina() {
  EnHiloVentana([this] { close(); });
}

void VentanaProgreso::Caption(std::string_view texto) {
  EnHiloVentana([this, t = Q(texto)] { LblCaption->setText(t); });
}

}  // namespace orba::gui
