// Runs from the windows: the load (start-up routine, access dialog), "&Ejecutar" on a generated
// data set with a scripted operator, the buttons during a run, abandoning a run, the summary.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <QTableWidget>
#include <cstdlib>
#include <thread>

#include "Dialogos.h"
#include "app/gui/ProgresoQt.h"
#include "app/gui/VentanaCambioVersion.h"
#include "app/gui/VentanaImporta.h"
#include "app/gui/VentanaImportar.h"
#include "db/DB_Dll.h"
#include "soporte/ConsultasPrueba.h"
#include "soporte/DirectorioTemporal.h"

namespace orba::gui {
namespace {

namespace fs = std::filesystem;
using prueba::Espera;
using prueba::Respondedor;
using prueba::UnoDe;

// Each test gets a fresh generated data set (scale 1, seed 1) in its temporary directory, plus a
// database file there. The test is skipped when the generator binary has not been built.
class CorridaVentana : public prueba::ConDirectorioTemporal {
 protected:
  void SetUp() override {
    fs::path gen = fs::path(ORBAMIG_BINARY_DIR) / "genera_datos";
    if (!fs::exists(gen)) GTEST_SKIP() << "falta " << gen;
    std::string cmd = fmt::format("'{}' --dir '{}' --escala 1 --semilla 1 >/dev/null", gen.string(),
                                  dir.Ruta().string());
    // A nonzero exit status from the generator fails the setup.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    inicio.base = (dir / "orba.db").string();
    // Every window in these tests reaches the same DB_Dll through `inicio`.
    inicio.db = &db;
  }
  // Clicks the button and waits for the run to end; the run buttons are disabled meanwhile.
  void Ejecuta(VentanaCorrida& v, QPushButton* boton) {
    // The run must report Corriendo right after the click and then finish in the background. An
    // ASSERT failing here only leaves this helper, and the test that called it continues.
    boton->click();
    ASSERT_TRUE(v.Corriendo());
    EXPECT_FALSE(boton->isEnabled());
    ASSERT_TRUE(Espera([&] { return !v.Corriendo(); }));
    EXPECT_TRUE(boton->isEnabled());
  }
  // Returns the single value of the query, used below for row counts.
  std::string Uno(const std::string& sql) { return UnoDe(db, sql); }

  DB_Dll db;
  InicioVentana inicio;
  OperadorGuion guion;
};

TEST_F(CorridaVentana, ImportarTablasYChequesEnCartera) {
  VentanaImportar v(inicio);
  ASSERT_TRUE(v.Carga());
  v.UsaOperador(&guion);
  v.show();
  v.TxtDir->setText(QString::fromStdString((dir / "ORBA").string()));
  v.ChkTablas[comercial::kTablas]->setChecked(true);
  v.ChkTablas[comercial::kCheques]->setChecked(true);
  Ejecuta(v, v.CmdEjecutar);
  // The messages the scripted operator received, in order.
  EXPECT_EQ(guion.Mensajes(), (std::vector<std::string>{"Caja cancelado", "FINALIZADO"}));
  EXPECT_NE(Uno("select count(*) from TA_Estados"), "0");
  ASSERT_NE(v.UltimoInforme(), nullptr);
  ASSERT_EQ(v.UltimoInforme()->Convertidores().size(), 1u);
  const ResumenConvertidor& r = v.UltimoInforme()->Convertidores()[0];
  EXPECT_GT(r.escritos, 0u);
  // Every record read must be accounted for as written, skipped or rejected.
  EXPECT_EQ(r.leidos, r.escritos + r.omitidos + r.rechazados);
  ASSERT_NE(v.Resumen(), nullptr);
  EXPECT_TRUE(v.Resumen()->isVisible());
  EXPECT_EQ(v.Resumen()->Tabla->rowCount(), 2);  // the converter and the totals
  // Column 3 of the converter's row shows its written count.
  EXPECT_EQ(v.Resumen()->Tabla->item(0, 3)->text().toULongLong(), r.escritos);
}

TEST_F(CorridaVentana, CambioVersionEmpresas) {
  FrmCambioVersion v(inicio);
  ASSERT_TRUE(v.Carga());
  v.UsaOperador(&guion);
  v.TxtDir->setText(QString::fromStdString((dir / "DAROROVU").string()));
  v.ChkSecuencializar->setChecked(false);
  for (int i = 0; i < sueldos::kCantidadGrupos; ++i)
    v.ChkTablas[i]->setChecked(i == sueldos::kEmpresas);
  Ejecuta(v, v.CmdEjecutar);
  EXPECT_EQ(guion.Mensajes().back(), "FINALIZADO");
  EXPECT_NE(Uno("select count(*) from p_ma_empresas"), "0");
  // The window's last state must match the state of its last report.
  EXPECT_EQ(v.UltimoEstado(), v.UltimoInforme()->Estado());
}

// Abandons the run at its n-th record, as the window's "&Cancelar" does.
class AbandonaEnElRegistro : public ProgresoQt {
 public:
  // Stops the run at record `n` without a window: it abandons itself before passing that record to
  // the base class.
  explicit AbandonaEnElRegistro(uint64_t n) : n_(n) {}
  void Avance(uint64_t n) override {
    // Abandona is called before the base Avance, so record n itself is what throws
    // CorridaAbandonada.
    if (n == n_) Abandona();
    ProgresoQt::Avance(n);
  }

 private:
  uint64_t n_;
};

TEST_F(CorridaVentana, AbandonarAMitadDeUnConvertidorNoDejaFilasContadasSinGuardar) {
  FrmCambioVersion v(inicio);
  ASSERT_TRUE(v.Carga());
  v.UsaOperador(&guion);
  v.TxtDir->setText(QString::fromStdString((dir / "DAROROVU").string()));
  v.ChkSecuencializar->setChecked(false);
  for (int i = 0; i < sueldos::kCantidadGrupos; ++i)
    v.ChkTablas[i]->setChecked(i == sueldos::kSindicatos);
  // A full first run fills P_TA_SINDICATOS, so the abandoned run has a nonzero count to preserve.
  Ejecuta(v, v.CmdEjecutar);
  std::string antes = Uno("select count(*) from P_TA_SINDICATOS");
  ASSERT_NE(antes, "0");

  AbandonaEnElRegistro progreso(3);
  Informe informe;
  Contexto ctx{db, guion, progreso, informe};
  // The conversion runs directly on this thread with the window's controls, and the exception
  // reaches the test.
  EXPECT_THROW(sueldos::CorreCambioVersion(ctx, v.Controles()), CorridaAbandonada);
  // An unchanged count shows that the rows handled before record 3 were not kept.
  EXPECT_EQ(Uno("select count(*) from P_TA_SINDICATOS"), antes);  // as before the run
  ASSERT_FALSE(informe.Convertidores().empty());
  const ResumenConvertidor& r = informe.Convertidores().back();
  // The converter that was cut reports zero written records.
  EXPECT_EQ(r.escritos, 0u) << r.nombre;
  EXPECT_EQ(r.leidos, r.escritos + r.omitidos + r.rechazados);
}

TEST_F(CorridaVentana, DirectorioInexistenteNoCorre) {
  FrmCambioVersion v(inicio);
  ASSERT_TRUE(v.Carga());
  v.UsaOperador(&guion);
  v.TxtDir->setText(QString::fromStdString((dir / "NOESTA").string()));
  // With a missing directory the click starts no run and makes a single "botones" call carrying
  // the message.
  v.CmdEjecutar->click();
  EXPECT_FALSE(v.Corriendo());
  ASSERT_EQ(guion.llamadas.size(), 1u);
  EXPECT_EQ(guion.llamadas[0].tipo, "botones");
  EXPECT_NE(guion.llamadas[0].texto.find("No existe el directorio de datos"), std::string::npos);
}

TEST_F(CorridaVentana, PorArchivoMuestraLaConexion) {
  FrmImporta v(inicio);
  ASSERT_TRUE(v.Carga());
  std::string esperado =
      fmt::format("Base: {} Server: {} Usuario: {}", db.gDBName, db.gServidor, db.gUsuario);
  // The connection label is built from the database name, server and user that DB_Dll holds after
  // loading.
  EXPECT_EQ(v.LblConexion->text().toStdString(), esperado);
  EXPECT_NE(db.gDBName, "");
}

TEST_F(CorridaVentana, PorArchivoTablasCorreLaRutinaDelBoton) {
  FrmImporta v(inicio);
  ASSERT_TRUE(v.Carga());
  v.UsaOperador(&guion);
  v.show();
  v.TxtTablas->setText(QString::fromStdString((dir / "ORBA" / "DATOS" / "AR_TABLA.SEC").string()));
  Ejecuta(v, v.CmdTablas);
  EXPECT_EQ(guion.Mensajes(), (std::vector<std::string>{"Proceso Finalizado"}));
  ASSERT_NE(v.UltimoInforme(), nullptr);
  ASSERT_EQ(v.UltimoInforme()->Convertidores().size(), 1u);
  const ResumenConvertidor& r = v.UltimoInforme()->Convertidores()[0];
  EXPECT_FALSE(r.faltaArchivo);
  EXPECT_GT(r.leidos, 0u);
  EXPECT_EQ(r.leidos, r.escritos + r.omitidos + r.rechazados);
}

TEST(CargaVentana, SinParametrosNiBasePideElAccesoYCancelarTermina) {
  DB_Dll db;
  InicioVentana inicio;
  inicio.db = &db;
  FrmCambioVersion v(inicio);
  std::string titulo;
  // The only queued action cancels the access dialog and records its title.
  Respondedor r({[&](QDialog* d) {
    titulo = d->windowTitle().toStdString();
    d->findChild<QAbstractButton*>("bcCancelar")->click();
  }});
  EXPECT_FALSE(v.Carga());
  EXPECT_EQ(titulo, "Control de Acceso");
  // After the cancellation the database stays closed.
  EXPECT_FALSE(db.gOpenFlag);
}

// A window whose run is a loop of records that only ends when abandoned.
class VentanaSinFin : public VentanaCorrida {
 public:
  using VentanaCorrida::Salir;
  using VentanaCorrida::VentanaCorrida;
  // `porRegistro`: what each record asks besides its progress.
  void Empieza(std::function<void(Contexto&)> porRegistro = [](Contexto&) {}) {
    // The loop allows up to 1,999,999 records at 200 µs each, at least about 400 s in total. That
    // is well past Espera's 30 s default, so the run effectively ends only when abandoned.
    Corre([porRegistro](Contexto& ctx) {
      ctx.informe.Comienza("SinFin", "SINFIN.SEC");
      for (uint64_t n = 1; n < 2'000'000; ++n) {
        ctx.informe.Leido();
        porRegistro(ctx);
        // Abandonment surfaces here, when the progress is reported.
        ctx.progreso.Avance(n);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
  }
};

TEST_F(CorridaVentana, VentanaDestruidaDuranteLaCorridaNoQuedaEsperandoUnDialogo) {
  auto v = std::make_unique<VentanaSinFin>(inicio);
  ASSERT_TRUE(v->Carga());
  // Every record asks the operator for a message, so the worker soon blocks waiting for a dialog.
  v->Empieza([](Contexto& ctx) { ctx.operador.Mensaje("¿sigue?", ""); });
  // The test passes by returning at all; a hang here would be the failure.
  v.reset();  // the worker waits on a dialog the window thread has not shown yet
  SUCCEED();
}

TEST_F(CorridaVentana, CancelarDuranteLaCorridaPreguntaYLaAbandona) {
  VentanaSinFin v(inicio);
  ASSERT_TRUE(v.Carga());
  v.show();
  v.Empieza();
  std::string pregunta;
  // The first dialog is answered No and the second Yes.
  Respondedor r(
      {[&](QDialog* d) {
         pregunta = static_cast<QMessageBox*>(d)->text().toStdString();
         static_cast<QMessageBox*>(d)->button(QMessageBox::No)->click();
       },
       [](QDialog* d) { static_cast<QMessageBox*>(d)->button(QMessageBox::Yes)->click(); }});
  v.Salir();  // No: the run goes on
  EXPECT_EQ(pregunta, "Hay una importación en curso. ¿Desea abandonarla?");
  EXPECT_TRUE(v.Corriendo());
  v.close();  // closing asks too; Yes: abandoned, and the window closes when the run has ended
  ASSERT_TRUE(Espera([&] { return !v.Corriendo(); }));
  EXPECT_EQ(r.Respondidos(), 2);
  EXPECT_EQ(v.UltimoEstado(), 3);
  ASSERT_EQ(v.UltimoInforme()->Convertidores().size(), 1u);
  // The single converter of the run is reported as abandoned.
  EXPECT_TRUE(v.UltimoInforme()->Convertidores()[0].abandonado);
  EXPECT_FALSE(v.isVisible());
}

}  // namespace
}  // namespace orba::gui
