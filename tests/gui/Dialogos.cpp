/*
 * Sets up one QApplication for the whole test program through a googletest global environment,
 * using the offscreen platform unless QT_QPA_PLATFORM is already set. It also implements the two
 * helpers the window tests share. Respondedor polls every 10 ms for a visible modal top-level
 * dialog and hands each new one to the next queued action. Espera pumps the event loop until a
 * condition holds or the time runs out. Respondedor's timer only fires while an event loop runs,
 * such as a dialog's own loop or Espera.
 */
#include "Dialogos.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace orba::prueba {

namespace {

// The Qt application of the test program, on the offscreen platform unless one is set.
class AplicacionQt : public ::testing::Environment {
 public:
  void SetUp() override {
    // The variable must be set before the QApplication is built, which is when the platform is
    // chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QApplication keeps the argc and argv it was given for as long as it lives.
    static int argc = 1;
    static char nombre[] = "test_gui";
    static char* argv[] = {nombre, nullptr};
    app_ = new QApplication(argc, argv);
  }
  void TearDown() override { delete app_; }

 private:
  QApplication* app_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const kAplicacion =
    ::testing::AddGlobalTestEnvironment(new AplicacionQt);

// The modal dialog on screen, if any.
QDialog* Modal() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* d = qobject_cast<QDialog*>(w);
    // Window modality also catches dialogs made modal with open() or setWindowModality, not only
    // those shown with exec().
    if (d && d->isVisible() && (d->isModal() || d->windowModality() != Qt::NonModal)) return d;
  }
  return nullptr;
}

}  // namespace

Respondedor::Respondedor(std::deque<Accion> acciones) : acciones_(std::move(acciones)) {
  reloj_.setInterval(10);
  QObject::connect(&reloj_, &QTimer::timeout, [this] { Busca(); });
  reloj_.start();
}

void Respondedor::Busca() {
  QDialog* d = Modal();
  // `ultimo_` keeps the same dialog from being answered twice while it stays on screen. Once the
  // actions run out, later dialogs are left alone.
  if (!d || d == ultimo_ || acciones_.empty()) return;
  ultimo_ = d;
  // The action is taken off the queue before it runs, so a dialog it opens gets the next action.
  Accion a = std::move(acciones_.front());
  acciones_.pop_front();
  ++respondidos_;
  a(d);
}

bool Espera(const std::function<bool()>& listo, std::chrono::milliseconds limite) {
  auto fin = std::chrono::steady_clock::now() + limite;
  while (!listo()) {
    if (std::chrono::steady_clock::now() > fin) return false;
    // Each pass processes events for at most 20 ms before the condition and the deadline are
    // checked again.
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

}  // namespace orba::prueba
