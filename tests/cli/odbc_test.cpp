// The README's SQL Server ways in, end to end through the SQLite ODBC driver registered for the
// tests (the driver name swapped): --conexion alone, --parametros alone, both together; and a
// payroll and commercial run through ODBC leaves the same database as the embedded path.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <regex>

#include "cli/Ejecuta.h"
#include "soporte/DirectorioTemporal.h"

namespace orba::prueba {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDriver = "SQLite3 orbamig";

using Filas = std::vector<std::string>;

// Dates in one form: the server path sends them in its own ("20060131", or with a time of
// midnight), the embedded path stores "2006-01-31". Applied to both sides alike.
std::string FechaComun(const std::string& v) {
  static const std::regex compacta(R"(((?:19|20)\d\d)(0[1-9]|1[0-2])(0[1-9]|[12]\d|3[01]))");
  static const std::regex conHora(R"((\d{4}-\d{2}-\d{2})[ T]00:00:00(\.0+)?)");
  if (std::regex_match(v, compacta)) return std::regex_replace(v, compacta, "$1-$2-$3");
  return std::regex_replace(v, conHora, "$1");
}

// Every table's rows, each as one text, sorted (row order is the engine's business).
std::map<std::string, Filas> Contenido(const fs::path& base) {
  std::map<std::string, Filas> r;
  sqlite3* db = nullptr;
  sqlite3_open_v2(base.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::vector<std::string> tablas;
  sqlite3_exec(
      db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name",
      [](void* t, int, char** v, char**) {
        static_cast<std::vector<std::string>*>(t)->push_back(v[0]);
        return 0;
      },
      &tablas, nullptr);
  for (const std::string& t : tablas) {
    Filas& filas = r[t];
    sqlite3_exec(
        db, ("SELECT * FROM \"" + t + "\"").c_str(),
        [](void* f, int n, char** v, char**) {
          std::string fila;
          for (int i = 0; i < n; ++i) fila += (v[i] ? FechaComun(v[i]) : "NULL") + "|";
          static_cast<Filas*>(f)->push_back(fila);
          return 0;
        },
        &filas, nullptr);
    std::sort(filas.begin(), filas.end());
  }
  sqlite3_close(db);
  return r;
}

class PorOdbc : public ConDirectorioTemporal {
 protected:
  void SetUp() override {
    if (!fs::exists(Herramienta("genera_datos"))) GTEST_SKIP() << "falta genera_datos";
    for (const char* datos : {"datos", "datos-odbc"}) {
      Resultado r = Ejecuta(Herramienta("genera_datos"),
                            {"--dir", datos, "--escala", "1", "--semilla", "1"}, dir.Ruta());
      ASSERT_EQ(r.estado, 0) << r.errores;
    }
    for (const char* base : {"embebida.db", "odbc.db"}) {
      Resultado r = Orbamig({"--base", base, "crear-base"}, dir.Ruta());
      ASSERT_EQ(r.estado, 0) << r.errores;
    }
  }
  // Payroll (companies first, then every group) and the commercial groups available.
  void Corre(const std::vector<std::string>& conexion, const std::string& datos) {
    const std::vector<std::vector<std::string>> corridas = {
        {"cambio-version", "--dir", datos + "/DAROROVU", "--grupos", "empresas"},
        {"cambio-version", "--dir", datos + "/DAROROVU", "--grupos", "todo"},
        {"importar", "--dir", datos + "/ORBA", "--grupos", "disponibles", "--deposito", "1",
         "--motivo-stock", "1"}};
    for (std::vector<std::string> args : corridas) {
      args.insert(args.begin(), {"--si", "--ante-error", "ignorar"});
      args.insert(args.begin(), conexion.begin(), conexion.end());
      Resultado r = Orbamig(args, dir.Ruta());
      EXPECT_LE(r.estado, 1) << r.salida << r.errores;
      EXPECT_NE(r.salida.find("FINALIZADO"), std::string::npos) << r.errores;
    }
  }
  VariableEntorno datos_{"ORBAMIG_DATOS_USUARIO", (dir / "usuario").string()};
  VariableEntorno odbc_{"ODBCSYSINI", ORBAMIG_SOURCE_DIR "/tests/db_odbc"};
  VariableEntorno driver_{"ORBAMIG_ODBC_SQLSERVER", kDriver};
};

TEST_F(PorOdbc, LasFormasDelReadmeConectanSinPreguntar) {
  const std::string cadena = std::string("DRIVER=") + kDriver + ";Database=odbc.db";
  const std::vector<std::vector<std::string>> formas = {
      {"--conexion", cadena},
      {"--conexion",
       std::string("DRIVER={") + kDriver + "};SERVER=srv;PORT=1433;DATABASE=odbc.db;UID=sa;PWD=x;"},
      {"--parametros", "@Server=SERVIDOR;@DbName=odbc.db;@Usuario=sa;"},
      {"--parametros", "@Server=x;@DbName=o;@Usuario=u;@Password=p;", "--conexion", cadena}};
  for (std::vector<std::string> args : formas) {
    args.insert(args.end(),
                {"--si", "cambio-version", "--dir", "datos/DAROROVU", "--grupos", "empresas"});
    Resultado r = Orbamig(args, dir.Ruta());
    EXPECT_EQ(r.estado, 0) << args[0] << "\n" << r.salida << r.errores;
    EXPECT_EQ(r.salida.rfind("FINALIZADO\n", 0), 0u) << args[0] << "\n" << r.salida;
  }
  EXPECT_FALSE(Contenido(dir / "odbc.db")["p_ma_empresas"].empty());
  EXPECT_FALSE(fs::exists(dir / "o"));  // the string's database, not the parameters', was used
}

TEST_F(PorOdbc, UnaConexionFallidaDiceElMotivoSinLaClave) {
  Resultado r = Orbamig({"--conexion", "DRIVER={NoHay};SERVER=srv;UID=sa;PWD=s3creta;",
                         "cambio-version", "--dir", "datos/DAROROVU"},
                        dir.Ruta());
  EXPECT_EQ(r.estado, 3) << r.errores;
  EXPECT_NE(r.errores.find("NoHay"), std::string::npos) << r.errores;
  EXPECT_NE(r.errores.find("estado SQL"), std::string::npos) << r.errores;
  EXPECT_EQ(r.errores.find("s3creta"), std::string::npos) << r.errores;
}

TEST_F(PorOdbc, DejaLaMismaBaseQueLaEmbebida) {
  Corre({"--base", "embebida.db"}, "datos");
  Corre({"--conexion", std::string("DRIVER={") + kDriver + "};Database=odbc.db"}, "datos-odbc");
  auto embebida = Contenido(dir / "embebida.db");
  auto odbc = Contenido(dir / "odbc.db");
  ASSERT_EQ(embebida.size(), odbc.size());
  size_t conFilas = 0;
  for (const auto& [tabla, filas] : embebida) {
    EXPECT_EQ(odbc[tabla], filas) << tabla;
    conFilas += !filas.empty();
  }
  EXPECT_GT(conFilas, 15u);  // payroll and commercial tables were written
}

}  // namespace
}  // namespace orba::prueba
