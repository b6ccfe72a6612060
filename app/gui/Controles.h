#pragma once
// Controls built with their system names (object names), captions and default values.
#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <string>

namespace orba::gui {

// A text box with its label in a form row.
QLineEdit* CampoTexto(QFormLayout* formulario, const char* nombre, const char* etiqueta,
                      const std::string& valor);
QCheckBox* Casilla(const char* nombre, const char* texto, bool marcada);
QPushButton* Boton(const char* nombre, const char* texto);

// Which boxes of a check-box array are ticked.
template <size_t N>
std::array<bool, N> Marcadas(const std::array<QCheckBox*, N>& casillas) {
  std::array<bool, N> r{};
  for (size_t i = 0; i < N; ++i) r[i] = casillas[i]->isChecked();
  return r;
}

}  // namespace orba::gui
