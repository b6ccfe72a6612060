/*
 * Checks how a step failure reaches the operator. EjecutaConConvencion runs the step again while
 * the operator answers kReintentar, returns Ignorado and calls the ignore callback on kIgnorar,
 * and returns Abandonar on any other answer. OperadorFijo answers every prompt with fixed choices
 * for unattended runs and keeps the errors and messages it gets. OperadorGuion replays scripted
 * answers in order, then falls back to defaults, and records the calls it receives.
 */
#include "corrida/Operador.h"

#include <gtest/gtest.h>

#include "corrida/ConvencionError.h"

namespace orba {
namespace {

// Only the description varies between errors; the tests read it back through the ignore callback
// and Errores().
ErrorEjecucion Error(const char* texto) { return {-2147217873, texto, 2627, "23000", "DB"}; }

// A step that fails `fallas` times, then succeeds.
struct Paso {
  // Number of calls that fail before the step succeeds.
  int fallas;
  int llamadas = 0;
  std::optional<ErrorEjecucion> operator()() {
    ++llamadas;
    // With fallas 2, calls 1 and 2 fail and call 3 returns nullopt, which is why the retry case
    // expects 3 calls.
    if (llamadas <= fallas) return Error("clave duplicada");
    return std::nullopt;
  }
};

TEST(ConvencionError, SegunLaEleccionDelOperador) {
  struct Caso {
    const char* nombre;
    std::deque<int> respuestas;
    int fallas;
    Resultado esperado;
    int pasos;
    int ignorados;
  };
  // Columns: scripted answers to errors, failures of the step, expected result, calls to the step,
  // calls to the ignore callback. In "reintentar y luego ignorar" the first failure is retried and
  // the second ignored, so the step runs twice and the callback once.
  const Caso casos[] = {
      {"sin error", {}, 0, Resultado::Hecho, 1, 0},
      {"reintentar y luego sale bien", {kReintentar, kReintentar}, 2, Resultado::Hecho, 3, 0},
      {"ignorar", {kIgnorar}, 5, Resultado::Ignorado, 1, 1},
      {"reintentar y luego ignorar", {kReintentar, kIgnorar}, 5, Resultado::Ignorado, 2, 1},
      {"abortar", {kAbortar}, 5, Resultado::Abandonar, 1, 0},
      {"cancelar", {kCancelar}, 5, Resultado::Abandonar, 1, 0},
      {"cualquier otro valor", {0}, 5, Resultado::Abandonar, 1, 0},
  };
  for (const auto& c : casos) {
    OperadorGuion op;
    op.respuestasError = c.respuestas;
    Paso paso{c.fallas};
    int ignorados = 0;
    std::string motivo;
    // std::ref makes the calls land on this paso, so llamadas can be checked afterwards.
    Resultado r =
        EjecutaConConvencion(op, "ImportaLegajos", std::ref(paso), [&](const ErrorEjecucion& e) {
          ++ignorados;
          motivo = e.descripcion;
        });
    EXPECT_EQ(r, c.esperado) << c.nombre;
    EXPECT_EQ(paso.llamadas, c.pasos) << c.nombre;
    EXPECT_EQ(ignorados, c.ignorados) << c.nombre;
    if (ignorados > 0) {
      EXPECT_EQ(motivo, "clave duplicada") << c.nombre;
    }
    // Whenever the step fails, the first recorded call is the error prompt, titled with the task
    // name given to EjecutaConConvencion.
    if (c.fallas > 0) {
      ASSERT_FALSE(op.llamadas.empty()) << c.nombre;
      EXPECT_EQ(op.llamadas[0].tipo, "error");
      EXPECT_EQ(op.llamadas[0].titulo, "ImportaLegajos");
    }
  }
}

TEST(OperadorFijo, PoliticaDesatendida) {
  OperadorFijo ignora(kIgnorar, true);
  OperadorFijo abandona(kAbortar, false);
  EXPECT_EQ(ignora.MuestraError(Error("x"), "R"), kIgnorar);
  EXPECT_EQ(abandona.MuestraError(Error("x"), "R"), kAbortar);
  ASSERT_EQ(ignora.Errores().size(), 1u);
  EXPECT_EQ(ignora.Errores()[0].descripcion, "x");

  // The second constructor argument decides data questions, but connection questions always get
  // false.
  EXPECT_TRUE(ignora.Pregunta("¿Reemplaza la tabla de fórmulas?", "", TipoPregunta::Datos));
  EXPECT_FALSE(abandona.Pregunta("¿Reemplaza la tabla de fórmulas?", "", TipoPregunta::Datos));
  // never loops on a failed connection, whatever the Yes-to-all setting
  EXPECT_FALSE(ignora.Pregunta("Desea Intentarlo Nuevamente???", "", TipoPregunta::Conexion));

  DatosAcceso acceso{"srv", "db", "u", "p", 0};
  // An unattended run never supplies access data or text.
  EXPECT_FALSE(ignora.PideAcceso(acceso));
  EXPECT_EQ(ignora.PideTexto("Número", ""), "");
  ignora.Mensaje("FINALIZADO", "");
  EXPECT_EQ(ignora.Mensajes(), std::vector<std::string>{"FINALIZADO"});
}

TEST(OperadorFijo, BotonesSegunLaBotonera) {
  struct Caso {
    int anteError;
    bool si;
    int botones;
    int esperado;
  };
  // The same fixed answer gives different results depending on the button set: kIgnorar yields
  // kAceptar, kIgnorar, kNo or kCancelar here. The second flag chooses between kSi and kNo where
  // both are possible.
  const Caso casos[] = {
      {kIgnorar, false, 0, kAceptar},  {kIgnorar, false, 18, kIgnorar},
      {kAbortar, false, 18, kAbortar}, {kReintentar, false, 2, kAbortar},
      {kIgnorar, true, 4, kSi},        {kIgnorar, false, 4 + 32, kNo},
      {kIgnorar, true, 3, kSi},        {kIgnorar, false, 1, kCancelar},
      {kIgnorar, true, 5, kCancelar},
  };
  for (const auto& c : casos) {
    OperadorFijo op(c.anteError, c.si);
    EXPECT_EQ(op.Botones("texto", "", c.botones), c.esperado) << c.botones;
  }
}

// Each scripted list is used front to back. Once it is empty, Pregunta and PideAcceso return false
// and PideTexto returns an empty text.
TEST(OperadorGuion, RespondeEnOrdenYLuegoPorDefecto) {
  OperadorGuion op;
  op.respuestasPregunta = {true};
  op.accesos.push_back({"s", "b", "u", "p", 1});
  op.textos = {"0001"};
  EXPECT_TRUE(op.Pregunta("a", "", TipoPregunta::Datos));
  EXPECT_FALSE(op.Pregunta("b", "", TipoPregunta::Datos));
  DatosAcceso d;
  EXPECT_TRUE(op.PideAcceso(d));
  EXPECT_EQ(d.plataforma, 1);
  EXPECT_FALSE(op.PideAcceso(d));
  EXPECT_EQ(op.PideTexto("n", ""), "0001");
  EXPECT_EQ(op.PideTexto("n", ""), "");
  EXPECT_EQ(op.Botones("t", "", 18), kIgnorar);
  op.Mensaje("uno", "");
  op.Mensaje("dos", "");
  EXPECT_EQ(op.Mensajes(), (std::vector<std::string>{"uno", "dos"}));
}

}  // namespace
}  // namespace orba
