// What the technician sees: the error dialog at a scripted terminal, and the summary table at
// several terminal widths.
#include <gtest/gtest.h>

#include <sstream>

#include "app/cli/OperadorTerminal.h"
#include "app/cli/ProgresoTerminal.h"
#include "app/cli/Resumen.h"
#include "soporte/DirectorioTemporal.h"
#include "util/Utf8.h"

namespace orba::cli {
namespace {

// Builds the error raised by a repeated employee key in record 7 of the employee file. posicion
// and largo mark the field to underline, counted in characters and starting at 1. For example, 27
// and 6 pick the last six characters of the text, "981332". The accented letter before them counts
// as one character even though it takes two bytes.
ErrorEjecucion ErrorDeLegajo(int posicion, int largo) {
  auto r = std::make_shared<RegistroSenalado>();
  r->archivo = "datos/SUEALEG.SEC";
  r->numero = 7;
  r->clave = "empresa 2, legajo 7";
  r->nombre = "Germán Belgrano";
  r->texto = "0002000007Germán Belgrano 981332";
  r->campoPosicion = posicion;
  r->campoLargo = largo;
  return {-2147217873, "UNIQUE constraint failed: p_ma_legajos.Legajo", 0, "23000", "", r};
}

// Stands in for a terminal: respuestas is the operator's input, and salida and dialogo capture its
// two outputs. The streams are declared before operador, so they are constructed first and already
// exist when operador receives references to them.
struct Terminal {
  std::istringstream entrada;
  std::ostringstream salida, dialogo;
  OperadorTerminal operador;
  Terminal(AnteError politica, bool interactivo, const std::string& respuestas)
      : entrada(respuestas), operador(politica, false, interactivo, entrada, salida, dialogo) {}
};

// "x" is not one of the choices, so the question is asked again; "i" then ignores the error. The
// caret line works out as follows: a four-space indent plus the 26 characters before position 27
// gives 30 spaces, then six carets.
TEST(DialogoDeError, NombraElRegistroYSenalaElCampo) {
  Terminal t(AnteError::Preguntar, true, "x\ni\n");
  EXPECT_EQ(t.operador.MuestraError(ErrorDeLegajo(27, 6), "ImportaLegajos"), kIgnorar);
  const std::string d = t.dialogo.str();
  const char* esperados[] = {
      "Error en Legajos (ImportaLegajos): clave repetida (restricción UNIQUE): "
      "p_ma_legajos.Legajo (número -2147217873)\n",
      "  Archivo datos/SUEALEG.SEC, registro 7: empresa 2, legajo 7, Germán Belgrano\n",
      "  Campo en la posición 27, largo 6: \"981332\"\n",
      "    0002000007Germán Belgrano 981332\n"
      "                              ^^^^^^\n",
      "ignorar [T]odos",
      "[A]bandonar: deja este convertidor; la corrida sigue con el próximo grupo",
  };
  for (const char* e : esperados) EXPECT_NE(d.find(e), std::string::npos) << e << "\n" << d;
  // find and rfind return different offsets only if the choice list appears at least twice, which
  // shows it was printed again after the invalid answer.
  EXPECT_NE(d.find("ignorar [T]odos"), d.rfind("ignorar [T]odos")) << "asked again after 'x'";
  EXPECT_FALSE(t.operador.Abandono());
}

// "t" ignores every later error from the same converter: three more come back as kIgnorar and add
// nothing to the dialog. An error from a different converter asks again, and "a" abandons. With
// position 0 no field is underlined; the whole record is printed on a "Registro:" line.
TEST(DialogoDeError, IgnorarTodosValeParaElConvertidorHastaQueCambia) {
  Terminal t(AnteError::Preguntar, true, "t\na\n");
  EXPECT_EQ(t.operador.MuestraError(ErrorDeLegajo(0, 0), "ImportaLegajos"), kIgnorar);
  size_t largo = t.dialogo.str().size();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(t.operador.MuestraError(ErrorDeLegajo(0, 0), "ImportaLegajos"), kIgnorar);
  }
  EXPECT_EQ(t.dialogo.str().size(), largo) << "ignored without asking nor printing";
  EXPECT_EQ(t.operador.MuestraError(ErrorDeLegajo(0, 0), "ImportaFamiliares"), kAbortar);
  EXPECT_TRUE(t.operador.Abandono());
  EXPECT_NE(t.dialogo.str().find("Registro: 0002000007Germán Belgrano 981332"), std::string::npos)
      << t.dialogo.str();
}

// When no answer can be read, the Preguntar policy abandons and says why. This covers both a
// non-interactive operator and an interactive one whose input is already empty. Under the Ignorar
// policy the error is ignored without asking, but its description is still printed.
TEST(DialogoDeError, SinRespuestaPosibleDiceQueSeTomaAbandonar) {
  struct Caso {
    AnteError politica;
    bool interactivo;
    int respuesta;
    const char* texto;
  };
  const Caso casos[] = {
      {AnteError::Preguntar, false, kAbortar, "Sin terminal para responder: se toma Abandonar"},
      {AnteError::Preguntar, true, kAbortar, "Fin de la entrada: se toma Abandonar"},
      {AnteError::Ignorar, false, kIgnorar, "Error en Legajos"},
  };
  for (const Caso& c : casos) {
    Terminal t(c.politica, c.interactivo, "");
    EXPECT_EQ(t.operador.MuestraError(ErrorDeLegajo(0, 0), "ImportaLegajos"), c.respuesta);
    EXPECT_NE(t.dialogo.str().find(c.texto), std::string::npos) << t.dialogo.str();
  }
}

// A question that nobody can answer, with no terminal and no --si, is answered No. The printed
// line says how to get a Yes instead.
TEST(DialogoDeError, SinTerminalNiSiLaPreguntaDiceComoResponderSi) {
  Terminal t(AnteError::Ignorar, false, "");
  EXPECT_FALSE(t.operador.Pregunta("-Desea Continuar???", "", TipoPregunta::Datos));
  EXPECT_EQ(t.dialogo.str(),
            "-Desea Continuar??? No (sin terminal; agregue --si para responder Sí)\n");
}

// Builds a three-converter report whose long source and error file paths force the summary to
// shorten or drop columns at narrow widths.
Informe InformeDePrueba() {
  Informe informe;
  auto convertidor = [&](const char* nombre, const char* archivo, int escritos, int omitidos,
                         int rechazados, const char* errores) {
    informe.Comienza(nombre, archivo);
    if (errores[0]) informe.ArchivoErrores(errores);
    // Records read are the sum of written, skipped and rejected, so every converter's figures
    // balance.
    informe.Leido(static_cast<uint64_t>(escritos + omitidos + rechazados));
    informe.Escrito(static_cast<uint64_t>(escritos));
    if (omitidos) informe.Omitido("otro tipo de registro", static_cast<uint64_t>(omitidos));
    if (rechazados)
      informe.Rechazado("UNIQUE constraint failed: t.c", static_cast<uint64_t>(rechazados));
    informe.Termina();
  };
  convertidor("ImportaLegajos", "/srv/clientes/ferreteria-del-centro/DAROROVU/SUEALEG.SEC", 3573, 0,
              1, "/srv/clientes/ferreteria-del-centro/DAROROVU/SUEALEG.SEC.ERR");
  convertidor("ImportaMaestros (CL)", "/srv/clientes/ferreteria-del-centro/ORBA/DATOS/AR_MAES.SEC",
              4003, 2202, 0, "/srv/clientes/ferreteria-del-centro/ORBA/DATOS/MAESTROS.ERR");
  convertidor("ImportaConceptosSubsidios", "/srv/x/SUEASUB.SEC", 157599, 0, 0,
              "/srv/x/SUEASUB.SEC.ERR");
  return informe;
}

// Checks six widths. At 64 and wider, each line fits the width, except the error-file lines that
// start with "  /", which keep their whole path. Below 64 the table wraps, so the width is not
// checked. The Archivo column appears only at 80 and wider. Widths 0 and 160 print the commercial
// source path whole, and 80 and 100 shorten the employee path with an ellipsis. Converters show
// what they convert, never their class name.
TEST(ResumenEnPantalla, CabeEnElAnchoDeLaTerminal) {
  struct Caso {
    int ancho;
    bool conArchivo;
  };
  for (const Caso& c : {Caso{0, true}, Caso{160, true}, Caso{100, true}, Caso{80, true},
                        Caso{70, false}, Caso{50, false}}) {
    std::ostringstream s;
    ImprimeResumen(s, InformeDePrueba(), c.ancho);
    std::istringstream lineas(s.str());
    SCOPED_TRACE(std::to_string(c.ancho) + "\n" + s.str());
    for (std::string l; std::getline(lineas, l);) {
      // the error files keep their whole path; narrower than its figures, the table wraps
      if (c.ancho >= 64 && l.rfind("  /", 0) != 0) {
        EXPECT_LE(utf8::CuentaCaracteres(l), size_t(c.ancho)) << l;
      }
    }
    std::string texto = s.str();
    EXPECT_EQ(texto.find("Archivo ") != std::string::npos, c.conArchivo);
    EXPECT_NE(texto.find("Fijos de subsidios"), std::string::npos);  // what it converts
    EXPECT_EQ(texto.find("ImportaLegajos"), std::string::npos);
    EXPECT_NE(texto.find("157599"), std::string::npos);  // figures are never cut
    bool entero = texto.find("/srv/clientes/ferreteria-del-centro/ORBA/DATOS/AR_MAES.SEC ") !=
                  std::string::npos;
    EXPECT_EQ(entero, c.ancho == 0 || c.ancho == 160);
    // Cuts out just the Legajos row, from the newline before it to the next one. The search starts
    // at 1 so it skips that leading newline.
    std::string legajos = texto.substr(texto.find("\nLegajos "));
    legajos = legajos.substr(0, legajos.find('\n', 1));
    EXPECT_EQ(legajos.find("…") != std::string::npos, c.ancho == 80 || c.ancho == 100) << legajos;
    EXPECT_EQ(texto.find("SUEALEG.SEC ") != std::string::npos, c.conArchivo);
  }
}

// Reasons are grouped under a heading, with the count right-aligned and the converter's display
// name in parentheses. The UNIQUE failure message is shown in its translated wording.
TEST(ResumenEnPantalla, MotivosYArchivosDeErroresConRegistros) {
  std::ostringstream s;
  ImprimeResumen(s, InformeDePrueba(), 0);
  const std::string t = s.str();
  EXPECT_NE(t.find("Omitidos, por motivo:\n      2202  otro tipo de registro (Clientes)\n"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("Rechazados, por motivo:\n         1  clave repetida (restricción UNIQUE): "
                   "t.c (Legajos)\n"),
            std::string::npos)
      << t;
}

// Four converters each reject one record. Only error files that hold lines after their "Errores
// Ignorados" header are listed, each once, with counts that match those lines: one for the
// employee file and two for the masters file. That holds even though the employee file is used
// twice. The header-only file is left out.
TEST(ResumenEnPantalla, SoloLosArchivosDeErroresConRegistros) {
  prueba::DirectorioTemporal dir;
  prueba::EscribeArchivo(dir / "SUEALEG.SEC.ERR", "Errores Ignorados\r\n7\tGermán\r\n");
  prueba::EscribeArchivo(dir / "TABLAS.ERR", "Errores Ignorados\r\n");
  prueba::EscribeArchivo(dir / "MAESTROS.ERR", "Errores Ignorados\r\nCL\t1\r\nCL\t2\r\n");
  Informe informe;
  // a rejection that is in no error file (a unit rolled back) does not list the file
  for (const char* e : {"SUEALEG.SEC.ERR", "TABLAS.ERR", "MAESTROS.ERR", "SUEALEG.SEC.ERR"}) {
    informe.Comienza("ImportaLegajos", "SUEALEG.SEC");
    informe.ArchivoErrores((dir / e).string());
    informe.Leido();
    informe.Rechazado("no se guardó");
    informe.Termina();
  }
  std::ostringstream s;
  ImprimeResumen(s, informe, 0);
  const std::string t = s.str();
  EXPECT_NE(t.find("Archivos de errores:\n  " + (dir / "SUEALEG.SEC.ERR").string() +
                   " (1 registro)\n  " + (dir / "MAESTROS.ERR").string() + " (2 registros)\n"),
            std::string::npos)
      << t;
  EXPECT_EQ(t.find("TABLAS.ERR"), std::string::npos) << t;
}

// At widths 60, 80 and 160, the progress line stays shorter than the width. It always keeps the
// display name, step 2 of 2, the 1050/2202 count and the time left. The record detail fits only at
// 160. Only the leading "00:0" of the estimate is checked, so its exact seconds are not fixed.
TEST(LineaDeAvance, CabeEnLaTerminalSinPerderLoQueFalta) {
  for (int ancho : {60, 80, 160}) {
    std::ostringstream s;
    ProgresoTerminal p(s, ancho);
    p.Pasos({"legajos", "conceptos-fijos"});
    p.Comienza("ImportaConceptosSubsidios", 2202);
    p.Avance(1050);
    p.Detalle("0001 000001 403 061340 Germán Belgrano");
    auto dentro = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    // Linea renders for a given instant, so passing now plus one second simulates elapsed time
    // without sleeping.
    std::string l = p.Linea(dentro);
    SCOPED_TRACE(std::to_string(ancho) + ": " + l);
    EXPECT_LT(utf8::CuentaCaracteres(l), size_t(ancho));
    EXPECT_EQ(l.rfind("Fijos de subsidios 2/2 ", 0), 0u);  // what and which step
    EXPECT_NE(l.find("1050/2202"), std::string::npos);
    EXPECT_NE(l.find(" faltan 00:0"), std::string::npos);
    EXPECT_EQ(l.find("registro: 0001") != std::string::npos, ancho == 160);
    p.Termina();
  }
  std::ostringstream s;
  ProgresoTerminal p(s, 80);
  // With a total of 0 there is no count to show. The line shows the shortened name, "en curso" and
  // the two elapsed seconds instead.
  p.Comienza("ImportaLiquidaciones (cabeceras)", 0);  // one long statement: its time
  EXPECT_EQ(p.Linea(std::chrono::steady_clock::now() + std::chrono::seconds(2)),
            "Liquid. cabeceras en curso, 00:02");
}

}  // namespace
}  // namespace orba::cli
