#pragma once
// The end of a run: the summary table of the command line (converter, file, read, written,
// skipped, rejected, seconds, and the totals), the notices, the run's messages and the error
// files, each openable with the system's viewer.
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "corrida/Informe.h"

namespace orba::gui {

class DialogoResumen : public QDialog {
 public:
  // `estado`: the run's exit status (0 complete, 1 rejected records, 3 abandoned).
  DialogoResumen(const Informe& informe, int estado, QWidget* padre = nullptr);

  QLabel* Estado;
  QTableWidget* Tabla;
  QListWidget* Avisos;
  QListWidget* ArchivosErrores;
  QPushButton* CmdAbrir;
  QPushButton* CmdCerrar;

 private:
  void LlenaTabla(const Informe& informe);
  void LlenaListas(const Informe& informe);
  void AbreSeleccionado();
};

// The status line of a run: "Completo sin rechazos", ...
const char* TextoEstado(int estado);

}  // namespace orba::gui
