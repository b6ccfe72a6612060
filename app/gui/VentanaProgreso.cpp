#include "app/gui/VentanaProgreso.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/gui/Controles.h"
#include "app/gui/Textos.h"

namespace orba::gui {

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

void VentanaProgreso::Muestra(std::string_view titulo) {
  cancelado_ = false;
  EnHiloVentana([this, t = Q(titulo)] {
    setWindowTitle(t);
    show();
  });
}

bool VentanaProgreso::Actualiza(std::string_view caption, std::string_view detalle) {
  EnHiloVentana([this, c = Q(caption), d = Q(detalle)] {
    LblCaption->setText(c);
    LblDetalle->setText(d);
  });
  return cancelado_;
}

void VentanaProgreso::Oculta(bool ocultar) {
  EnHiloVentana([this, ocultar] { setVisible(!ocultar); });
}

void VentanaProgreso::Cierra() {
  EnHiloVentana([this] { close(); });
}

}  // namespace orba::gui
