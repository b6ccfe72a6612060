/*
 * Shows the mask records as a read-only table and edits them through one line editor floating over
 * the current cell. Each changed value is collected in a map keyed by row and column until
 * Guardada clears it. Keys reach the grid through keyPressEvent and, while the editor has focus,
 * through eventFilter. From there MsflexGridEdt opens the editor and EditKeyCode stores the value
 * and moves. Storing happens in GuardaEditor, which does nothing once the editor is hidden, so a
 * value is stored only once. Carga replaces all rows and drops pending edits.
 */
#include "app/gui/GrillaMascaras.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "app/gui/Textos.h"

namespace orba::gui {

namespace {

using comercial::kColumnasMascara;
using comercial::kDisenoMascara;
using comercial::kPrimerCampoEditable;

constexpr int kAnchoColumna = 100;  // 1500 twips
constexpr int kAnchoMotivo = 220;   // the motive's code and description
constexpr int kLargoEditor = 15;

// True for one visible non-blank character. Double click's " " or a control key's text such as
// "\r" fails, so the editor then opens with the cell's text.
bool Imprimible(const QString& t) { return t.size() == 1 && t[0].isPrint() && t[0] != ' '; }

}  // namespace

GrillaMascaras::GrillaMascaras(QWidget* padre) : QTableWidget(padre) {
  setObjectName("MSflexGrid1");
  setEditTriggers(NoEditTriggers);
  setSelectionMode(SingleSelection);
  setTabKeyNavigation(false);
  setWordWrap(false);
  TxtEdit = new QLineEdit(viewport());
  TxtEdit->setObjectName("TxtEdit");
  TxtEdit->hide();
  TxtEdit->installEventFilter(this);
  // Leaving a cell stores the editor's text in the cell being left.
  connect(this, &QTableWidget::currentCellChanged, this,
          [this](int, int, int fila, int columna) { GuardaEditor(fila, columna); });
  // An empty load sets the column count and titles, so the grid shows its headers before any data
  // arrives.
  Carga({});
}

void GrillaMascaras::Carga(const std::vector<comercial::FilaMascara>& filas) {
  TxtEdit->hide();
  clear();
  ediciones_.clear();
  setColumnCount(kColumnasMascara);
  setRowCount(static_cast<int>(filas.size()));
  for (int c = 0; c < kColumnasMascara; ++c) {
    setHorizontalHeaderItem(c, new QTableWidgetItem(kDisenoMascara[c].titulo));
    int titulo = horizontalHeader()->fontMetrics().horizontalAdvance(kDisenoMascara[c].titulo);
    // Column 1 is wider, and any column widens to fit its title plus 16 pixels. For example, a
    // title 130 pixels wide gives 146 instead of 100.
    setColumnWidth(c, std::max(c == 1 ? kAnchoMotivo : kAnchoColumna, titulo + 16));
  }
  for (int f = 0; f < rowCount(); ++f) {
    for (int c = 0; c < kColumnasMascara; ++c) {
      auto* item = new QTableWidgetItem(Q(filas[f][c]));
      // Without the editable flag the table's own editors never open; only TxtEdit changes a cell.
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      setItem(f, c, item);
    }
  }
  if (rowCount() > 0) setCurrentCell(0, 0);
}

std::vector<comercial::EdicionMascara> GrillaMascaras::Ediciones() const {
  std::vector<comercial::EdicionMascara> r;
  for (const auto& [lugar, texto] : ediciones_) {
    // Rows are 0-based in the table and become 1-based record numbers: cell (0, 5) is reported as
    // record 1, field 5.
    r.push_back({static_cast<size_t>(lugar.first) + 1, lugar.second, texto});
  }
  return r;
}

void GrillaMascaras::TextPropiedades(int columna) {
  if (columna < 0 || columna >= kColumnasMascara) return;
  // The editor's limit is the field's length capped at 15: a field of length 40 allows 15
  // characters, one of length 8 allows 8.
  TxtEdit->setMaxLength(std::min(kLargoEditor, kDisenoMascara[columna].largo));
}

void GrillaMascaras::MsflexGridEdt(const QString& tecla) {
  int f = currentRow();
  int c = currentColumn();
  // With no current cell, or a column before kPrimerCampoEditable, the editor stays closed.
  if (f < 0 || c < kPrimerCampoEditable) return;
  TextPropiedades(c);
  TxtEdit->setText(Imprimible(tecla) ? tecla : item(f, c)->text());
  TxtEdit->setCursorPosition(static_cast<int>(TxtEdit->text().size()));
  // The editor is a child of the viewport, so the cell's visual rectangle places it exactly over
  // the cell.
  TxtEdit->setGeometry(visualItemRect(item(f, c)));
  TxtEdit->show();
  TxtEdit->setFocus();
}

QString GrillaMascaras::UpdateaCampo(const QString& texto) {
  // The mask fields carry no type marker: an empty value stays empty (a blank field).
  return texto.trimmed();
}

void GrillaMascaras::GuardaEditor(int fila, int columna) {
  if (TxtEdit->isHidden()) return;
  TxtEdit->hide();
  QTableWidgetItem* celda = item(fila, columna);
  // The editor is hidden first, so a missing or read-only cell simply discards the text.
  if (!celda || columna < kPrimerCampoEditable) return;
  QString valor = UpdateaCampo(TxtEdit->text());
  // An unchanged value records no edit, so opening and closing the editor does not mark the grid
  // modified.
  if (valor == celda->text()) return;
  celda->setText(valor);
  ediciones_[{fila, columna}] = S(valor);
}

void GrillaMascaras::Mueve(int fila, int columna) {
  setCurrentCell(fila, columna);
  scrollToItem(item(fila, columna));
  setFocus();
}

void GrillaMascaras::EditKeyCode(int tecla) {
  int f = currentRow();
  int c = currentColumn();
  // Escape hides the editor before any move or focus change, so later GuardaEditor calls find it
  // hidden and the typed text is dropped.
  if (tecla == Qt::Key_Escape) {
    TxtEdit->hide();
    setFocus();
    return;
  }
  // Storing here matters when no move happens. Enter on the last cell of the last row, Up on row 0
  // and Down on the last row keep the same cell, so no cell change is emitted.
  GuardaEditor(f, c);
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
    if (c < kColumnasMascara - 1) {
      Mueve(f, c + 1);
    } else {
      // From the last column, Enter goes to column 1 of the next row; on the last row it stays on
      // the same cell.
      Mueve(std::min(f + 1, rowCount() - 1), f + 1 < rowCount() ? 1 : c);
    }
  } else if (tecla == Qt::Key_Up) {
    Mueve(std::max(f - 1, 0), c);
  } else if (tecla == Qt::Key_Down) {
    Mueve(std::min(f + 1, rowCount() - 1), c);
  }
}

bool GrillaMascaras::eventFilter(QObject* objeto, QEvent* e) {
  if (objeto != TxtEdit || e->type() != QEvent::KeyPress)
    return QTableWidget::eventFilter(objeto, e);
  int tecla = static_cast<QKeyEvent*>(e)->key();
  switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Up:
    case Qt::Key_Down:
      EditKeyCode(tecla);
      // Returning true consumes the key so the line edit never sees it; other keys return false
      // and are typed into the editor.
      return true;
    default:
      return false;
  }
}

void GrillaMascaras::keyPressEvent(QKeyEvent* e) {
  const QString t = e->text();
  // Keys without text (arrows, Shift, function keys), Escape and Tab keep the table's navigation.
  // Any other key, Enter included, opens the editor.
  bool navega = t.isEmpty() || e->key() == Qt::Key_Escape || e->key() == Qt::Key_Tab;
  if (navega) {
    QTableWidget::keyPressEvent(e);
    return;
  }
  MsflexGridEdt(t);  // read-only columns: nothing opens
}

void GrillaMascaras::mouseDoubleClickEvent(QMouseEvent* e) {
  QTableWidget::mouseDoubleClickEvent(e);
  MsflexGridEdt(" ");
}

void GrillaMascaras::focusInEvent(QFocusEvent* e) {
  // When focus comes back to the grid, for example after a click on it while editing, the editor's
  // value is stored in the current cell.
  GuardaEditor(currentRow(), currentColumn());
  QTableWidget::focusInEvent(e);
}

}  // namespace orba::gui
