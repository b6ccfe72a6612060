// The command line's contract: usage errors (exit 2), help, and a run with nothing to convert.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/Ejecuta.h"
#include "soporte/DirectorioTemporal.h"

namespace orba::prueba {
namespace {

// Creates empty payroll and commercial data directories, so the commands find their directories
// but have nothing to convert.
class LineaDeOrdenes : public ConDirectorioTemporal {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir / "DAROROVU");
    std::filesystem::create_directories(dir / "ORBA" / "DATOS");
  }
  // Absolute path under the temporary directory, so the argument does not depend on the child's
  // working directory.
  std::string Sub(const char* nombre) const { return (dir / nombre).string(); }
  VariableEntorno datos_{"ORBAMIG_DATOS_USUARIO", (dir / "usuario").string()};
};

// Every case must exit with 2, print its message on the error stream and print nothing on standard
// output. Afterwards neither the named database nor the default one exists, so each of these
// errors is caught before any database is created. Group names are matched by exact case: "Tablas"
// is rejected. Naming both a file database and a server connection is refused.
TEST_F(LineaDeOrdenes, ErroresDeUsoTerminanConDosYDicenQueFalla) {
  struct Caso {
    std::vector<std::string> args;
    std::string mensaje;
  };
  const Caso casos[] = {
      {{}, "falta la orden"},
      {{"cambio-versoin"}, "¿quiso decir 'cambio-version'?"},
      {{"importr", "--grupos", "tablas"}, "¿quiso decir 'importar'?"},
      {{"--base", "x.db", "migrar"}, "orden desconocida 'migrar'"},
      {{"--opcion-rara", "crear-base"}, "desconocido: --opcion-rara"},
      {{"crear-base", "--de-mas"}, "desconocido: --de-mas"},
      {{"cambio-version", "--dir", Sub("DAROROVU"), "--grupos", "legajos,nomina"},
       "grupo desconocido 'nomina'"},
      {{"importar", "--dir", Sub("ORBA"), "--grupos", "Tablas"}, "grupo desconocido 'Tablas'"},
      {{"cambio-version", "--dir", Sub("no-existe")}, "no existe el directorio de datos"},
      {{"importar", "--dir", Sub("ORBA"), "--datos", "OTRO"}, "no existe el directorio de datos"},
      {{"--base", "x.db", "--parametros", "@Server=srv;", "crear-base"}, "una sola base"},
      {{"crear-base", "--conexion", "DSN=x", "--base", "x.db"}, "una sola base"},
      {{"--ante-error", "quizas", "crear-base"}, "--ante-error: valor desconocido 'quizas'"},
      {{"importa", "nada"}, "clase desconocida 'nada'"},
      {{"importa"}, "falta un argumento obligatorio"},
      {{"volcar", "NOHAY.BTR", "NOHAY.SEC"}, "no existe el archivo 'NOHAY.BTR'"},
      {{"volcar", "a.btr", "a.sec", "--orden", "azar"}, "valor desconocido 'azar'"},
      {{"cambio-version", "--grupos"}, "falta el valor de la opción --grupos"},
  };
  for (const Caso& c : casos) {
    std::string linea;
    // Joins the arguments into one text used only in failure messages.
    for (const auto& a : c.args) linea += a + " ";
    Resultado r = Orbamig(c.args, dir.Ruta());
    EXPECT_EQ(r.estado, 2) << linea << "\n" << r.errores;
    EXPECT_NE(r.errores.find(c.mensaje), std::string::npos) << linea << "\n" << r.errores;
    EXPECT_EQ(r.salida, "") << linea;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "x.db"));
  EXPECT_FALSE(std::filesystem::exists(dir / "orbaplus.db"));  // nothing ran
}

// Each help text exits with 0 and must contain the listed words. These include the default
// directories and the default values quoted for the commercial import.
TEST_F(LineaDeOrdenes, AyudaEnCastellanoConLosValoresPorDefecto) {
  struct Caso {
    std::vector<std::string> args;
    std::vector<std::string> textos;
  };
  const Caso casos[] = {
      {{"--help"},
       {"Uso:", "--base ARCHIVO", "--ante-error", "cambio-version", "importar", "secuencializar",
        "crear-base", "Estado de salida"}},
      {{"cambio-version", "--help"},
       {"Uso:", "--dir DIR", "C:\\DAROROVU", "conceptos-fijos", "--secuencializar"}},
      {{"importar", "--help"},
       {"C:\\ORBA", "DATOS", "01/08/2006", "11201", "21101", "111010002", "111010001", "42101",
        "21209", "stock"}},
      {{"importa", "--help"}, {"g:\\AR_TABLA.SEC", "imp-cobranzas"}},
      {{"precios", "--help"}, {"e:\\lista.txt"}},
  };
  for (const Caso& c : casos) {
    Resultado r = Orbamig(c.args, dir.Ruta());
    EXPECT_EQ(r.estado, 0) << c.args[0];
    for (const auto& t : c.textos) {
      EXPECT_NE(r.salida.find(t), std::string::npos) << c.args[0] << ": " << t << "\n" << r.salida;
    }
  }
}

// With no --grupos, both commands only finish. Standard output is exactly FINALIZADO plus the
// report line, the report is empty with zero records read, and the database file is still created.
// The second form gives the connection and run options after the command, and --silencioso still
// prints those two lines.
TEST_F(LineaDeOrdenes, SinGruposSoloFinalizaConInformeVacio) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--base", "b.db", "--informe", "i.json", "cambio-version", "--dir",
                                 Sub("DAROROVU")},
        // connection and run options also after the command
        std::vector<std::string>{"importar", "--dir", Sub("ORBA"), "--base", "b.db", "--informe",
                                 "i.json", "--silencioso"}}) {
    Resultado r = Orbamig(args, dir.Ruta());
    EXPECT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(r.salida, "FINALIZADO\nInforme: i.json\n");
    EXPECT_EQ(r.errores.find('\r'), std::string::npos);  // no progress without a terminal
    auto informe = nlohmann::json::parse(LeeArchivo(dir / "i.json"));
    EXPECT_EQ(informe["estado"], 0);
    EXPECT_TRUE(informe["convertidores"].empty());
    EXPECT_EQ(informe["totales"]["leidos"], 0);
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "b.db"));
}

// On a case-sensitive file system, "darorovu" finds "DAROROVU" and each spelling of "LEG" finds
// "leg", so both directory lookups ignore case. No --informe is given, so the output is FINALIZADO
// alone.
TEST_F(LineaDeOrdenes, ElDirectorioDeDatosSeHallaEnCualquierLetra) {
  std::filesystem::create_directories(dir / "DAROROVU" / "leg");
  for (const char* datos : {"LEG", "Leg", "leg"}) {
    Resultado r =
        Orbamig({"--base", "b.db", "cambio-version", "--dir", Sub("darorovu"), "--datos", datos},
                dir.Ruta());
    EXPECT_EQ(r.estado, 0) << datos << "\n" << r.errores;
    EXPECT_EQ(r.salida, "FINALIZADO\n") << datos;
  }
}

// An unknown code page in the environment exits with 2, naming the variable and its quoted value,
// before any output and before the database is created.
TEST_F(LineaDeOrdenes, PaginaDeCodigosDesconocidaSeRechazaAlComenzar) {
  VariableEntorno pagina{"ORBAMIG_CODEPAGE", "CP-NINGUNA"};
  Resultado r = Orbamig({"--base", "x.db", "cambio-version", "--dir", Sub("DAROROVU")}, dir.Ruta());
  EXPECT_EQ(r.estado, 2) << r.errores;
  EXPECT_NE(r.errores.find("ORBAMIG_CODEPAGE"), std::string::npos) << r.errores;
  EXPECT_NE(r.errores.find("'CP-NINGUNA'"), std::string::npos) << r.errores;
  EXPECT_EQ(r.salida, "");
  EXPECT_FALSE(std::filesystem::exists(dir / "x.db"));
}

// The first run creates the file. The second, on an existing file and with the option after the
// command, reports "completada". The third names no base and writes orbaplus.db.
TEST_F(LineaDeOrdenes, CrearBaseCreaYLuegoCompleta) {
  Resultado r = Orbamig({"--base", "nueva.db", "crear-base"}, dir.Ruta());
  EXPECT_EQ(r.estado, 0) << r.errores;
  EXPECT_EQ(r.salida, "Base creada: nueva.db\n");
  EXPECT_GT(std::filesystem::file_size(dir / "nueva.db"), 0u);
  r = Orbamig({"crear-base", "--base", "nueva.db"}, dir.Ruta());
  EXPECT_EQ(r.estado, 0) << r.errores;
  EXPECT_EQ(r.salida, "Base completada: nueva.db\n");
  r = Orbamig({"crear-base"}, dir.Ruta());
  EXPECT_EQ(r.estado, 0) << r.errores;
  EXPECT_TRUE(std::filesystem::exists(dir / "orbaplus.db"));  // the default target
}

// A directory and a plain text file given as --base each fail to open, exit with 3, and give the
// reason and an SQL state; the report is still written with status 3. Then --parametros without
// @Server, and no terminal to ask at, also exits with 3.
TEST_F(LineaDeOrdenes, SinConexionTerminaConTresYDiceElMotivo) {
  std::filesystem::create_directories(dir / "carpeta.db");
  EscribeArchivo(dir / "texto.db", "no soy una base");
  const std::pair<const char*, const char*> casos[] = {{"carpeta.db", "es un directorio"},
                                                       {"texto.db", "no es una base SQLite"}};
  for (const auto& [base, motivo] : casos) {
    Resultado r =
        Orbamig({"--base", base, "--informe", "i.json", "cambio-version", "--dir", Sub("DAROROVU")},
                dir.Ruta());
    EXPECT_EQ(r.estado, 3) << r.salida << r.errores;
    EXPECT_NE(r.errores.find("no se pudo abrir la conexión"), std::string::npos) << r.errores;
    EXPECT_NE(r.errores.find(motivo), std::string::npos) << r.errores;
    EXPECT_NE(r.errores.find("estado SQL"), std::string::npos) << r.errores;
    EXPECT_EQ(nlohmann::json::parse(LeeArchivo(dir / "i.json"))["estado"], 3);
  }
  // The text file is left byte for byte as it was, so the failed open did not overwrite it.
  EXPECT_EQ(LeeArchivo(dir / "texto.db"), "no soy una base");
  // no server named and no terminal to ask at: said so
  Resultado r = Orbamig(
      {"--parametros", "@DbName=E;@Usuario=sa;", "cambio-version", "--dir", Sub("DAROROVU")},
      dir.Ruta());
  EXPECT_EQ(r.estado, 3) << r.errores;
  EXPECT_NE(r.errores.find("falta el servidor"), std::string::npos) << r.errores;
}

// The statement trace never fails a run: a trace that cannot be created or written is a warning.
TEST_F(LineaDeOrdenes, LaTrazaQueNoSePuedeEscribirEsUnAviso) {
  struct Caso {
    std::string traza;
    std::string aviso;  // empty: written
  };
  const Caso casos[] = {
      {Sub("traza.sql"), ""},
      {Sub("no-existe/traza.sql"), "no se pudo crear la traza"},
      {"/dev/full", "no se pudo escribir la traza /dev/full"},
  };
  // A writable path, a path in a missing directory, and /dev/full, where writes fail, all finish
  // with 0. Only the first produces a trace; the other two print their warning.
  for (const Caso& c : casos) {
    Resultado r = Orbamig(
        {"--base", Sub("x.db"), "--traza", c.traza, "cambio-version", "--dir", Sub("DAROROVU")},
        dir.Ruta());
    EXPECT_EQ(r.estado, 0) << c.traza << "\n" << r.errores;
    if (c.aviso.empty()) {
      // The written trace separates statements with GO lines and records the connection it used.
      std::string texto = LeeArchivo(dir / "traza.sql");
      EXPECT_NE(texto.find("\nGO\n"), std::string::npos) << texto;
      EXPECT_NE(texto.find("conexión: Provider=SQLite"), std::string::npos) << texto;
    } else {
      EXPECT_NE(r.errores.find(c.aviso), std::string::npos) << c.traza << "\n" << r.errores;
    }
  }
}

}  // namespace
}  // namespace orba::prueba
