/*
 * Builds the end-of-run dialog once, from an Informe and an exit status. It shows a status line, a
 * table with one row per converter plus a bold total row, a list of notices and messages, and a
 * list of error files. LlenaTabla and LlenaListas fill these in the constructor before the layout
 * is assembled. The Abrir button and a double click on the file list both go to AbreSeleccionado.
 */
#include "app/gui/DialogoResumen.h"

#include <fmt/format.h>

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

#include "app/gui/Textos.h"

namespace orba::gui {

namespace {

// Seven headings in the order Celdas returns its cells. The constructor builds the table with
// exactly 7 columns.
const char* const kColumnas[] = {"Convertidor", "Archivo",    "Leídos",  "Escritos",
                                 "Omitidos",    "Rechazados", "Segundos"};

QStringList Celdas(const ResumenConvertidor& r) {
  std::string archivo = r.faltaArchivo ? r.archivo + " (no existe)" : r.archivo;
  if (r.abandonado) archivo += " (abandonado)";
  return {Q(r.nombre),
          Q(archivo),
          QString::number(r.leidos),
          QString::number(r.escritos),
          QString::number(r.omitidos),
          QString::number(r.rechazados),
          Q(fmt::format("{:.2f}", r.segundos))};
}

void Fila(QTableWidget* t, const QStringList& celdas) {
  int f = t->rowCount();
  t->insertRow(f);
  for (int c = 0; c < celdas.size(); ++c) {
    auto* item = new QTableWidgetItem(celdas[c]);
    // From column 2 on the cells are counts and seconds, right-aligned.
    if (c >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setItem(f, c, item);
  }
}

QListWidget* Lista(const char* nombre) {
  auto* l = new QListWidget;
  l->setObjectName(nombre);
  // The lists are capped at 110 pixels, so extra height goes to the table.
  l->setMaximumHeight(110);
  return l;
}

}  // namespace

const char* TextoEstado(int estado) {
  switch (estado) {
    case 0:
      return "Completo sin rechazos";
    case 1:
      return "Completo con registros rechazados o archivos que no existen";
    // Any status other than 0 or 1, such as 3, reads as abandoned.
    default:
      return "Abandonado por el operador";
  }
}

DialogoResumen::DialogoResumen(const Informe& informe, int estado, QWidget* padre)
    : QDialog(padre) {
  setObjectName("DialogoResumen");
  setWindowTitle("Resumen de la corrida");
  Estado = new QLabel(QString::fromUtf8(TextoEstado(estado)));
  Estado->setObjectName("LblEstado");
  Tabla = new QTableWidget(0, 7);
  Tabla->setObjectName("TablaResumen");
  for (int c = 0; c < 7; ++c) Tabla->setHorizontalHeaderItem(c, new QTableWidgetItem(kColumnas[c]));
  Tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Tabla->verticalHeader()->hide();
  Avisos = Lista("ListaAvisos");
  ArchivosErrores = Lista("ListaArchivosErrores");
  CmdAbrir = new QPushButton("&Abrir");
  CmdAbrir->setObjectName("CmdAbrir");
  CmdCerrar = new QPushButton("&Cerrar");
  CmdCerrar->setObjectName("CmdCerrar");
  LlenaTabla(informe);
  LlenaListas(informe);
  auto* botones = new QHBoxLayout;
  botones->addWidget(CmdAbrir);
  botones->addStretch();
  botones->addWidget(CmdCerrar);
  auto* v = new QVBoxLayout(this);
  v->addWidget(Estado);
  v->addWidget(Tabla);
  v->addWidget(new QLabel("Avisos y mensajes:"));
  v->addWidget(Avisos);
  v->addWidget(new QLabel("Archivos de errores (doble clic para abrir):"));
  v->addWidget(ArchivosErrores);
  v->addLayout(botones);
  connect(CmdCerrar, &QPushButton::clicked, this, &QDialog::accept);
  connect(CmdAbrir, &QPushButton::clicked, this, [this] { AbreSeleccionado(); });
  connect(ArchivosErrores, &QListWidget::itemDoubleClicked, this, [this] { AbreSeleccionado(); });
  resize(820, 460);
}

void DialogoResumen::LlenaTabla(const Informe& informe) {
  // Every converter is a row here, including those whose optional file is absent.
  for (const ResumenConvertidor& r : informe.Convertidores()) Fila(Tabla, Celdas(r));
  ResumenConvertidor t = informe.Totales();
  t.nombre = "Total";
  t.archivo.clear();
  // The total row gets a name and none of the file marks, so its file cell is empty.
  t.faltaArchivo = t.abandonado = false;
  Fila(Tabla, Celdas(t));
  QFont negrita = Tabla->font();
  negrita.setBold(true);
  // The total is always the last row, so bold goes to rowCount() - 1.
  for (int c = 0; c < Tabla->columnCount(); ++c)
    Tabla->item(Tabla->rowCount() - 1, c)->setFont(negrita);
  Tabla->setFocusPolicy(Qt::NoFocus);
  Tabla->resizeColumnsToContents();
  Tabla->horizontalHeader()->setStretchLastSection(true);
}

void DialogoResumen::LlenaListas(const Informe& informe) {
  for (const ResumenConvertidor& r : informe.Convertidores()) {
    // A missing file is listed only when it is not already a notice.
    if (r.faltaArchivo && !r.faltaEsAviso)
      Avisos->addItem(Q(fmt::format("{}: no existe el archivo {}", r.nombre, r.archivo)));
    for (const auto& f : r.fallas) Avisos->addItem(Q(r.nombre + ": ERROR: " + f));
    for (const auto& a : r.avisos) Avisos->addItem(Q(r.nombre + ": " + a));
    // An error file shared by several converters is listed once. Its tooltip gives the rejected
    // count of the first converter that names it.
    if (r.archivoErrores.empty() ||
        !ArchivosErrores->findItems(Q(r.archivoErrores), Qt::MatchExactly).isEmpty())
      continue;
    auto* item = new QListWidgetItem(Q(r.archivoErrores));
    item->setToolTip(Q(fmt::format("{} rechazados", r.rechazados)));
    ArchivosErrores->addItem(item);
  }
  for (const auto& m : informe.Mensajes()) Avisos->addItem(Q(m));
  if (ArchivosErrores->count() > 0) ArchivosErrores->setCurrentRow(0);
  // Abrir is enabled only when there is a file, and the first file starts selected so the button
  // has a target.
  CmdAbrir->setEnabled(ArchivosErrores->count() > 0);
}

void DialogoResumen::AbreSeleccionado() {
  QListWidgetItem* item = ArchivosErrores->currentItem();
  // Nothing happens when no item is current.
  if (!item) return;
  QDesktopServices::openUrl(QUrl::fromLocalFile(item->data(Qt::UserRole).toString()));
}

}  // namespace orba::gui
