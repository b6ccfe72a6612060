// Fiscal years and operative dates of the entry rules, on the embedded database.
#include <gtest/gtest.h>

#include "BaseContable.h"

namespace orba::prueba {
namespace {

// Text shown when MV_EJERCICIOS has no rows. The \r is a lone carriage return.
constexpr const char* kSinEjercicios =
    "No se han creado Ejercicios!!!\rPara crear un Ejercicio debe hacerlo desde la configuración "
    "del sistema";

class Ejercicios : public BaseContable {};

TEST_F(Ejercicios, SinEjerciciosCreados) {
  std::string desde = "x", hasta = "y";
  // The period is sent unquoted. With no rows both dates are cleared and the message is shown
  // once.
  A().EjercicioRango(desde, hasta, 2006);
  EXPECT_EQ(Enviadas(),
            std::vector<std::string>{"SELECT * FROM MV_EJERCICIOS WHERE PERIODO = 2006"});
  EXPECT_EQ(desde, "");
  EXPECT_EQ(hasta, "");
  EXPECT_EQ(operador.Mensajes(), std::vector<std::string>{kSinEjercicios});

  std::string mensaje;
  bool noCreado = false;
  // The state check fails with the same text and sets noCreado.
  EXPECT_FALSE(A().ValidaEstadoPeriodoActual(mensaje, "", nullptr, nullptr, &noCreado));
  EXPECT_EQ(mensaje, kSinEjercicios);
  EXPECT_TRUE(noCreado);
  // With no stored years any new range is accepted, and the last year's end is an empty Fecha.
  EXPECT_TRUE(A().ValidaRangoFechaEjercicio("01/01/2006", "31/12/2006"));
  EXPECT_EQ(A().FechaHastaUltimoPeriodo(), Fecha{});
}

TEST_F(Ejercicios, RangoDelEjercicio) {
  Configura("PERIODO", "2006");
  Ejercicio("2006", "01/07/2006", "30/06/2007");
  std::string desde, hasta;
  // With no period given, PERIODO from the settings is used. Dates come back as stored,
  // dd/mm/yyyy.
  A().EjercicioRango(desde, hasta);
  EXPECT_EQ(desde, "01/07/2006");
  EXPECT_EQ(hasta, "30/06/2007");
  EXPECT_EQ(A().FechaHastaUltimoPeriodo(), (Fecha{2007, 6, 30}));
}

TEST_F(Ejercicios, EstadoDelPeriodoActual) {
  struct Caso {
    const char* nombre;
    bool cerrado2005, cerrado2006, cancelado2006;
    bool esperado;
    const char* mensaje;
  };
  // The check passes only when 2005 is closed and 2006 has neither closing nor cancellation. On
  // success the message is left untouched.
  const Caso casos[] = {
      {"anterior cerrado", true, false, false, true, "sin tocar"},
      {"anterior abierto", false, false, false, false,
       "El Periodo anterior (2005) no tiene realizado el cierre"},
      {"cerrado y cancelado", true, true, true, false,
       "El Periodo tiene realizado el Cierre y la Cancelacion de saldos de cuentas de "
       "resultados"},
      {"cerrado", true, true, false, false,
       "El Periodo tiene realizado el Cierre de libros contables "},
      {"cancelado", true, false, true, false,
       "El Periodo tiene realizada la Cancelacion de saldos de cuentas de resultados"},
  };
  for (const Caso& c : casos) {
    Ejecuta("DELETE FROM MV_EJERCICIOS");
    Ejercicio("2005", "01/01/2005", "31/12/2005", c.cerrado2005);
    Ejercicio("2006", "01/01/2006", "31/12/2006", c.cerrado2006, c.cancelado2006);
    std::string mensaje = "sin tocar";
    // Both flags are preset to the opposite of the stored state, so the checks below prove they
    // are overwritten.
    bool cierre = !c.cerrado2006, cancelacion = !c.cancelado2006;
    EXPECT_EQ(A().ValidaEstadoPeriodoActual(mensaje, "2006", &cierre, &cancelacion), c.esperado)
        << c.nombre;
    EXPECT_EQ(mensaje, c.mensaje) << c.nombre;
    EXPECT_EQ(cierre, c.cerrado2006) << c.nombre;
    EXPECT_EQ(cancelacion, c.cancelado2006) << c.nombre;
  }
  EXPECT_EQ(A().PeriodoActual, 2006);  // the period given stays the current one
}

TEST_F(Ejercicios, PrimerEjercicioOPeriodoInexistente) {
  Ejercicio("2005", "01/01/2005", "31/12/2005");
  std::string mensaje = "sin tocar";
  EXPECT_TRUE(A().ValidaEstadoPeriodoActual(mensaje, "2005"));  // the first year, open
  EXPECT_TRUE(A().ValidaEstadoPeriodoActual(mensaje, "2010"));  // not among the years
  EXPECT_EQ(mensaje, "sin tocar");
}

// "dos mil" is not a number, so the conversion error goes to the operator. Retry repeats it, and
// abort ends with false and PeriodoActual 0.
TEST_F(Ejercicios, PeriodoQueNoEsNumeroPasaPorLaConvencion) {
  Ejercicio("2005", "01/01/2005", "31/12/2005");
  std::string mensaje;
  operador.respuestasError = {kReintentar, kAbortar};
  EXPECT_FALSE(A().ValidaEstadoPeriodoActual(mensaje, "dos mil"));
  ASSERT_EQ(operador.llamadas.size(), 2u);  // asked, retried, asked again
  EXPECT_EQ(operador.llamadas[0].tipo, "error");
  EXPECT_EQ(A().PeriodoActual, 0);
}

TEST_F(Ejercicios, RangoDeUnEjercicioNuevo) {
  Ejercicio("2005", "01/01/2005", "31/12/2005");
  Ejercicio("2006", "01/01/2006", "31/12/2006");
  // A new range fails when either end date falls inside a stored year, unless that year is named
  // as the third argument.
  EXPECT_TRUE(A().ValidaRangoFechaEjercicio("01/01/2007", "31/12/2007"));
  EXPECT_FALSE(A().ValidaRangoFechaEjercicio("15/12/2006", "14/12/2007"));  // starts in 2006
  EXPECT_FALSE(A().ValidaRangoFechaEjercicio("01/01/2006", "31/12/2006"));  // 2006 itself
  EXPECT_TRUE(A().ValidaRangoFechaEjercicio("01/01/2006", "31/12/2006", "2006"));
  EXPECT_FALSE(A().ValidaRangoFechaEjercicio("01/06/2005", "31/12/2006", "2006"));
  // only the two end dates are tested: a range around a whole year passes
  EXPECT_TRUE(A().ValidaRangoFechaEjercicio("01/01/2004", "31/12/2004"));
  // Even with 2003 excluded, 2003 to 2008 passes, because 01/01/2003 and 31/12/2008 fall in no
  // stored year.
  EXPECT_TRUE(A().ValidaRangoFechaEjercicio("01/01/2003", "31/12/2008", "2003"));
  // An impossible date throws instead of returning false.
  EXPECT_THROW(A().ValidaRangoFechaEjercicio("31/02/2006", "31/12/2006"), ErrorContable);
}

TEST_F(Ejercicios, EjercicioAnteriorCerrado) {
  Configura("PERIODO", "2007");
  std::string que = "-1";
  // With no earlier year the call returns true and writes the configured period into que.
  EXPECT_TRUE(A().EjercicioAnteriorCerrado(que));  // no earlier year
  EXPECT_EQ(que, "2007");
  EXPECT_EQ(Enviadas(), std::vector<std::string>{
                            "SELECT * FROM MV_EJERCICIOS WHERE PERIODO < 2007 ORDER BY PERIODO"});
  struct Caso {
    bool cerrado, cierre, esperado;
  };
  // 2005 stays open in every case. 2006 closed by either Cerrado or Cierre is enough for true.
  for (Caso c : {Caso{false, false, false}, Caso{true, false, true}, Caso{false, true, true}}) {
    Ejecuta("DELETE FROM MV_EJERCICIOS");
    Ejercicio("2005", "01/01/2005", "31/12/2005", false);  // not the year just before
    Ejercicio("2006", "01/01/2006", "31/12/2006", c.cerrado, false, c.cierre);
    EXPECT_EQ(A().EjercicioAnteriorCerrado(que), c.esperado) << c.cerrado << c.cierre;
  }
}

TEST_F(Ejercicios, MovimientosFueraDelPeriodo) {
  Asiento(Linea{});  // 15/03/2006, period 2006
  EXPECT_FALSE(A().ExistenMovFueraPeriodo("2006", "01/01/2006", "31/12/2006"));
  auto enviadas = Enviadas();
  ASSERT_EQ(enviadas.size(), 1u);
  // The bounds are turned into yyyy-mm-dd and compared with <= and >=, so an entry dated on a
  // bound counts as outside, as the next check shows.
  EXPECT_EQ(enviadas[0],
            "SELECT * FROM MV_ASIENTOS WHERE CAST(PERIODO AS INTEGER) = 2006 AND (FECHA <= "
            "'2006-01-01' OR FECHA >= '2006-12-31' )");
  EXPECT_TRUE(A().ExistenMovFueraPeriodo("2006", "15/03/2006", "31/12/2006"));  // on the date
  // The period is trimmed. An entry of 15/03 lies before a 01/04 start.
  EXPECT_TRUE(A().ExistenMovFueraPeriodo(" 2006", "01/04/2006", "31/12/2006"));
  EXPECT_FALSE(A().ExistenMovFueraPeriodo("2007", "01/04/2006", "31/12/2006"));
  EXPECT_TRUE(operador.llamadas.empty());
}

TEST_F(Ejercicios, UltimoAjuste) {
  Configura("PERIODO", "2006");
  std::string fecha = "x", periodo = "y";
  int32_t numero = 9;
  // With no adjustment entry the outputs reset to empty dates and number 0.
  A().UltimoAjuste(fecha, periodo, numero);
  EXPECT_EQ(Enviadas(), std::vector<std::string>{"SELECT top 1  * FROM MV_ASIENTOS WHERE "
                                                 "PERIODO = 2006 AND EsAjuste = 1"});
  EXPECT_EQ(fecha + periodo + std::to_string(numero), "0");
  Linea ajuste = L(12, "D", "1101", 10);
  ajuste.fecha = "31/03/2006";
  Asiento(ajuste);
  Ejecuta("UPDATE MV_ASIENTOS SET EsAjuste = 1, Ajuste_Hasta = '03/2006'");
  A().UltimoAjuste(fecha, periodo, numero);
  // Otherwise fecha is the entry date, periodo the Ajuste_Hasta text and numero the entry number.
  EXPECT_EQ(fecha, "31/03/2006");
  EXPECT_EQ(periodo, "03/2006");
  EXPECT_EQ(numero, 12);
}

TEST_F(Ejercicios, FechaOperativa) {
  Configura("FECHAOPERDESDE", "01/01/2006");
  Configura("FECHAOPERHASTA", "31/12/2006");
  struct Caso {
    const char* campo;
    bool error;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"  ", true, "Debe ingresar una fecha"},
      {"31/02/2006", true, "La fecha ingresada no es correcta!!"},
      {"01/01/2006", false, ""},
      {"31/12/2006", false, ""},
      {"31/12/2005", true, "La fecha ingresada No es una Fecha Operativa posible!"},
      {"01/01/2007", true, "La fecha ingresada No es una Fecha Operativa posible!"},
  };
  for (const Caso& c : casos) {
    std::string mensaje;
    bool error = false;
    // The returned text is empty in every case. Failure is reported only through error and
    // mensaje, and a blank field has its own message.
    EXPECT_EQ(A().FechaValidada(c.campo, mensaje, error), "");
    EXPECT_EQ(error, c.error) << c.campo;
    EXPECT_EQ(mensaje, c.mensaje) << c.campo;
  }
  std::string mensaje;
  bool error = true;  // never cleared here
  // A valid date leaves a true error flag as it was.
  A().FechaValidada("15/06/2006", mensaje, error);
  EXPECT_TRUE(error);
}

}  // namespace
}  // namespace orba::prueba
