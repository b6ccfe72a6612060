#pragma once
// The windows' tests: the Qt application on the offscreen platform (created once for the test
// program), and an operator at the screen that answers the modal dialogs as they show.
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>

namespace orba::prueba {

// Answers modal dialogs in the order they show, one action per dialog; the action reads the
// dialog and presses a button.
class Respondedor {
 public:
  using Accion = std::function<void(QDialog*)>;
  explicit Respondedor(std::deque<Accion> acciones);
  // Dialogs answered so far.
  int Respondidos() const { return respondidos_; }

 private:
  void Busca();
  std::deque<Accion> acciones_;
  QPointer<QDialog> ultimo_;
  QTimer reloj_;
  int respondidos_ = 0;
};

// Processes events until `listo` holds or the time is up; false on timeout.
bool Espera(const std::function<bool()>& listo,
            std::chrono::milliseconds limite = std::chrono::seconds(30));

}  // namespace orba::prueba
