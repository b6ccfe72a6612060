// The keyed writer: same rows as the updatable recordset for the same sequence of records.
#include "db/EscritorPorClave.h"

#include <gtest/gtest.h>

#include "BaseTemporal.h"

namespace orba::prueba {
namespace {

// One converter record: the key, and the columns (Descripcion, Cuenta) it sets.
struct Registro {
  const char* codigo;
  std::optional<Valor> descripcion, cuenta;
};

const Registro kRegistros[] = {
    {"A", Valor("Caja A"), Valor("111")},
    {"B", Valor("D'Angelo"), std::nullopt},
    {"a", std::nullopt, Valor("999")},  // the same key in another letter case
    {"B", Valor("Caja B"), Valor()},    // sets the account to NULL
    {"C", std::nullopt, std::nullopt},  // only the key
    {"'; DELETE FROM V_TA_CAJAS; --", Valor("x"), std::nullopt},
};

class Escritor : public BaseTemporal {
 protected:
  std::string Tabla() {
    return Uno(
        "SELECT group_concat(Codigo || '|' || IFNULL(Descripcion, '-') || '|' || "
        "IFNULL(Cuenta, '-'), ';') FROM (SELECT * FROM V_TA_CAJAS ORDER BY Codigo)");
  }
};

TEST_F(Escritor, MismoEfectoQueElRecordsetActualizable) {
  EscritorPorClave escritor(db, "V_TA_CAJAS", {"Codigo"}, {"Descripcion", "Cuenta"});
  for (const auto& r : kRegistros) {
    Valor clave[] = {Valor(r.codigo)};
    std::optional<Valor> valores[] = {r.descripcion, r.cuenta};
    ASSERT_FALSE(escritor.Escribe(clave, valores).has_value()) << r.codigo;
  }
  std::string conEscritor = Tabla();
  Ejecuta("DELETE FROM V_TA_CAJAS");

  for (const auto& r : kRegistros) {
    Recordset rs;
    ASSERT_TRUE(!db.ExisteEnTabla("V_TA_CAJAS", "", "", &rs, 8,
                                  "Codigo = " + db.SQLValue(Valor(r.codigo), "'"), false) ||
                rs.Abierto());
    if (rs.Eof()) {
      rs.AddNew();
      rs.Asigna("Codigo", r.codigo);
    }
    if (r.descripcion) rs.Asigna("Descripcion", *r.descripcion);
    if (r.cuenta) rs.Asigna("Cuenta", *r.cuenta);
    ASSERT_TRUE(rs.Update()) << r.codigo;
  }
  EXPECT_EQ(Tabla(), conEscritor);
  EXPECT_EQ(conEscritor, "'; DELETE FROM V_TA_CAJAS; --|x|-;A|Caja A|999;B|Caja B|-;C|-|-");
}

TEST_F(Escritor, UnaFallaDevuelveElErrorYNoGuardaNada) {
  EscritorPorClave escritor(db, "MA_BIENES", {"CODIGO"}, {"DESCRIPCION"});
  Valor clave[] = {Valor()};  // CODIGO may not be NULL
  std::optional<Valor> valores[] = {Valor("sin codigo")};
  auto error = escritor.Escribe(clave, valores);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->numero, kErrRestriccion);
  EXPECT_EQ(db.Errores().size(), 1u);
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM MA_BIENES"), "0");

  Valor bueno[] = {Valor(int64_t{4})};
  EXPECT_FALSE(escritor.Escribe(bueno, valores).has_value());
  EXPECT_TRUE(db.Errores().empty());
}

TEST_F(Escritor, ClaveCompuestaYSoloLaPrimeraFilaHallada) {
  EscritorPorClave escritor(db, "AUX_SUBDIARIOS", {"Usuario", "Periodo"}, {"Concepto"});
  Ejecuta("INSERT INTO AUX_SUBDIARIOS (Usuario, Periodo, Concepto) VALUES ('ana', 2003, 'uno')");
  Ejecuta("INSERT INTO AUX_SUBDIARIOS (Usuario, Periodo, Concepto) VALUES ('ana', 2003, 'dos')");
  Valor clave[] = {Valor("ANA"), Valor(int64_t{2003})};
  std::optional<Valor> valores[] = {Valor("nuevo")};
  ASSERT_FALSE(escritor.Escribe(clave, valores).has_value());
  EXPECT_EQ(Uno("SELECT group_concat(Concepto, ',') FROM (SELECT Concepto FROM AUX_SUBDIARIOS "
                "ORDER BY rowid)"),
            "nuevo,dos");
}

}  // namespace
}  // namespace orba::prueba
