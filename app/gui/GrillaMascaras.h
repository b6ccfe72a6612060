#pragma once
// The mask grid: one row per record of MASCARAS.DAT, the 14 fields as columns, edited in place
// with the editor TxtEdit. A key pressed on the grid opens the editor on the current cell from
// the fourth column on (a printable key replaces the text, space and control keys keep it);
// Enter stores the value and moves right, from the last column to column 1 of the next row;
// Escape drops the edit; Up and Down store it and move one row; a double click opens the editor
// as space would; leaving the cell stores it. Edits are kept until saved.
#include <QLineEdit>
#include <QTableWidget>
#include <map>
#include <utility>
#include <vector>

#include "commercial/ArchivoMascaras.h"

namespace orba::gui {

class GrillaMascaras : public QTableWidget {
 public:
  explicit GrillaMascaras(QWidget* padre = nullptr);

  // InicializaGrids and the load: titles, then one row per record; pending edits dropped.
  void Carga(const std::vector<comercial::FilaMascara>& filas);
  // The edits not yet saved, by record and field.
  std::vector<comercial::EdicionMascara> Ediciones() const;
  bool Modificada() const { return !ediciones_.empty(); }
  void Guardada() { ediciones_.clear(); }

  QLineEdit* TxtEdit;

  // The editor's routines, as the window's events call them.
  void MsflexGridEdt(const QString& tecla);
  void TextPropiedades(int columna);
  void EditKeyCode(int tecla);
  static QString UpdateaCampo(const QString& texto);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  // Copies the editor's text into the cell and hides the editor (when it is visible).
  void GuardaEditor(int fila, int columna);
  void Mueve(int fila, int columna);

  std::map<std::pair<int, int>, std::string> ediciones_;  // (row, field) -> text
};

}  // namespace orba::gui
