// Schema inspection and the error log through the ODBC backend.
#include <gtest/gtest.h>

#include "BaseOdbc.h"

namespace orba::prueba {
namespace {

class EsquemaOdbcTest : public BaseOdbc {};

// Table names match whatever their letter case, and blanks around the name are ignored. A name
// that is only the start of an existing table does not match. Column lookups also ignore the case
// of both the table and the column.
TEST_F(EsquemaOdbcTest, TablasYColumnasSinDistinguirMayusculas) {
  Ejecuta("CREATE TABLE TA_PRUEBA_MAYUS (CODIGO TEXT, Nombre TEXT)");
  EXPECT_TRUE(db.ExisteTablaDB("ta_prueba_mayus"));
  EXPECT_TRUE(db.ExisteTablaDB(" TA_USUARIOS "));
  EXPECT_FALSE(db.ExisteTablaDB("ta_prueba"));
  db.gDBName = archivo.string();
  EXPECT_TRUE(db.ExisteCampoDB("ta_prueba_mayus", "codigo"));
  EXPECT_TRUE(db.ExisteCampoDB("TA_PRUEBA_MAYUS", "NOMBRE"));
  EXPECT_FALSE(db.ExisteCampoDB("TA_PRUEBA_MAYUS", "Otro"));
}

// AddField on a column that already exists does not fail silently. It raises a button dialog and
// logs the error, and the preset Ignorar answer lets the run go on with the table unchanged.
TEST_F(EsquemaOdbcTest, AddFieldSobreColumnaExistentePasaPorTratamientoErrores) {
  Ejecuta("CREATE TABLE prueba_a (codigo TEXT, nombre TEXT)");
  db.gUserPassWord = "secreta";
  db.ArchivoErrores((dir / "CVERR.LOG").string());
  // The dialog takes this preset answer, and the log then records it after " Respondió : ".
  operador.respuestasBotones = {kIgnorar};
  db.AddField("prueba_a", "nombre", "TEXT", true);
  ASSERT_FALSE(operador.llamadas.empty());
  const auto& aviso = operador.llamadas.back();
  EXPECT_EQ(aviso.tipo, "botones");
  // rfind with position 0 only matches at the start, so this checks that the text begins with that
  // prefix.
  EXPECT_EQ(aviso.texto.rfind("Ha ocurrido el Siguiente Error (", 0), 0u) << aviso.texto;
  EXPECT_NE(aviso.titulo.find("errAddField - "), std::string::npos) << aviso.titulo;
  EXPECT_EQ(con->Columnas("prueba_a").size(), 2u);  // Ignore leaves the table as it was
  std::string log = LeeArchivo(dir / "CVERR.LOG");
  EXPECT_NE(log.find(" Rutina: errAddField - Mensaje Ha ocurrido el Siguiente Error ("),
            std::string::npos)
      << log;
  EXPECT_NE(log.find(" Respondió : Ignorar\r\n"), std::string::npos) << log;
  // The password set above must never reach the error log.
  EXPECT_EQ(log.find("secreta"), std::string::npos);
  // a new column is added without a word to the operator
  operador.llamadas.clear();
  // Adding a column that is new raises no dialog and gives one more column.
  db.AddField("prueba_a", "saldo", "REAL", true);
  EXPECT_TRUE(operador.llamadas.empty());
  EXPECT_EQ(con->Columnas("prueba_a").size(), 3u);
}

}  // namespace
}  // namespace orba::prueba
