/*
 * Gives the ODBC tests an embedded database reached through the driver manager. A global test
 * environment points ODBCSYSINI at this test folder before any test runs, so the driver named in
 * CadenaSQLiteOdbc can be found. SetUp creates the database file with its schema, opens an ODBC
 * connection to it and installs that connection in db as an open administrator session for user
 * "admin". Ejecuta runs statements straight on the connection, while Uno reads through db.
 * TearDown closes db before releasing con.
 */
#include "BaseOdbc.h"

#include <cstdlib>

#include "db/Recordset.h"
#include "db/odbc/CadenaOdbc.h"

namespace orba::prueba {
namespace {

// Points the driver manager at the project's own driver list before any test runs.
class EntornoOdbc : public ::testing::Environment {
 public:
  // The final argument 1 overwrites any ODBCSYSINI already set in the environment.
  void SetUp() override { setenv("ODBCSYSINI", ORBAMIG_SOURCE_DIR "/tests/db_odbc", 1); }
};
const auto* const kEntorno = ::testing::AddGlobalTestEnvironment(new EntornoOdbc);

}  // namespace

std::string CadenaSQLiteOdbc(const std::filesystem::path& archivo) {
  // ValorItem wraps the path in braces when it holds characters that would otherwise end or add an
  // item.
  return "DRIVER={SQLite3 orbamig};Database=" + odbc::ValorItem(archivo.string()) + ";";
}

void BaseOdbc::SetUp() {
  archivo = dir / "orbaplus.db";
  auto creada = DB_Dll::CreaBase(archivo.string(), "admin");
  // CreaBase returns nothing on success and an error otherwise, so a present value stops the test
  // with its description.
  ASSERT_FALSE(creada) << creada->descripcion;
  ErrorDB error;
  con = odbc::ConexionOdbc::Abre(CadenaSQLiteOdbc(archivo), error);
  ASSERT_TRUE(con) << "ODBC: " << error.estadoSql << " " << error.descripcion
                   << " (¿está instalado libsqliteodbc? ver scripts/instala.sh)";
  db.gCnn = con;
  db.gOpenFlag = true;
  db.gEsAdmin = true;
  db.gUsuario = "admin";
  db.gConnString = con->CadenaConexion();
  db.AsignaOperador(&operador);
}

void BaseOdbc::TearDown() {
  db.Cierra();
  con.reset();
}

std::string BaseOdbc::Uno(std::string sql) {
  Recordset rs;
  db.AbrirRecordset(sql, rs);
  // A recordset that failed to open and a query with no rows both give "<nada>".
  if (!rs.Abierto() || rs.Eof()) return "<nada>";
  return rs.Campo(0).Texto();
}

void BaseOdbc::Ejecuta(const std::string& sql) {
  int64_t n = 0;
  con->Ejecuta(sql, n);
  // ASSERT stops the test at the first statement that leaves errors on the connection.
  ASSERT_TRUE(con->Errores().empty()) << sql << ": " << con->Errores().front().descripcion;
}

}  // namespace orba::prueba
