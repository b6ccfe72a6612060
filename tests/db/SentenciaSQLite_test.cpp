// Prepared statements of the embedded database: values bound for a run, dates included, are
// the values stored, run after run.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BaseTemporal.h"
#include "db/Conexion.h"

namespace orba::prueba {
namespace {

class SentenciaSQLite : public BaseTemporal {};

// Dates bound in place are written into the statement's own room for each parameter: every run
// stores its own dates, also when a parameter takes a date, then another value, then a date.
TEST_F(SentenciaSQLite, CadaCorridaGuardaSusFechas) {
  Ejecuta("CREATE TABLE t (n INTEGER, a TEXT, b TEXT)");
  std::optional<ErrorDB> error;
  auto s = db.Prepara("INSERT INTO t VALUES (?1, ?2, ?3)", error);
  ASSERT_TRUE(s) << (error ? error->descripcion : "");
  const Valor filas[][2] = {
      {Valor(Fecha{1998, 12, 31}), Valor(Fecha{2003, 2, 1})},
      {Valor(Fecha{2029, 1, 9}), Valor("texto")},
      {Valor(Moneda::DesdeEntero(5)), Valor(Fecha{1930, 6, 15})},
      {Valor(Fecha{12345, 1, 2}), Valor()},  // past four digits: the general way
      {Valor(Fecha{1, 1, 1}), Valor(Fecha{9999, 12, 31})},
  };
  int n = 0;
  for (const auto& fila : filas) {
    s->Vincula(1, Valor(n++));
    s->VinculaPrestado(2, fila[0]);
    s->VinculaPrestado(3, fila[1]);
    s->Paso(error);
    ASSERT_FALSE(error.has_value()) << error->descripcion;
    s->Reinicia();
  }
  EXPECT_EQ(Uno("SELECT group_concat(n || '|' || a || '|' || ifnull(b, 'NULL'), ';') "
                "FROM (SELECT * FROM t ORDER BY n)"),
            "0|1998-12-31|2003-02-01;1|2029-01-09|texto;2|5.0|1930-06-15;"
            "3|12345-01-02|NULL;4|0001-01-01|9999-12-31");
}

}  // namespace
}  // namespace orba::prueba
