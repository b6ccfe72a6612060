// The subsidiary journal's work table: line pairs, the user's rows replaced, the operator's
// abort and failures rolled back.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <deque>

#include "BaseContable.h"
#include "corrida/Progreso.h"
#include "db/sqlite/ConexionSQLite.h"
#include "startup/IniciaSistema.h"

namespace orba::prueba {
namespace {

// Progress that records what it was told and answers the cancel question from a script.
class ProgresoGuion : public Progreso {
 public:
  // Each Cancelado call consumes one scripted answer. Once the queue is empty, every later call
  // answers false.
  std::deque<bool> cancelar;
  // Avance is not recorded, so the tests can compare the exact sequence of starts, details and
  // ends.
  std::vector<std::string> eventos;
  void Comienza(std::string_view t, uint64_t total) override {
    eventos.push_back("comienza " + std::string(t) + " " + std::to_string(total));
  }
  void Detalle(std::string_view t) override { eventos.push_back(std::string(t)); }
  void Avance(uint64_t) override {}
  void Termina() override { eventos.push_back("termina"); }
  bool Cancelado() override {
    if (cancelar.empty()) return false;
    bool c = cancelar.front();
    cancelar.pop_front();
    return c;
  }
};

class Subdiarios : public BaseContable {
 protected:
  void SetUp() override {
    BaseContable::SetUp();
    // Generation replaces only this user's rows. The row belonging to 'luis' inserted below must
    // survive every run.
    Globales().gUsuarioLogeado = "ana";
    // These codes give the account names that appear in the expected rows, such as Caja for 1101.
    Ejecuta(
        "INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('1101', 'Caja'), "
        "('1102', 'Banco'), ('1103', 'Valores'), ('4101', 'Ventas'), ('2101', 'IVA')");
    Ejecuta(
        "INSERT INTO AUX_SUBDIARIOS (Usuario, Concepto) VALUES ('ana', 'vieja'), "
        "('luis', 'de otro')");
  }
  ResultadoSubdiarios Genera(const std::string& desde = "01/03/2006",
                             const std::string& hasta = "31/03/2006") {
    // The entries created with L fall on 2006-03-15, inside this default range.
    // SentenciasYFechaDesdeVacia shows the dates converted to yyyy-mm-dd.
    return A().GeneraAuxiliarSubdiarios(desde, hasta, "", progreso);
  }
  // The user's rows: entry, date, debit account, name and amount, credit account and amount.
  std::vector<std::vector<std::string>> Aux(const std::string& usuario = "ana") {
    // The user name is joined directly into the SQL. Ordering by rowid returns rows in insertion
    // order.
    return Filas(
        "SELECT [numero asiento], Fecha, cuenta_D, descripcion_D, importe_D, cuenta_H, "
        "importe_H, Concepto FROM AUX_SUBDIARIOS WHERE Usuario = '" +
        usuario + "' ORDER BY rowid");
  }
  ProgresoGuion progreso;
};

using Fila = std::vector<std::string>;
// The text the expected rows use for a NULL column.
const char* const N = "<NULL>";

TEST_F(Subdiarios, TresDebitosYUnCredito) {
  // The debits are inserted out of account order. The expected rows come out sorted by account,
  // matching the ORDER BY CUENTA seen in SentenciasYFechaDesdeVacia.
  for (const char* c : {"1103", "1101", "1102"}) Asiento(L(1, "D", c, 100));
  Asiento(L(1, "H", "4101", 300));
  Asiento(L(2, "H", "4101", 50));  // one debit, two credits: driven by the credits
  Asiento(L(2, "H", "2101", 10));
  Asiento(L(2, "D", "1101", 60));
  ResultadoSubdiarios r = Genera();
  EXPECT_EQ(r.estado, ResultadoSubdiarios::Completo);
  EXPECT_EQ(r.asientos, 2);
  // Each entry yields as many rows as its larger side: 3 debits against 1 credit, plus 1 debit
  // against 2 credits, gives 3 + 2 = 5. Debits and credits are paired by position, so the first
  // credit joins the first debit and the unmatched side stays NULL.
  EXPECT_EQ(r.filas, 5);
  EXPECT_EQ(Aux(), (std::vector<Fila>{
                       {"1", "2006-03-15", "1101", "Caja", "100", "4101", "300", "Ventas"},
                       {"1", "2006-03-15", "1102", "Banco", "100", N, N, "Ventas"},
                       {"1", "2006-03-15", "1103", "Valores", "100", N, N, "Ventas"},
                       {"2", "2006-03-15", "1101", "Caja", "60", "2101", "10", "Ventas"},
                       {"2", "2006-03-15", N, N, N, "4101", "50", "Ventas"},
                   }));
  EXPECT_EQ(Aux("luis"), (std::vector<Fila>{{N, N, N, N, N, N, N, "de otro"}}));
  // The start shows the entry count, and each detail line shows month 3 and the entry number
  // padded to four and seven digits.
  EXPECT_EQ(progreso.eventos,
            (std::vector<std::string>{"comienza Generando Listaje de Subdiarios 2",
                                      "Generando el Listaje 0003-0000001",
                                      "Generando el Listaje 0003-0000002", "termina"}));
}

TEST_F(Subdiarios, SentenciasYFechaDesdeVacia) {
  Asiento(L(1, "D", "1101", 100));
  Linea fuera = L(2, "D", "1101", 100);
  fuera.tipoReg = "CPR";  // another journal
  Asiento(fuera);
  // A blank start date becomes 1990-01-01. The entry of type CPR is excluded by the TIPO_REG
  // filter.
  Genera(" ", "31/12/2006");
  auto enviadas = Enviadas();
  // Guards the indexing below. enviadas[2] is not checked.
  ASSERT_GE(enviadas.size(), 4u);
  // The user's previous rows are deleted before anything is read.
  EXPECT_EQ(enviadas[0], "DELETE AUX_SUBDIARIOS WHERE RTRIM(LTRIM(USUARIO)) = 'ana'");
  EXPECT_EQ(enviadas[1],
            "SELECT DISTINCT Periodo,[MES_OPERATIVO],[NUMERO ASIENTO] FROM MV_ASIENTOS WHERE "
            "RTRIM(LTRIM(TIPO_REG)) = '' AND FECHA >= '1990-01-01' AND FECHA <= '2006-12-31' "
            "ORDER BY [MES_OPERATIVO],[NUMERO ASIENTO]");
  EXPECT_EQ(enviadas[3],
            "SELECT * FROM MV_ASIENTOS WHERE RTRIM(LTRIM(TIPO_REG)) = '' AND [NUMERO ASIENTO] = 1 "
            "AND MES_OPERATIVO = 3 AND RTRIM(LTRIM(PERIODO)) = '2006' AND [DEBE-HABER] = 'D' "
            "ORDER BY CUENTA");
  // Only entry 1 is written.
  EXPECT_EQ(Aux().size(), 1u);
}

TEST_F(Subdiarios, SinAsientosBorraLasFilasDelUsuario) {
  Asiento(L(1, "D", "1101", 100));
  ResultadoSubdiarios r = Genera("01/04/2006", "30/04/2006");
  EXPECT_EQ(r.estado, ResultadoSubdiarios::Completo);
  // Even with no entries in range, the user's old rows are deleted.
  EXPECT_EQ(r.filas, 0);
  EXPECT_TRUE(Aux().empty());
  EXPECT_EQ(Aux("luis").size(), 1u);
  // With nothing to generate, progress is never started, but Termina is still called.
  EXPECT_EQ(progreso.eventos, std::vector<std::string>{"termina"});  // never shown
}

TEST_F(Subdiarios, AbortarConservaLoHecho) {
  for (int n = 1; n <= 3; ++n) Asiento(L(n, "D", "1101", 10));
  // The first poll answers false, so entry 1 is written. The second answers true, and the operator
  // is asked whether to abort.
  progreso.cancelar = {false, true};  // cancel pressed while entry 2 is shown
  operador.respuestasPregunta = {true};
  ResultadoSubdiarios r =
      A().GeneraAuxiliarSubdiarios("01/03/2006", "31/03/2006", "", progreso, true);
  EXPECT_EQ(r.estado, ResultadoSubdiarios::Abortado);
  EXPECT_EQ(Aux().size(), 1u);  // entry 1, committed
  EXPECT_EQ(operador.llamadas.at(0).texto, "¿Realmente desea abortar el proceso?");
  EXPECT_EQ(progreso.eventos.front(), "comienza Archivo Legal de Información 3");
}

TEST_F(Subdiarios, NoAbortarSigue) {
  for (int n = 1; n <= 3; ++n) Asiento(L(n, "D", "1101", 10));
  // Cancel is pressed on the first poll, but the operator declines. The expected events show
  // progress ended and restarted, entry 1 shown again with a double space, then entries 2 and 3.
  progreso.cancelar = {true};
  operador.respuestasPregunta = {false};
  EXPECT_EQ(Genera().estado, ResultadoSubdiarios::Completo);
  EXPECT_EQ(Aux().size(), 3u);
  EXPECT_EQ(progreso.eventos,
            (std::vector<std::string>{
                "comienza Generando Listaje de Subdiarios 3", "Generando el Listaje 0003-0000001",
                "termina", "comienza Generando Listaje de Subdiarios 3",
                "Generando el Listaje  0003-0000001", "Generando el Listaje 0003-0000002",
                "Generando el Listaje 0003-0000003", "termina"}));
}

TEST_F(Subdiarios, UnaEscrituraFallida) {
  // Entry 2 debits account 9999. The trigger below makes inserting that row fail.
  for (int n = 1; n <= 3; ++n) Asiento(L(n, "D", n == 2 ? "9999" : "1101", 10));
  // The raw SQLite handle is needed to add a trigger. If the connection under test is not SQLite,
  // the test stops here.
  auto* sqlite = dynamic_cast<sqlite::ConexionSQLite*>(real.get());
  ASSERT_NE(sqlite, nullptr);
  ASSERT_EQ(sqlite3_exec(sqlite->Db(),
                         "CREATE TRIGGER falla BEFORE INSERT ON AUX_SUBDIARIOS WHEN NEW.cuenta_D = "
                         "'9999' BEGIN SELECT RAISE(ABORT, 'disco lleno'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  operador.respuestasError = {kIgnorar};  // skips that row
  // The operator ignores the failed write, so only entries 1 and 3 leave rows, and both counts are
  // 2.
  ResultadoSubdiarios r = Genera();
  EXPECT_EQ(r.estado, ResultadoSubdiarios::Completo);
  EXPECT_EQ(r.filas, 2);
  EXPECT_EQ(r.asientos, 2);
  EXPECT_EQ(Aux().size(), 2u);

  operador.respuestasError = {kReintentar, kAbortar};  // leaves: everything rolled back
  // Retry fails again because the trigger is still present, and the second answer aborts. The
  // whole call is rolled back, including its initial delete.
  r = Genera();
  EXPECT_EQ(r.estado, ResultadoSubdiarios::Fallido);
  EXPECT_EQ(Aux().size(), 2u);  // the rows of the previous call are back
  // One question from the first run plus two from the second.
  EXPECT_EQ(operador.llamadas.size(), 3u);
  EXPECT_EQ(progreso.eventos.back(), "termina");
}

}  // namespace
}  // namespace orba::prueba
