// What a run says and checks before it converts: a request that converts nothing, a data
// directory without the files asked for, outputs that cannot be written, and command-line slips.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/Ejecuta.h"
#include "soporte/DirectorioTemporal.h"

namespace orba::prueba {
namespace {

namespace fs = std::filesystem;

// Both systems' directories as the sample data lays them out, with one empty source file each.
class AntesDeCorrer : public ConDirectorioTemporal {
 protected:
  // Empty files are enough to mark each system's layout: one source file under ORBA/DATOS and one
  // under DAROROVU.
  void SetUp() override {
    EscribeArchivo(dir / "datos/ORBA/DATOS/AR_TABLA.SEC", "");
    EscribeArchivo(dir / "datos/DAROROVU/SUEATAB.SEC", "");
  }
  // Every path beneath `d`, sorted, so snapshots taken before and after a run can be compared.
  std::vector<std::string> Archivos(const fs::path& d) const {
    std::vector<std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(d)) r.push_back(e.path().string());
    std::sort(r.begin(), r.end());
    return r;
  }
  VariableEntorno datos_{"ORBAMIG_DATOS_USUARIO", (dir / "usuario").string()};
};

TEST_F(AntesDeCorrer, UnPedidoQueNoConvierteNadaLoDice) {
  struct Caso {
    std::vector<std::string> args;
    std::string aviso;
    std::string salida;
  };
  const Caso casos[] = {
      {{"importar", "--dir", "datos/ORBA", "--grupos", "compras"},
       "compras: el asistente no convierte los asientos de compras",
       "FINALIZADO\n"},
      {{"importar", "--dir", "datos/ORBA", "--grupos", "cheques"},
       "cheques: el asistente no importa los cheques en cartera",
       "Caja cancelado\nFINALIZADO\n"},
      {{"cambio-version", "--dir", "datos/DAROROVU"},
       "no se indicó ningún grupo (--grupos): no se convierte nada",
       "FINALIZADO\n"},
  };
  // Each case must exit 0, print the warning on standard error with the "orbamig: aviso: " prefix,
  // print exactly the expected standard output plus the report line, and record the warning under
  // "avisos" in the report.
  for (const Caso& c : casos) {
    // The global options go before the subcommand; b.db and i.json are relative to the temporary
    // directory, where the run starts.
    std::vector<std::string> args = {"--base", "b.db", "--informe", "i.json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Resultado r = Orbamig(args, dir.Ruta());
    EXPECT_EQ(r.estado, 0) << c.aviso << "\n" << r.errores;
    EXPECT_NE(r.errores.find("orbamig: aviso: " + c.aviso), std::string::npos) << r.errores;
    EXPECT_EQ(r.salida, c.salida + "Informe: i.json\n");
    auto informe = nlohmann::json::parse(LeeArchivo(dir / "i.json"));
    EXPECT_NE(informe["avisos"].dump().find(c.aviso), std::string::npos) << informe.dump();
  }
}

TEST_F(AntesDeCorrer, SinNingunArchivoDeLosGruposParaEnSeguidaYDiceDondeEstan) {
  struct Caso {
    std::vector<std::string> args;
    std::string motivo;
    std::string pista;
  };
  const Caso casos[] = {
      // the commercial system's directory given to the payroll wizard
      {{"cambio-version", "--dir", "datos/ORBA", "--grupos", "todo"},
       "ninguno de los archivos de los grupos indicados (SUEATAB.SEC, SUEALEG.SEC",
       "'datos/ORBA/DATOS' tiene los archivos del sistema comercial: ¿quiso decir 'orbamig "
       "importar --dir 'datos/ORBA''?"},
      // the data directory given as the system directory: DATOS/DATOS
      {{"importar", "--dir", "datos/ORBA/DATOS/", "--grupos", "tablas"},
       "no existe el directorio de datos 'datos/ORBA/DATOS/DATOS/'",
       "los archivos están en 'datos/ORBA/DATOS/': ¿quiso decir 'orbamig importar --dir "
       "'datos/ORBA''?"},
      // the payroll directory given to the commercial wizard
      {{"importar", "--dir", "datos/DAROROVU", "--datos", "", "--grupos", "tablas,clientes"},
       "ninguno de los archivos de los grupos indicados (AR_MAES.SEC, AR_TABLA.SEC)",
       "tiene los archivos del sistema de sueldos: ¿quiso decir 'orbamig cambio-version --dir "
       "'datos/DAROROVU''?"},
      // the directory above the payroll one
      {{"cambio-version", "--dir", "datos", "--grupos", "tablas"},
       "ninguno de los archivos de los grupos indicados (SUEATAB.SEC)",
       "los archivos están en 'datos/DAROROVU': ¿quiso decir 'orbamig cambio-version --dir "
       "'datos/DAROROVU''?"},
  };
  std::vector<std::string> antes = Archivos(dir / "datos");
  // Each case must stop with status 2, print nothing on standard output, and write exactly two
  // lines to standard error: the reason and the hint.
  for (const Caso& c : casos) {
    Resultado r = Orbamig(c.args, dir.Ruta());
    EXPECT_EQ(r.estado, 2) << c.motivo << "\n" << r.salida << r.errores;
    EXPECT_NE(r.errores.find(c.motivo), std::string::npos) << r.errores;
    EXPECT_NE(r.errores.find(c.pista), std::string::npos) << r.errores;
    EXPECT_EQ(std::count(r.errores.begin(), r.errores.end(), '\n'), 2) << r.errores;
    EXPECT_EQ(r.salida, "");
  }
  // Comparing against the snapshot taken before the loop shows that no case wrote into the data
  // directories.
  EXPECT_EQ(Archivos(dir / "datos"), antes);  // no error file, nothing written
  EXPECT_FALSE(fs::exists(dir / "orbaplus.db"));
}

TEST_F(AntesDeCorrer, UnInformeQueNoSePuedeEscribirNoEsUnExito) {
  fs::create_directories(dir / "carpeta.json");
  struct Caso {
    std::string informe;
    std::string motivo;
  };
  // An unwritable report path must be rejected with status 2 before any conversion, which the
  // absent database confirms.
  for (const Caso& c : {Caso{"/no/existe/inf.json", "no existe el directorio '/no/existe'"},
                        Caso{"carpeta.json", "es un directorio"}}) {
    Resultado r = Orbamig(
        {"--informe", c.informe, "cambio-version", "--dir", "datos/DAROROVU", "--grupos", "tablas"},
        dir.Ruta());
    EXPECT_EQ(r.estado, 2) << r.errores;
    EXPECT_NE(r.errores.find("no se puede escribir el informe '" + c.informe + "': " + c.motivo),
              std::string::npos)
        << r.errores;
    EXPECT_FALSE(fs::exists(dir / "orbaplus.db"));  // checked before anything ran
  }
  // /dev/full accepts opening but fails every write for lack of space, so the report fails only
  // after the run has finished; that late failure must give status 1, not success.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "sin /dev/full para un disco lleno";
  // A report that fails at the end (disk full) after a complete run.
  Resultado r = Orbamig(
      {"--informe", "/dev/full", "cambio-version", "--dir", "datos/DAROROVU", "--grupos", "tablas"},
      dir.Ruta());
  EXPECT_EQ(r.estado, 1) << r.salida << r.errores;
  EXPECT_NE(r.errores.find("no se pudo escribir el informe /dev/full: no hay espacio en el disco"),
            std::string::npos)
      << r.errores;
}

TEST_F(AntesDeCorrer, DirectorioDeDatosSinPermisoDeEscritura) {
  // Permission bits do not stop root, so the check only means something for another user.
  if (geteuid() == 0) GTEST_SKIP() << "como root todo directorio se puede escribir";
  // Write permission is restored before the assertions, so a failing EXPECT cannot leave a
  // directory the temporary directory cannot clean up.
  fs::permissions(dir / "datos/DAROROVU", fs::perms::owner_write, fs::perm_options::remove);
  Resultado r =
      Orbamig({"cambio-version", "--dir", "datos/DAROROVU", "--grupos", "tablas"}, dir.Ruta());
  fs::permissions(dir / "datos/DAROROVU", fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(r.estado, 2) << r.errores;
  EXPECT_NE(r.errores.find("no se puede escribir en el directorio de datos"), std::string::npos)
      << r.errores;
  EXPECT_NE(r.errores.find("permiso denegado"), std::string::npos) << r.errores;
}

TEST_F(AntesDeCorrer, DeslicesDeLaLineaDeOrdenes) {
  Resultado r = Orbamig({"--version"}, dir.Ruta());
  EXPECT_EQ(r.estado, 0);
  // rfind with position 0 only matches at the start, so this checks that the output begins with
  // "orbamig ".
  EXPECT_EQ(r.salida.rfind("orbamig ", 0), 0u) << r.salida;

  // A misspelled subcommand must fail with status 2 and suggest the closest one.
  r = Orbamig({"importa", "--dir", "datos/ORBA", "--grupos", "tablas"}, dir.Ruta());
  EXPECT_EQ(r.estado, 2);
  EXPECT_NE(r.errores.find("¿quiso decir 'importar'?"), std::string::npos) << r.errores;

  r = Orbamig({"--base", "C:\\ORBA\\empresa.db", "crear-base"}, dir.Ruta());
  EXPECT_NE(r.errores.find("'C:\\ORBA\\empresa.db' parece una ruta de Windows"), std::string::npos)
      << r.errores;

  r = Orbamig({"cambio-version", "--help"}, dir.Ruta());
  // The help text must contain no English "Options" heading and exactly one "Opciones:", since the
  // first and last occurrence coincide.
  EXPECT_EQ(r.salida.find("Options"), std::string::npos) << r.salida;
  EXPECT_EQ(r.salida.find("Opciones:"), r.salida.rfind("Opciones:")) << r.salida;  // one heading

  r = Ejecuta(Herramienta("genera_datos"), {"--help"}, dir.Ruta());
  // None of these English strings may appear in genera_datos's help.
  for (const char* ingles : {"Usage", "Options", "Print this", "REQUIRED", "TEXT", "INT"}) {
    EXPECT_EQ(r.salida.find(ingles), std::string::npos) << ingles << "\n" << r.salida;
  }
  // A scale of 0 is outside the accepted range of 1 to 1000 and must be refused with status 2.
  r = Ejecuta(Herramienta("genera_datos"), {"--dir", "x", "--escala", "0"}, dir.Ruta());
  EXPECT_EQ(r.estado, 2);
  EXPECT_NE(r.errores.find("no es un entero de 1 a 1000"), std::string::npos) << r.errores;
}

}  // namespace
}  // namespace orba::prueba
