/*
 * Exercises Secuencializar, which writes the dump batch as Tmp.bat in the system directory and
 * runs it with the program's own interpreter or with the system's. It reports details, warnings
 * and an end message along the way. The fixture builds own-interpreter parameters around a dump
 * command template. Other tests cover RevisaVolcados, which checks after a system run which .SEC
 * files were really written, the splitting of command templates into arguments, and
 * plataforma::Proceso exit codes, timeouts and working directory.
 */
#include "legacy/Secuencializar.h"

#include <string>
#include <vector>

#include "Temporal.h"
#include "legacy/EjecutaLote.h"
#include "legacy/LectorSecuencial.h"
#include "platform/Proceso.h"

namespace orba::legacy {
namespace {

using prueba::DirectorioTemporal;

// Records the detail texts of the run.
class ProgresoGrabado : public Progreso {
 public:
  // Only the total from Comienza is kept; tests compare it with the number of dump lines.
  void Comienza(std::string_view, uint64_t total) override { total_ = total; }
  // Detail texts are kept in order, so tests can check the first and the last.
  void Detalle(std::string_view t) override { detalles.emplace_back(t); }
  void Avance(uint64_t) override {}
  void Termina() override {}
  std::vector<std::string> detalles;
  uint64_t total_ = 0;
};

class SecuencializarTest : public DirectorioTemporal {
 protected:
  void SetUp() override {
    DirectorioTemporal::SetUp();
    // A non-empty ComandoLote result means batches go through cmd.exe here, and these tests rely
    // on POSIX commands such as cp and false.
    if (!plataforma::ComandoLote("x").empty()) GTEST_SKIP() << "runs under cmd.exe here";
  }
  ParametrosVolcado Parametros(const std::string& comando) {
    ParametrosVolcado p;
    // The system directory is inside the per-test directory, so the batch and its dumps stay
    // there.
    p.directorioSistema = (dir_ / "ORBA").string();
    p.directorioDatos = "DATOS";
    // The template takes {btr} and {sec} placeholders; later tests pass an empty one to use the
    // built-in reader.
    p.comandoVolcado = comando;
    p.ejecucion = EjecucionLote::Propia;
    return p;
  }
  OperadorGuion operador_;
  ProgresoGrabado progreso_;
  Informe informe_;
};

// A stand-in dump command (copies the file) shows which files the batch asked for, with the
// DOS paths of the batch mapped to native ones and letter case of the files ignored.
TEST_F(SecuencializarTest, OwnInterpreterRunsEachDumpLine) {
  // The lower-case ar_tabla.btr shows that file names match regardless of case. No AR_FCMOV.BTR is
  // written, which gives the single warning.
  Escribe("ORBA/datos/ar_tabla.btr", "tablas");
  Escribe("ORBA/datos/AR_MAES.BTR", "maestros");
  ParametrosVolcado p = Parametros("cp {btr} {sec}");
  p.pausar = true;
  std::vector<std::string> pausas;
  p.pausa = [&](std::string_view t) { pausas.emplace_back(t); };
  // These three boxes give three dump lines, hence a total of 3. Two of them have sources, hence 2
  // dumps.
  p.tablas[0] = p.tablas[2] = p.tablas[3] = true;
  auto r = Secuencializar(p, operador_, progreso_, &informe_);
  EXPECT_TRUE(r.iniciado);
  EXPECT_EQ(r.volcados, 2u);
  // The .SEC file gets the upper-case name the batch uses, though its source was lower case.
  EXPECT_EQ(Lee(dir_ / "ORBA/datos/AR_TABLA.SEC"), "tablas");
  EXPECT_EQ(Lee(dir_ / "ORBA/datos/AR_MAES.SEC"), "maestros");
  ASSERT_EQ(r.avisos.size(), 1u) << "AR_FCMOV.BTR is missing";
  EXPECT_NE(r.avisos[0].find("AR_FCMOV.BTR"), std::string::npos) << r.avisos[0];
  EXPECT_EQ(progreso_.total_, 3u);
  EXPECT_EQ(progreso_.detalles.front(), "Secuencializando! " + r.rutaLote);
  EXPECT_EQ(progreso_.detalles.back(), "...");
  EXPECT_EQ(operador_.Mensajes(),
            std::vector<std::string>{"Finalizado el proceso de Secuencializar"});
  // There are five pauses: one after the CD line, one after the engine load, and one after each of
  // the three dumps.
  EXPECT_EQ(pausas, std::vector<std::string>(5, kTextoPausa)) << "pause lines";
  const auto& resumen = informe_.Convertidores().at(0);
  EXPECT_EQ(resumen.leidos, 3u);
  EXPECT_EQ(resumen.escritos, 2u);
  EXPECT_EQ(resumen.leidos, resumen.escritos + resumen.omitidos + resumen.rechazados);
  // The temporary path has no drive letter, so the batch starts with an empty line.
  EXPECT_EQ(Lee(dir_ / "ORBA/Tmp.bat").substr(0, 3), "\r\nC") << "no drive letters here";
}

TEST_F(SecuencializarTest, FailingOrMissingDumpCommandIsReportedPerFile) {
  Escribe("ORBA/DATOS/AR_TABLA.BTR", "x");
  Escribe("ORBA/DATOS/AR_STOCK.BTR", "x");
  const struct {
    const char* comando;
    const char* texto;
  } casos[] = {
      {"orbamig-no-existe-este-programa {btr} {sec}", "no se pudo iniciar"},
      {"false", "terminó con código 1"},
  };
  // A command that cannot start and one that exits with 1 both give one warning per dump line, and
  // the run still ends with the end message. A null report is accepted.
  for (const auto& c : casos) {
    ParametrosVolcado p = Parametros(c.comando);
    // Boxes 0 and 9 select AR_TABLA and AR_STOCK, whose sources exist, so both failures come from
    // the command.
    p.tablas[0] = p.tablas[9] = true;
    auto r = Secuencializar(p, operador_, progreso_, nullptr);
    ASSERT_EQ(r.avisos.size(), 2u) << c.comando;
    for (const auto& a : r.avisos) {
      EXPECT_EQ(a.rfind("Error al Generar el : ", 0), 0u) << a;
      EXPECT_NE(a.find(c.texto), std::string::npos) << a;
    }
    EXPECT_EQ(operador_.Mensajes().back(), "Finalizado el proceso de Secuencializar");
  }
}

// After the system's interpreter, whose exit code says nothing of the dumps: a .SEC file the
// batch did not write (missing, or left from before) is a failed dump; a missing .BTR is told as
// the own interpreter tells it; what was written counts as dumped. "CD" lines are followed.
TEST_F(SecuencializarTest, DumpsTheSystemBatchDidNotWriteAreFailures) {
  namespace fs = std::filesystem;
  Escribe("ORBA/DATOS/AR_TABLA.BTR", "x");
  Escribe("ORBA/DATOS/AR_MAES.BTR", "x");
  Escribe("ORBA/DATOS/AR_STOCK.BTR", "x");
  Escribe("ORBA/DATOS/AR_MAES.SEC", "de una corrida anterior");
  // AR_MAES.SEC is set an hour back and desde is taken after that, so the stale file counts as not
  // generated. ar_tabla.sec is written after desde, in lower case, and counts as dumped.
  auto antes = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(dir_ / "ORBA/DATOS/AR_MAES.SEC", antes);
  auto desde = fs::file_time_type::clock::now();
  Escribe("ORBA/DATOS/ar_tabla.sec", "recién volcado");
  const std::string lote =
      "CD DATOS\r\nBUTIL -SAVE AR_TABLA.BTR AR_TABLA.SEC\r\nBUTIL -SAVE AR_MAES.BTR "
      "AR_MAES.SEC\r\nBUTIL -SAVE AR_STOCK.BTR AR_STOCK.SEC\r\nBUTIL -SAVE AR_ARTIC.BTR "
      "AR_ARTIC.SEC\r\n";
  informe_.Comienza("Secuencializar", "Tmp.bat");
  // The environment is built by hand, with zero counters, so RevisaVolcados runs without executing
  // anything. The batch's "CD DATOS" line makes its relative names resolve under ORBA/DATOS.
  EntornoLote e{progreso_, &informe_, (dir_ / "ORBA" / "Tmp.bat").string(), {}, {}, {}, 0, 0};
  RevisaVolcados(lote, desde, e);
  EXPECT_EQ(e.volcados, 1u);
  ASSERT_EQ(e.avisos.size(), 3u);
  EXPECT_NE(e.avisos[0].find("AR_MAES.SEC (el lote terminó sin generarlo)"), std::string::npos);
  EXPECT_NE(e.avisos[1].find("AR_STOCK.SEC (el lote terminó sin generarlo)"), std::string::npos);
  // AR_ARTIC.BTR was never written, so its warning is the missing-source text rather than a failed
  // dump.
  EXPECT_NE(e.avisos[2].find("No existe el archivo"), std::string::npos) << e.avisos[2];
  // Only the two unwritten .SEC files count as rejections; the missing source does not.
  EXPECT_EQ(informe_.Totales().rechazados, 2u);
}

// The built-in reader refuses a file that is not a Btrieve file; the run goes on.
TEST_F(SecuencializarTest, BuiltInReaderFailureIsReportedAndRunEnds) {
  // Text that is not a Btrieve file makes the built-in reader fail. That gives one warning and one
  // rejection, and the run still ends normally.
  Escribe("ORBA/DATOS/AR_TABLA.BTR", "esto no es un archivo Btrieve");
  ParametrosVolcado p = Parametros("");
  p.tablas[0] = true;
  auto r = Secuencializar(p, operador_, progreso_, &informe_);
  EXPECT_EQ(r.volcados, 0u);
  ASSERT_EQ(r.avisos.size(), 1u);
  EXPECT_NE(r.avisos[0].find("AR_TABLA.BTR"), std::string::npos) << r.avisos[0];
  EXPECT_EQ(informe_.Convertidores().at(0).rechazados, 1u);
  EXPECT_EQ(operador_.Mensajes().back(), "Finalizado el proceso de Secuencializar");
}

// A batch that cannot be written is a failed run (non-zero status), not just a notice.
TEST_F(SecuencializarTest, LoteQueNoSePuedeEscribirEsUnaFalla) {
  ParametrosVolcado p = Parametros("cp {btr} {sec}");
  // This directory does not exist, so Tmp.bat cannot be written.
  p.directorioSistema = (dir_ / "no" / "existe").string();
  Secuencializar(p, operador_, progreso_, &informe_);
  EXPECT_EQ(informe_.Estado(), 1);
  EXPECT_FALSE(informe_.Totales().fallas.empty());
}

// The batch cannot be written, or (here, where the system has no command interpreter) the
// process cannot be started: the label shows the error, then "..." and the end message.
TEST_F(SecuencializarTest, BatchThatCannotStartShowsTheErrorAndStillEnds) {
  ParametrosVolcado sinDirectorio = Parametros("cp {btr} {sec}");
  sinDirectorio.directorioSistema = (dir_ / "no" / "existe").string();
  ParametrosVolcado sinInterprete = Parametros("cp {btr} {sec}");
  // Only sinInterprete needs this directory: its batch is written and starting the interpreter
  // fails, while sinDirectorio fails earlier, at writing.
  std::filesystem::create_directories(dir_ / "ORBA");
  sinInterprete.ejecucion = EjecucionLote::Sistema;
  for (const ParametrosVolcado& p : {sinDirectorio, sinInterprete}) {
    OperadorGuion operador;
    ProgresoGrabado progreso;
    auto r = Secuencializar(p, operador, progreso, nullptr);
    EXPECT_FALSE(r.iniciado);
    const std::string error = "Error al Generar el : " + r.rutaLote;
    // The error detail is matched whole, with the batch path from rutaLote, anywhere in the
    // details.
    EXPECT_NE(std::find(progreso.detalles.begin(), progreso.detalles.end(), error),
              progreso.detalles.end())
        << r.rutaLote;
    EXPECT_EQ(progreso.detalles.back(), "...");
    EXPECT_EQ(operador.Mensajes(),
              std::vector<std::string>{"Finalizado el proceso de Secuencializar"});
  }
}

TEST(ArmaComandoVolcadoTest, TemplateBecomesArgumentsWithoutAShell) {
  // The .SEC path contains ';' and spaces and must stay a single argument. Placeholders are
  // replaced inside quoted words too. A template without placeholders gets both paths appended.
  // Quotes group words, "" gives an empty argument, and an empty template gives no arguments.
  const struct {
    const char* plantilla;
    std::vector<std::string> args;
  } casos[] = {
      {"cp {btr} {sec}", {"cp", "/d/A.BTR", "/d/A;rm -rf x.SEC"}},
      {"dumper", {"dumper", "/d/A.BTR", "/d/A;rm -rf x.SEC"}},
      {"dosemu -E \"BUTIL -SAVE {btr} {sec}\" -C {dir}",
       {"dosemu", "-E", "BUTIL -SAVE /d/A.BTR /d/A;rm -rf x.SEC", "-C", "/d"}},
      {"  x  'a b'  \"\" ", {"x", "a b", "", "/d/A.BTR", "/d/A;rm -rf x.SEC"}},
      {"", {}},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ArmaComandoVolcado(c.plantilla, "/d/A.BTR", "/d/A;rm -rf x.SEC", "/d"), c.args)
        << c.plantilla;
  }
}

TEST(ProcesoTest, ExitCodesAndStartFailures) {
  if (!plataforma::ComandoLote("x").empty()) GTEST_SKIP() << "POSIX commands";
  const struct {
    std::vector<std::string> comando;
    int codigo;
  } casos[] = {
      {{"true"}, 0},
      {{"sh", "-c", "exit 3"}, 3},
      {{"sh", "-c", "kill -9 $$"}, 128 + 9},
  };
  // A process killed by signal 9 is expected to report 128 + 9, as shells do.
  for (const auto& c : casos) {
    auto p = plataforma::Proceso::Inicia(c.comando);
    ASSERT_TRUE(p.has_value()) << c.comando.back();
    EXPECT_TRUE(p->Espera(std::chrono::seconds(30)));
    EXPECT_EQ(p->CodigoSalida(), c.codigo) << c.comando.back();
  }
  auto lento = plataforma::Proceso::Inicia({"sleep", "5"});
  ASSERT_TRUE(lento.has_value());
  // A wait shorter than the sleep returns false, and the code stays kActivo while the process
  // runs.
  EXPECT_FALSE(lento->Espera(std::chrono::milliseconds(20)));
  EXPECT_EQ(lento->CodigoSalida(), plataforma::Proceso::kActivo);
  EXPECT_FALSE(plataforma::Proceso::Inicia({"orbamig-no-existe-este-programa"}).has_value());
  // An unknown program and an empty argument list both fail to start and give no value.
  EXPECT_FALSE(plataforma::Proceso::Inicia({}).has_value());
}

TEST(ProcesoTest, RunsInTheGivenDirectory) {
  if (!plataforma::ComandoLote("x").empty()) GTEST_SKIP() << "POSIX commands";
  auto dir = std::filesystem::temp_directory_path();
  auto p = plataforma::Proceso::Inicia(
      {"sh", "-c", "test \"$(pwd -P)\" = \"$(cd " + dir.string() + " && pwd -P)\""}, dir);
  ASSERT_TRUE(p.has_value());
  ASSERT_TRUE(p->Espera(std::chrono::seconds(30)));
  EXPECT_EQ(p->CodigoSalida(), 0);
}

}  // namespace
}  // namespace orba::legacy

namespace orba::legacy {
namespace {

// A real Btrieve file dumped by the built-in reader through the batch, then read back in slot
// mode with the slot length taken from the file.
TEST_F(SecuencializarTest, BuiltInReaderDumpIsReadBackRecordByRecord) {
  auto muestra = std::filesystem::path(ORBAMIG_SHARED_DIR) / "btrieve-samples" / "MBBSEMU.DAT";
  // The sample comes from a shared directory; without it the test is skipped.
  if (!std::filesystem::exists(muestra)) GTEST_SKIP() << "no Btrieve samples here";
  std::filesystem::create_directories(dir_ / "ORBA" / "DATOS");
  std::filesystem::copy_file(muestra, dir_ / "ORBA" / "DATOS" / "AR_TABLA.BTR");
  ParametrosVolcado p = Parametros("");
  p.tablas[0] = true;
  auto r = Secuencializar(p, operador_, progreso_, nullptr);
  ASSERT_EQ(r.volcados, 1u) << (r.avisos.empty() ? "" : r.avisos[0]);
  // A slot length of 0 makes the reader take the length from the file. 3 + 74 + 2 matches the
  // layout Ranuras in BaseSueldos.cpp writes: "74," then the 74-byte body then CRLF.
  auto lector = LectorSecuencial::Ranuras(dir_ / "ORBA" / "DATOS" / "AR_TABLA.SEC", 0);
  EXPECT_EQ(lector.LargoRanura(), 3u + 74u + 2u);
  Registro reg;
  int n = 0;
  while (lector.Siguiente(reg)) {
    EXPECT_EQ(reg.cuerpo.size(), 74u);
    ++n;
  }
  // Four records are expected, each read through to the end of the file.
  EXPECT_EQ(n, 4);
}

}  // namespace
}  // namespace orba::legacy
