#pragma once
// Controls built with their system names (object names), captions and default values.
#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <string>

namespace orba::gui {

// A text box with its label in a form row.
QLineEdit* CampoTexto(QFormLayout* formulario, const char* nombre, const char* etiqueta,
                      const std::string& valor);
QCheckBox* Casilla(const char* nombre, const char* texto, bool marcada);
QPushButton* Boton(const char* nombre, const char* texto);

}  // namespace orba::gui
