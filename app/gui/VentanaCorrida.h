#pragma once
// What the three windows share: the load (the start-up routine), the operator and progress of
// the window, and a run on a worker thread. While a run goes on its buttons are disabled, the
// window stays responsive, dialogs asked by the run are shown by the window and "&Cancelar" (or
// closing the window) asks whether to abandon it. At the end the summary dialog opens.
#include <QAbstractButton>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/gui/DialogoResumen.h"
#include "app/gui/OperadorQt.h"
#include "app/gui/ProgresoQt.h"
#include "corrida/Contexto.h"

namespace orba {
class DB_Dll;
}

namespace orba::gui {

// How the program was started: the start-up parameter string, or an embedded database file.
struct InicioVentana {
  std::string parametros;  // "@Server=...;@DbName=...;" (empty: none)
  std::string base;        // embedded database file (empty: none)
  std::string directorioPrograma;
  DB_Dll* db = nullptr;  // null: the shared instance
};

class VentanaCorrida : public QWidget {
 public:
  explicit VentanaCorrida(const InicioVentana& inicio, QWidget* padre = nullptr);
  ~VentanaCorrida() override;

  // Form_Load: runs the start-up routine. False when no connection could be opened (the
  // program then ends).
  bool Carga();

  bool Corriendo() const { return hilo_ != nullptr; }
  // Answers the run's dialogs with another operator (tests, unattended use).
  void UsaOperador(Operador* operador);
  // The report of the last run (null before the first), and its summary dialog.
  const Informe* UltimoInforme() const { return informe_.get(); }
  int UltimoEstado() const { return estado_; }
  DialogoResumen* Resumen() const { return resumen_; }
  PanelAvance* Avance() const { return avance_; }
  // What the run's converters report; the window's panel shows it.
  ProgresoQt& Progreso_() { return progreso_; }
  DB_Dll& Db() const { return db_; }

 protected:
  // Runs `trabajo` on the worker thread with a fresh report.
  void Corre(std::function<void(Contexto&)> trabajo);
  // The buttons disabled while a run goes on.
  void BotonDeCorrida(QAbstractButton* boton) { botones_.emplace_back(boton); }
  // The window's detail label; `nombre` and `texto` as the window names and captions it.
  PanelAvance* CreaAvance(const char* nombre, const char* texto);
  // True when the run's data directory exists; otherwise the operator is told.
  bool ExisteDirectorio(const std::string& directorio);
  // "&Cancelar": asks whether to abandon a run going on; otherwise closes the window.
  void Salir();
  Operador& Operador_() { return *operador_; }
  // After the start-up routine, for what the window shows of the connection.
  virtual void AlCargar() {}

  void closeEvent(QCloseEvent* e) override;

 private:
  bool PideAbandono();
  void Trabaja(const std::function<void(Contexto&)>& trabajo);
  void AlTerminar();

  InicioVentana inicio_;
  DB_Dll& db_;
  OperadorQt operadorQt_;
  Operador* operador_;
  ProgresoQt progreso_;
  std::unique_ptr<Informe> informe_;
  int estado_ = 0;
  QThread* hilo_ = nullptr;
  PanelAvance* avance_ = nullptr;
  QPointer<DialogoResumen> resumen_;
  std::vector<QPointer<QAbstractButton>> botones_;
  bool cerrarAlTerminar_ = false;
};

}  // namespace orba::gui
