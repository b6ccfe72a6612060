// The converter core: the source is checked before any table is emptied, a reload is atomic,
// every commit and every error-file write is checked, and the report says what is stored.
#include <sys/stat.h>
#include <unistd.h>

#include "conversion/BaseConversion.h"
#include "conversion/Unidad.h"
#include "soporte/ConsultasPrueba.h"
#include "soporte/Registros.h"

namespace orba::prueba {
namespace {

using Lista = std::vector<std::string>;

class Convertidor : public BaseConversion {
 protected:
  void SetUp() override {
    BaseConversion::SetUp();
    Fuente({"A", "B"});
    ASSERT_TRUE(Convierte(Recarga()));
    ASSERT_EQ(Claves(), (Lista{"A", "B"}));
    informe = Informe();
    operador.llamadas.clear();
  }
  std::vector<std::string> Errores() {
    std::vector<std::string> e;
    for (const auto& l : operador.llamadas)
      if (l.tipo == "error") e.push_back(l.texto);
    return e;
  }
};

// A source that cannot be read leaves the tables as they were, and says which file it is.
TEST_F(Convertidor, FuenteIlegibleNoTocaLaTabla) {
  struct Caso {
    const char* nombre;
    void (*prepara)(const std::filesystem::path& ruta);
    const char* mensaje;
  };
  const Caso casos[] = {
      {"falta", [](const std::filesystem::path& r) { std::filesystem::remove(r); },
       "No existe el archivo"},
      {"directorio",
       [](const std::filesystem::path& r) {
         std::filesystem::remove(r);
         std::filesystem::create_directory(r);
       },
       "es un directorio"},
      {"sin permiso de lectura", [](const std::filesystem::path& r) { chmod(r.c_str(), 0); },
       "No se puede leer"},
  };
  for (const auto& c : casos) {
    if (std::string(c.nombre) == "sin permiso de lectura" && geteuid() == 0)
      continue;  // root reads
    std::filesystem::remove_all(Datos() / "ESTADOS.SEC");
    Fuente({"C"});
    c.prepara(Datos() / "ESTADOS.SEC");
    informe = Informe();
    operador.llamadas.clear();
    EXPECT_TRUE(Convierte(Recarga())) << c.nombre;  // Ignore: the run goes on
    EXPECT_EQ(Claves(), (Lista{"A", "B"})) << c.nombre;
    ASSERT_EQ(Errores().size(), 1u) << c.nombre;
    EXPECT_NE(Errores()[0].find(c.mensaje), std::string::npos) << Errores()[0];
    EXPECT_NE(Errores()[0].find("ESTADOS.SEC"), std::string::npos) << Errores()[0];
    EXPECT_EQ(informe.Estado(), 1) << c.nombre;
    chmod((Datos() / "ESTADOS.SEC").c_str(), 0644);
  }
}

TEST_F(Convertidor, FuenteVaciaEsCeroRegistrosYSeAvisa) {
  EscribeArchivo(Datos() / "ESTADOS.SEC", "");
  EXPECT_TRUE(Convierte(Recarga()));
  EXPECT_EQ(Cantidad(), 0);
  EXPECT_EQ(Ultimo().avisos, std::vector<std::string>{"archivo vacío"});
  EXPECT_EQ(informe.Estado(), 0);
  EXPECT_EQ(LeeLineas(Datos() / "ESTADOS.SEC.ERR"), std::vector<std::string>{"Errores Ignorados"});
}

// A failed commit: the operator is told, the rows count as rejected with the engine's reason,
// the run's status is not 0 and the table keeps its previous rows.
TEST_F(Convertidor, ConfirmacionFallidaNoCuentaComoEscrito) {
  Fuente({"C", "D", "E"});
  fallas->FallaConfirmacion(1);
  EXPECT_TRUE(Convierte(Recarga()));
  EXPECT_EQ(Claves(), (Lista{"A", "B"}));
  EXPECT_EQ(Ultimo().leidos, 3u);
  EXPECT_EQ(Ultimo().escritos, 0u);
  EXPECT_EQ(Ultimo().rechazados, 3u);
  EXPECT_EQ(Ultimo().motivosRechazo.at("database or disk is full"), 3u);
  EXPECT_FALSE(Ultimo().fallas.empty());
  EXPECT_EQ(Errores(), std::vector<std::string>{"database or disk is full"});
  EXPECT_EQ(informe.Estado(), 1);
}

// The Nth statement fails and the operator ignores it: that record is rejected and listed,
// the others are stored; a failed emptying is a failure of the run.
TEST_F(Convertidor, SentenciaFallidaRechazaSoloSuRegistro) {
  struct Caso {
    int sentencia;  // 1: the emptying; 2..4: the records C, D, E
    Lista guardadas;
    uint64_t escritos;
    size_t lineasErr;
  };
  const Caso casos[] = {
      {1, {"A", "B", "C", "D", "E"}, 3, 1},
      {2, {"D", "E"}, 2, 2},
      {4, {"C", "D"}, 2, 2},
  };
  for (const auto& c : casos) {
    Fuente({"C", "D", "E"});
    informe = Informe();
    fallas->FallaSentencia(c.sentencia);
    EXPECT_TRUE(Convierte(Recarga()));
    fallas->FallaSentencia(0);
    EXPECT_EQ(Claves(), c.guardadas) << c.sentencia;
    EXPECT_EQ(Ultimo().escritos, c.escritos) << c.sentencia;
    EXPECT_EQ(LeeLineas(Datos() / "ESTADOS.SEC.ERR").size(), c.lineasErr) << c.sentencia;
    EXPECT_EQ(informe.Estado(), 1) << c.sentencia;
    Fuente({"A", "B"});
    ASSERT_TRUE(Convierte(Recarga()));
  }
}

TEST_F(Convertidor, AbandonoDejaLaTablaComoEstaba) {
  Fuente({"C", "D", "E"});
  fallas->FallaSentencia(3);  // record D
  operador.respuestasError = {kCancelar};
  EXPECT_FALSE(Convierte(Recarga()));
  EXPECT_EQ(Claves(), (Lista{"A", "B"}));
  EXPECT_EQ(Ultimo().escritos, 0u);
  EXPECT_TRUE(Ultimo().abandonado);
  EXPECT_EQ(informe.Estado(), 3);
}

// Two converters of one run with the same error file: both converters' lines are kept.
TEST_F(Convertidor, ArchivoDeErroresCompartidoGuardaAmbos) {
  Fuente({"C"});
  conversion::Fuente f = Recarga();
  f.archivoErrores = "COMUN.ERR";
  fallas->FallaSentencia(2);
  Convierte(f);
  fallas->FallaSentencia(1);
  f.vaciar.clear();
  Convierte(f);
  EXPECT_EQ(LeeLineas(Datos() / "COMUN.ERR"),
            (std::vector<std::string>{"Errores Ignorados", "C\tESTADO C", "C\tESTADO C"}));
}

// An error file that cannot be written (here a full device) makes the run fail.
TEST_F(Convertidor, ArchivoDeErroresQueNoSeEscribeEsUnaFalla) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "sin /dev/full";
  std::filesystem::remove(Datos() / "ESTADOS.SEC.ERR");
  std::filesystem::create_symlink("/dev/full", Datos() / "ESTADOS.SEC.ERR");
  EXPECT_TRUE(Convierte(Recarga()));
  ASSERT_EQ(Ultimo().fallas.size(), 1u);
  EXPECT_NE(Ultimo().fallas[0].find("ESTADOS.SEC.ERR"), std::string::npos) << Ultimo().fallas[0];
  EXPECT_EQ(informe.Estado(), 1);
}

// What the file's framing cannot make a record of is counted as rejected with its reason; a
// file without LF is read by its CR line ends, and the report says so.
TEST_F(Convertidor, FallasDeEncuadreSeInforman) {
  EscribeArchivo(Datos() / "ESTADOS.SEC", Linea("C") + "\x1A\r\n" + Linea("D"));
  Convierte(Recarga());
  EXPECT_EQ(Claves(), (Lista{"C"}));
  EXPECT_EQ(Ultimo().rechazados, 1u);
  EXPECT_EQ(Ultimo().motivosRechazo.begin()->first.rfind("registro después de la marca", 0), 0u);
  EXPECT_EQ(informe.Estado(), 1);

  EscribeArchivo(Datos() / "ESTADOS.SEC", "1,E\r1,F\r");
  Convierte(Recarga());
  EXPECT_EQ(Claves(), (Lista{"E", "F"}));
  ASSERT_EQ(Ultimo().avisos.size(), 1u);
  EXPECT_NE(Ultimo().avisos[0].find("CR"), std::string::npos);
}

// Writes that go together are undone together.
TEST_F(Convertidor, TodoONadaDeshaceElGrupo) {
  Fuente({"C"});
  conversion::Fuente f = Recarga();
  f.vaciar.clear();
  conversion::Convierte(ctx, Datos(), f, [&](std::string_view, conversion::RegistroEnCurso& r) {
    r.TodoONada([&] {
      for (const char* clave : {"X", "B"}) {  // B is there already: the second insert fails
        std::string sql =
            std::string("INSERT INTO P_TA_EstadoCivil (IDESTADOCIVIL) VALUES ('") + clave + "')";
        if (!r.Escribe([&] { return conversion::EjecutaSentencia(ctx, sql); })) return false;
        if (r.Rechazado()) return false;
      }
      return true;
    });
  });
  EXPECT_EQ(Claves(), (Lista{"A", "B"}));
  EXPECT_EQ(Ultimo().rechazados, 1u);
  EXPECT_EQ(Ultimo().escritos, 0u);
}

// Converters sharing one unit: a failed commit revokes the rows of all of them.
TEST_F(Convertidor, UnidadCompartidaRevocaTodasSusEntradas) {
  Fuente({"C", "D"});
  fallas->FallaConfirmacion(1);
  {
    conversion::Unidad unidad(ctx, "Grupo");
    Convierte(Recarga());
    conversion::Fuente f = Recarga();
    f.vaciar.clear();
    Fuente({"E"});
    Convierte(f);
    EXPECT_FALSE(unidad.Confirma());
  }
  EXPECT_EQ(Claves(), (Lista{"A", "B"}));
  EXPECT_EQ(informe.Totales().escritos, 0u);
  EXPECT_EQ(informe.Totales().rechazados, 3u);
}

// Inside a unit the system's own transactions are savepoints: its rollback undoes only its own
// writes, and nothing is stored before the unit commits.
TEST_F(Convertidor, TransaccionDelSistemaDentroDeLaUnidadEsUnPuntoDeGuardado) {
  auto inserta = [&](const char* clave) {
    EjecutaSinErrores(
        db, std::string("INSERT INTO P_TA_EstadoCivil (IDESTADOCIVIL) VALUES ('") + clave + "')");
  };
  {
    conversion::Unidad unidad(ctx, "Prueba");
    inserta("X");
    EjecutaSinErrores(db, "BEGIN TRANSACTION");
    inserta("Y");
    EjecutaSinErrores(db, "ROLLBACK TRANSACTION");
    EjecutaSinErrores(db, "BEGIN TRANSACTION");
    inserta("Z");
    EjecutaSinErrores(db, "COMMIT TRANSACTION");
    {
      DB_Dll otra;
      ASSERT_TRUE(otra.OpenLocalADODB(DB_Dll::CadenaSQLite((dir / "orba.db").string()), "", ""));
      EXPECT_EQ(UnoDe(otra, "SELECT COUNT(*) FROM P_TA_EstadoCivil"), "2");  // not yet stored
    }
    EXPECT_TRUE(unidad.Confirma());
  }
  EXPECT_EQ(Claves(), (Lista{"A", "B", "X", "Z"}));
}

}  // namespace
}  // namespace orba::prueba
