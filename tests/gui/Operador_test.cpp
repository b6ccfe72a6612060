// The windows' operator: the system's message boxes with their texts, titles, icons and
// buttons, the answer each button gives, and dialogs asked from the run's worker thread.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <thread>

#include "Dialogos.h"
#include "app/gui/OperadorQt.h"

namespace orba::gui {
namespace {

using prueba::Espera;
using prueba::Respondedor;

// Sorted so that the comparison doesn't depend on the order in which the platform lays out the
// buttons.
std::vector<std::string> Textos(const QMessageBox* caja) {
  std::vector<std::string> r;
  for (QAbstractButton* b : caja->buttons()) r.push_back(b->text().toStdString());
  std::sort(r.begin(), r.end());
  return r;
}

// Clicks the button with exactly this text. If there is none, the failure is recorded and the
// dialog is rejected, so its modal loop ends instead of hanging the test.
void Pulsa(QDialog* d, const std::string& texto) {
  for (QAbstractButton* b : static_cast<QMessageBox*>(d)->buttons()) {
    if (b->text().toStdString() == texto) {
      b->click();
      return;
    }
  }
  ADD_FAILURE() << "no hay botón " << texto;
  d->reject();
}

struct CasoCaja {
  // In the table below, the number added to the button choice picks the icon: 16 Critical, 32
  // Question, 48 Warning, 64 Information.
  int botones;
  QMessageBox::Icon icono;
  std::vector<std::string> textos;  // sorted
  std::string pulsa;
  int eleccion;
};

class OperadorVentana : public ::testing::Test {
 protected:
  QWidget ventana;
  // The operator's parent window; its title is used when a message has none.
  OperadorQt operador{&ventana};
  void SetUp() override { ventana.setWindowTitle("Ventana de prueba"); }
};

TEST_F(OperadorVentana, CajasDeLaPlataformaYSuRespuesta) {
  // For example, 3 + 32 shows No, Sí and Cancelar with a question icon, and pressing "&Sí" returns
  // kSi.
  const CasoCaja casos[] = {
      {0, QMessageBox::NoIcon, {"Aceptar"}, "Aceptar", kAceptar},
      {1, QMessageBox::NoIcon, {"Aceptar", "Cancelar"}, "Cancelar", kCancelar},
      {2 + 16, QMessageBox::Critical, {"&Anular", "&Omitir", "&Reintentar"}, "&Omitir", kIgnorar},
      {2 + 16, QMessageBox::Critical, {"&Anular", "&Omitir", "&Reintentar"}, "&Anular", kAbortar},
      {3 + 32, QMessageBox::Question, {"&No", "&Sí", "Cancelar"}, "&Sí", kSi},
      {4 + 48, QMessageBox::Warning, {"&No", "&Sí"}, "&No", kNo},
      {5 + 64, QMessageBox::Information, {"&Reintentar", "Cancelar"}, "&Reintentar", kReintentar},
  };
  for (const CasoCaja& c : casos) {
    SCOPED_TRACE(c.botones);
    std::string titulo, texto;
    QMessageBox::Icon icono{};
    std::vector<std::string> textos;
    Respondedor r({[&](QDialog* d) {
      auto* caja = static_cast<QMessageBox*>(d);
      titulo = caja->windowTitle().toStdString();
      texto = caja->text().toStdString();
      icono = caja->icon();
      textos = Textos(caja);
      Pulsa(d, c.pulsa);
    }});
    // The "\r" in the text reaches the box as "\n", while the title is passed unchanged.
    EXPECT_EQ(operador.Botones("Linea uno\rLinea dos", " Atencion!", c.botones), c.eleccion);
    EXPECT_EQ(titulo, " Atencion!");
    EXPECT_EQ(texto, "Linea uno\nLinea dos");
    EXPECT_EQ(icono, c.icono);
    EXPECT_EQ(textos, c.textos);
  }
  // The abort answer of an earlier case is still reported after later cases answered otherwise.
  EXPECT_TRUE(operador.Abandono());  // the Abort answer
}

TEST_F(OperadorVentana, MensajeSinTituloLlevaElDeLaVentana) {
  std::string titulo;
  Respondedor r({[&](QDialog* d) {
    titulo = d->windowTitle().toStdString();
    Pulsa(d, "Aceptar");
  }});
  // An empty title falls back to the parent window's title.
  operador.Mensaje("FINALIZADO", "");
  EXPECT_EQ(titulo, "Ventana de prueba");
  EXPECT_FALSE(operador.Abandono());
}

TEST_F(OperadorVentana, DialogoDeErrorNombraRutinaYRegistro) {
  ErrorEjecucion e{-2147217873, "la columna Codigo no admite NULL", 19, "23000", "SQLite"};
  e.registro = std::make_shared<RegistroSenalado>(
      RegistroSenalado{"AR_MAES.SEC", 12, "CL 0012", "EL SOL", "CL0012  EL SOL", 3, 4});
  const std::pair<std::string, int> respuestas[] = {
      {"&Reintentar", kReintentar}, {"&Ignorar", kIgnorar}, {"&Abandonar", kAbortar}};
  for (const auto& [boton, eleccion] : respuestas) {
    std::string texto, detalle, titulo;
    Respondedor r({[&](QDialog* d) {
      auto* caja = static_cast<QMessageBox*>(d);
      titulo = caja->windowTitle().toStdString();
      texto = caja->text().toStdString();
      detalle = caja->informativeText().toStdString();
      Pulsa(d, boton);
    }});
    // The title names the routine passed in, and each button maps to its own choice.
    EXPECT_EQ(operador.MuestraError(e, "ImportaMaestros"), eleccion);
    EXPECT_EQ(titulo, "Error en ImportaMaestros");
    EXPECT_NE(texto.find("la columna Codigo no admite NULL"), std::string::npos) << texto;
    // The detail names the file, the record number and the record's shown fields.
    EXPECT_NE(detalle.find("Archivo AR_MAES.SEC, registro 12: CL 0012 EL SOL"), std::string::npos);
    // The record's raw text is followed by a line of carets under the marked part.
    EXPECT_NE(detalle.find("CL0012  EL SOL\n  ^^^^"), std::string::npos) << detalle;
    EXPECT_EQ(operador.Abandono(), eleccion == kAbortar);
  }
}

TEST_F(OperadorVentana, PreguntaDeConexionConIconoCritico) {
  // Connection questions use the critical icon, and data questions the question icon.
  const std::pair<TipoPregunta, QMessageBox::Icon> casos[] = {
      {TipoPregunta::Conexion, QMessageBox::Critical},
      {TipoPregunta::Datos, QMessageBox::Question}};
  for (const auto& [tipo, esperado] : casos) {
    QMessageBox::Icon icono{};
    Respondedor r({[&](QDialog* d) {
      icono = static_cast<QMessageBox*>(d)->icon();
      Pulsa(d, "&No");
    }});
    // Answering "&No" makes Pregunta return false.
    EXPECT_FALSE(operador.Pregunta(" - Desea Intentarlo Nuevamente??? ", "t", tipo));
    EXPECT_EQ(icono, esperado);
  }
}

TEST_F(OperadorVentana, PreguntaDesdeElHiloDeTrabajoSeMuestraEnElDeLaVentana) {
  std::atomic<bool> fin = false;
  bool respuesta = false;
  bool enHiloVentana = false;
  Respondedor r({[&](QDialog* d) {
    // Records whether the dialog exists on the application's main thread, although the question
    // was asked from another thread.
    enHiloVentana = QThread::currentThread() == QApplication::instance()->thread();
    Pulsa(d, "&Sí");
  }});
  std::thread trabajo([&] {
    respuesta = operador.Pregunta("¿Vacía la tabla?", "Aviso", TipoPregunta::Datos);
    fin = true;
  });
  // Espera pumps events on this thread, which lets the worker's question be shown and answered.
  // Only after that is the worker joined.
  EXPECT_TRUE(Espera([&] { return fin.load(); }));
  trabajo.join();
  EXPECT_TRUE(respuesta);
  EXPECT_TRUE(enHiloVentana);
}

TEST_F(OperadorVentana, AccesoCanceladoOAceptado) {
  DatosAcceso datos{"srv", "BASE", "ana", "", 0};
  Respondedor cancela({[](QDialog* d) { d->findChild<QAbstractButton*>("bcCancelar")->click(); }});
  // A cancelled access dialog returns false and leaves the data as it was.
  EXPECT_FALSE(operador.PideAcceso(datos));
  EXPECT_EQ(datos.servidor, "srv");
  Respondedor acepta({[](QDialog* d) {
    // A password containing ";" must come back verbatim, and the fields not touched keep their
    // values.
    d->findChild<QLineEdit*>("TxtUserPassword")->setText("x;y");
    d->findChild<QAbstractButton*>("bcAceptar")->click();
  }});
  EXPECT_TRUE(operador.PideAcceso(datos));
  EXPECT_EQ(datos.password, "x;y");
  EXPECT_EQ(datos.base, "BASE");
}

}  // namespace
}  // namespace orba::gui
