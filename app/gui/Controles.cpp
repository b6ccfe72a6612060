/*
 * Builds form controls with a given object name, a UTF-8 caption and an initial value. CampoTexto
 * also adds a label named "Lbl" plus that name, ties it to the box as its buddy, and puts both in
 * one row of the given form.
 */
#include "app/gui/Controles.h"

#include <QLabel>

#include "app/gui/Textos.h"

namespace orba::gui {

QLineEdit* CampoTexto(QFormLayout* formulario, const char* nombre, const char* etiqueta,
                      const std::string& valor) {
  // Created without a parent; addRow below places it in the form's widget.
  auto* t = new QLineEdit(Q(valor));
  t->setObjectName(nombre);
  auto* l = new QLabel(QString::fromUtf8(etiqueta));
  l->setObjectName(QString("Lbl") + nombre);
  l->setBuddy(t);
  formulario->addRow(l, t);
  return t;
}

QCheckBox* Casilla(const char* nombre, const char* texto, bool marcada) {
  auto* c = new QCheckBox(QString::fromUtf8(texto));
  c->setObjectName(nombre);
  c->setChecked(marcada);
  return c;
}

QPushButton* Boton(const char* nombre, const char* texto) {
  auto* b = new QPushButton(QString::fromUtf8(texto));
  b->setObjectName(nombre);
  return b;
}

}  // namespace orba::gui
