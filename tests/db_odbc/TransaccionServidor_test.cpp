// The ODBC backend's transactions against the simulated server: one owner (this backend) for
// the system's transaction words, the converter's unit, write groups, and a transaction the
// server rolled back by itself.
#include <gtest/gtest.h>

#include "ServidorSimulado.h"
#include "db/EscritorPorClave.h"

namespace orba::prueba {
namespace {

// The transactions on the server: one owner (this backend), checked commits.
class TransaccionServidorTest : public BaseServidor {
 protected:
  // Writes keys desde..hasta-1 with the keyed writer; the number of failed writes.
  int Escribe(EscritorPorClave& escritor, int desde, int hasta) {
    int fallidas = 0;
    for (int i = desde; i < hasta; ++i) {
      const Valor clave[] = {Valor(std::to_string(i))};
      const std::optional<Valor> valores[] = {Valor("n" + std::to_string(i))};
      fallidas += escritor.Escribe(clave, valores) ? 1 : 0;
    }
    return fallidas;
  }
  void SetUp() override {
    BaseServidor::SetUp();
    Ejecuta("CREATE TABLE prueba_u (codigo TEXT, nombre TEXT)");
  }
};

// A deadlock victim's transaction is rolled back whole by the server, and the driver then
// commits the later writes one by one: the unit's commit fails with the server's reason and
// nothing of the unit stays.
TEST_F(TransaccionServidorTest, LaUnidadQueElServidorDeshizoFallaAlConfirmar) {
  EscritorPorClave escritor(db, "prueba_u", {"codigo"}, {"nombre"});
  ASSERT_TRUE(con->ComienzaUnidad());
  // each new key is an update and an insert: the fifth execution is the third key's update
  sim.FallaEjecucion(
      5, {"40001", 1205, "La transacción quedó en interbloqueo: vuelva a ejecutarla"}, true);
  EXPECT_EQ(Escribe(escritor, 0, 6), 1);
  std::optional<ErrorDB> error = con->ConfirmaUnidad();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->nativo, 1205);
  EXPECT_NE(error->descripcion.find("interbloqueo"), std::string::npos);
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM prueba_u"), "0");
  // the next unit starts clean
  ASSERT_TRUE(con->ComienzaUnidad());
  EXPECT_EQ(Escribe(escritor, 0, 2), 0);
  EXPECT_FALSE(con->ConfirmaUnidad());
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM prueba_u"), "2");
}

// The system's own transaction words inside a unit are savepoints of it, carried out by the
// backend: their text never reaches the server.
TEST_F(TransaccionServidorTest, LasTransaccionesDelSistemaDentroDeLaUnidadSonPuntosDeElla) {
  EscritorPorClave escritor(db, "prueba_u", {"codigo"}, {"nombre"});
  ASSERT_TRUE(con->ComienzaUnidad());
  EXPECT_EQ(Escribe(escritor, 0, 2), 0);
  int64_t n = 0;
  EXPECT_TRUE(con->Ejecuta("BEGIN TRANSACTION\r\nINSERT INTO prueba_u VALUES ('x', 'x')", n));
  EXPECT_TRUE(con->Ejecuta("ROLLBACK TRANSACTION", n));
  EXPECT_TRUE(con->Ejecuta("BEGIN TRANSACTION\r\nINSERT INTO prueba_u VALUES ('y', 'y')", n));
  EXPECT_TRUE(con->Ejecuta("COMMIT TRANSACTION", n));
  EXPECT_FALSE(con->ConfirmaUnidad());
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM prueba_u"), "3");
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM prueba_u WHERE codigo = 'x'"), "0");
  EXPECT_EQ(sim.Cuenta("BEGIN TRAN"), 0);
  EXPECT_EQ(sim.Cuenta("COMMIT TRAN"), 0);
  EXPECT_EQ(sim.Cuenta("SAVE TRANSACTION"), 2);
}

// Outside a unit the system's transaction closes the pending write group first (checked) and
// is carried out with the driver's calls, not sent as text.
TEST_F(TransaccionServidorTest, LaTransaccionDelSistemaFueraDeLaUnidad) {
  EscritorPorClave escritor(db, "prueba_u", {"codigo"}, {"nombre"});
  {
    DB_Dll::Lote lote(db);
    EXPECT_EQ(Escribe(escritor, 0, 2), 0);
    int64_t n = 0;
    EXPECT_TRUE(con->Ejecuta("BEGIN TRANSACTION\r\nINSERT INTO prueba_u VALUES ('y', 'y')", n));
    EXPECT_EQ(Escribe(escritor, 2, 3), 0);
    EXPECT_TRUE(con->Ejecuta("COMMIT TRANSACTION", n));
    EXPECT_TRUE(con->Errores().empty());
  }
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM prueba_u"), "4");
  EXPECT_EQ(sim.Cuenta("TRANSACTION"), 0);
}

// A write group commits every so many writes: a transaction on the server holds the locks of
// all its rows and keeps the log from truncating until it ends.
TEST_F(TransaccionServidorTest, ElGrupoDeEscriturasConfirmaCadaTanto) {
  sim.llamadas.clear();
  {
    DB_Dll::Lote lote(db);
    for (int i = 0; i < 2500; ++i) {
      int64_t n = 0;
      ASSERT_TRUE(
          con->Ejecuta("INSERT INTO prueba_u VALUES ('" + std::to_string(i) + "', 'x')", n));
    }
    EXPECT_EQ(sim.llamadas["Commit"], 2);
  }
  EXPECT_EQ(sim.llamadas["Commit"], 3);
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM prueba_u"), "2500");
}

}  // namespace
}  // namespace orba::prueba
