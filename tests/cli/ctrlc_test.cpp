// Ctrl-C during a run: a child orbamig, its standard input a terminal, is interrupted while it
// waits for the operator's answer (a point every run reaches, so the test does not race the run).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "cli/Ejecuta.h"
#include "soporte/DirectorioTemporal.h"

namespace orba::prueba {
namespace {

namespace fs = std::filesystem;

// Starts orbamig in `dir` with a terminal as its standard input and its output in files.
pid_t Lanza(const fs::path& dir, const std::vector<std::string>& args, int& terminal) {
  int esclavo = -1;
  if (openpty(&terminal, &esclavo, nullptr, nullptr, nullptr) != 0) return -1;
  int salida = open((dir / "salida").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  int errores = open((dir / "errores").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = LanzaOrbamig(args, dir, esclavo, salida, errores);
  close(esclavo);
  close(salida);
  close(errores);
  return pid;
}

bool Espera(const fs::path& archivo, const std::string& texto) {
  auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < hasta) {
    if (LeeArchivo(archivo).find(texto) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

class CtrlC : public ConDirectorioTemporal {
 protected:
  void SetUp() override {
    fs::path generador = Herramienta("genera_datos");
    if (!fs::exists(generador)) GTEST_SKIP() << "falta " << generador;
    ASSERT_EQ(Ejecuta(generador, {"--dir", "datos", "--escala", "1"}, dir.Ruta()).estado, 0);
  }
  VariableEntorno datos_{"ORBAMIG_DATOS_USUARIO", (dir / "usuario").string()};
};

TEST_F(CtrlC, CtrlCDiceQueQuedoYComoCompletarLaCorrida) {
  int terminal = -1;
  // Without --si the formulas converter asks before emptying its table.
  pid_t pid = Lanza(dir.Ruta(),
                    {"--base", "o.db", "--informe", "i.json", "cambio-version", "--dir",
                     "datos/DAROROVU", "--grupos", "tablas,conceptos,legajos"},
                    terminal);
  ASSERT_GT(pid, 0);
  bool pregunta = Espera(dir / "errores", "[s/n]");
  kill(pid, SIGINT);
  int estado = 0;
  waitpid(pid, &estado, 0);
  close(terminal);
  ASSERT_TRUE(pregunta) << LeeArchivo(dir / "errores");
  std::string errores = LeeArchivo(dir / "errores");
  ASSERT_TRUE(WIFEXITED(estado)) << errores;
  EXPECT_EQ(WEXITSTATUS(estado), 130) << errores;

  const std::string completar =
      "orbamig --base o.db --informe i.json cambio-version --dir datos/DAROROVU --grupos "
      "conceptos,legajos";
  // asked between the concepts and the formulas: no stage was under way
  EXPECT_NE(errores.find("interrumpido con Ctrl-C después de Conceptos (paso 2 de 3)"),
            std::string::npos)
      << errores;
  EXPECT_NE(errores.find("Para completar la corrida:\n    " + completar + "\n"), std::string::npos)
      << errores;
  auto informe = nlohmann::json::parse(LeeArchivo(dir / "i.json"));
  EXPECT_EQ(informe["estado"], 130);
  EXPECT_EQ(informe["interrumpido"]["convertidor"], "");
  EXPECT_EQ(informe["interrumpido"]["completar"], completar);
  EXPECT_NE(LeeArchivo(dir / "salida").find("Tablas "), std::string::npos);  // what was done

  // The finished converters' rows were kept; the formulas' table was never emptied.
  EXPECT_GT(CuentaFilas(dir / "o.db", "P_TA_EstadoCivil"), 0);
  EXPECT_GT(CuentaFilas(dir / "o.db", "p_ma_CONCEPTOS"), 0);
  EXPECT_EQ(CuentaFilas(dir / "o.db", "p_ma_legajos"), 0);
}

}  // namespace
}  // namespace orba::prueba
