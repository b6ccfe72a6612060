// Updatable and read-only recordsets on a real file: add, edit, cancel, moves, errors.
#include <gtest/gtest.h>

#include "BaseTemporal.h"

namespace orba::prueba {
namespace {

class Recordsets : public BaseTemporal {
 protected:
  // Every test starts with rows A, B and C, each with account 111, and relies on that count and
  // order.
  void SetUp() override {
    BaseTemporal::SetUp();
    for (const char* c : {"A", "B", "C"})
      Ejecuta(std::string("INSERT INTO V_TA_CAJAS (Codigo, Descripcion, Cuenta) VALUES ('") + c +
              "', 'Caja " + c + "', '111')");
  }
  // Opens a keyset cursor, optimistic by default. EXPECT rather than ASSERT lets the test go on
  // and report later failures too.
  Recordset Abre(std::string sql, int bloqueo = kOptimistic) {
    Recordset rs;
    db.AbrirRecordset(sql, rs, kKeyset, bloqueo);
    EXPECT_TRUE(rs.Abierto()) << sql;
    return rs;
  }
};

// An empty result is at both Eof and Bof. The stored name 'ana' is found with 'ANA' because the
// comparison ignores case. Leading spaces in "   2" are kept.
TEST_F(Recordsets, AddNewInsertaSoloLasColumnasAsignadas) {
  Recordset rs = Abre("SELECT * FROM ta_usuarios WHERE 1 = 0");
  EXPECT_TRUE(rs.Eof() && rs.Bof());
  rs.AddNew();
  rs.Asigna("NOMBRE", "ana");
  rs.Asigna("unegocio", "   2");
  EXPECT_TRUE(rs.Editando());
  // The first error is read only when Update fails, so front() is never called on an empty list.
  ASSERT_TRUE(rs.Update()) << db.Errores().front().descripcion;
  EXPECT_FALSE(rs.Editando());
  // The stored row, with the column's default for what was not assigned.
  EXPECT_EQ(rs.Campo("Administrador").Texto(), "0");
  EXPECT_EQ(Uno("SELECT UNegocio || '|' || Administrador FROM ta_usuarios WHERE Nombre = 'ANA'"),
            "   2|0");
}

// The outside change to Cuenta survives because Update writes only Descripcion, the one column
// assigned on that row.
TEST_F(Recordsets, UpdateEscribeSoloLasColumnasCambiadasDeEsaFila) {
  Recordset rs = Abre("SELECT * FROM V_TA_CAJAS ORDER BY Codigo");
  rs.MoveNext();
  ASSERT_EQ(rs.Campo("codigo").Texto(), "B");
  // Someone else changes another column of the row meanwhile: it must survive.
  Ejecuta("UPDATE V_TA_CAJAS SET Cuenta = '222' WHERE Codigo = 'B'");
  rs.Asigna("Descripcion", "Caja Beta");
  ASSERT_TRUE(rs.Update());
  EXPECT_EQ(Uno("SELECT group_concat(Codigo || ':' || Descripcion || ':' || Cuenta, ',') FROM "
                "(SELECT * FROM V_TA_CAJAS ORDER BY Codigo)"),
            "A:Caja A:111,B:Caja Beta:222,C:Caja C:111");
}

// CancelUpdate restores the edited value in the current row and throws away the pending AddNew.
// MoveLast then still lands on C, and nothing reaches the table.
TEST_F(Recordsets, CancelUpdateNoDejaRastro) {
  Recordset rs = Abre("SELECT * FROM V_TA_CAJAS ORDER BY Codigo");
  rs.Asigna("Descripcion", "cambiada");
  EXPECT_EQ(rs.Campo("Descripcion").Texto(), "cambiada");
  rs.CancelUpdate();
  EXPECT_EQ(rs.Campo("Descripcion").Texto(), "Caja A");
  rs.AddNew();
  rs.Asigna("Codigo", "Z");
  rs.CancelUpdate();
  rs.MoveLast();
  EXPECT_EQ(rs.Campo("Codigo").Texto(), "C");
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM V_TA_CAJAS WHERE Descripcion = 'cambiada' OR Codigo = 'Z'"),
            "0");
}

// The walk gives ABC forward, CBA backward from MoveLast, and A after MoveFirst, hence "ABCCBAA".
// Fields can be read by index or by name in any case, and an unknown name throws.
TEST_F(Recordsets, MovimientosEofBofYCantidad) {
  Recordset rs = Abre("SELECT Codigo FROM V_TA_CAJAS ORDER BY Codigo", kReadOnly);
  EXPECT_EQ(rs.RecordCount(), 3);
  EXPECT_FALSE(rs.Bof());
  std::string recorrido;
  for (; !rs.Eof(); rs.MoveNext()) recorrido += rs.Campo("CODIGO").Texto();
  for (rs.MoveLast(); !rs.Bof(); rs.MovePrevious()) recorrido += rs.Campo(0).Texto();
  rs.MoveFirst();
  recorrido += rs.Campo("codigo").Texto();
  EXPECT_EQ(recorrido, "ABCCBAA");
  EXPECT_THROW(rs.Campo("NoExiste"), std::out_of_range);
}

// 'a' clashes with the stored 'A' under the case-insensitive key. The row stays in edit mode with
// the error recorded, so changing Codigo and calling Update again succeeds, leaving four rows.
TEST_F(Recordsets, UnaFallaDeUpdateDejaLaFilaPendienteYElError) {
  Recordset rs = Abre("SELECT * FROM V_TA_CAJAS");
  rs.AddNew();
  rs.Asigna("Codigo", "a");  // the same code in another letter case
  EXPECT_FALSE(rs.Update());
  ASSERT_FALSE(db.Errores().empty());
  EXPECT_EQ(db.Errores().front().numero, kErrRestriccion);
  EXPECT_TRUE(rs.Editando());
  rs.Asigna("Codigo", "D");
  EXPECT_TRUE(rs.Update());
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM V_TA_CAJAS"), "4");
}

// On a read-only recordset, Update returns false and the table keeps its rows.
TEST_F(Recordsets, UnRecordsetDeLecturaNoEscribe) {
  Recordset rs = Abre("SELECT * FROM V_TA_CAJAS", kReadOnly);
  rs.Asigna("Descripcion", "x");
  EXPECT_FALSE(rs.Update());
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM V_TA_CAJAS WHERE Descripcion = 'x'"), "0");
}

// Reopening a recordset that is already open closes the first query. Only C's row remains, so one
// MoveNext reaches Eof.
TEST_F(Recordsets, AbrirSobreUnoAbiertoLoCierraPrimero) {
  Recordset rs = Abre("SELECT Codigo FROM V_TA_CAJAS WHERE Codigo = 'A'");
  std::string sql = "SELECT Codigo FROM V_TA_CAJAS WHERE Codigo = 'C'";
  db.AbrirRecordset(sql, rs);
  ASSERT_TRUE(rs.Abierto());
  EXPECT_EQ(rs.Campo(0).Texto(), "C");
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
}

// The default open is forward-only and read-only, and its count is -1 because rows are read as the
// cursor moves. The row D, inserted after opening, is seen by MoveLast. MovePrevious throws, while
// MoveFirst starts again from A.
TEST_F(Recordsets, SoloAvanceLeeLasFilasAMedidaQueSeMueve) {
  Recordset rs;
  std::string sql = "SELECT Codigo FROM V_TA_CAJAS ORDER BY Codigo";
  db.AbrirRecordset(sql, rs);  // forward-only, read-only
  EXPECT_EQ(rs.RecordCount(), -1);
  EXPECT_EQ(rs.Campo(0).Texto(), "A");
  Ejecuta("INSERT INTO V_TA_CAJAS (Codigo) VALUES ('D')");  // writing while reading is allowed
  rs.MoveNext();
  EXPECT_EQ(rs.Campo(0).Texto(), "B");
  EXPECT_THROW(rs.MovePrevious(), std::logic_error);
  rs.MoveLast();
  EXPECT_FALSE(rs.Eof());
  std::string ultimo = rs.Campo(0).Texto();
  rs.MoveFirst();
  EXPECT_EQ(rs.Campo(0).Texto() + ultimo, "AD");
}

// Retry runs the bad statement again and Ignore stops, which makes two error dialogs, and the
// recordset stays closed.
TEST_F(Recordsets, UnaSentenciaErroneaPasaPorElDialogoDeError) {
  operador.respuestasError = {kReintentar, kIgnorar};
  Recordset rs;
  std::string sql = "SELECT * FROM NoExiste";
  db.AbrirRecordset(sql, rs);
  EXPECT_FALSE(rs.Abierto());
  ASSERT_EQ(operador.llamadas.size(), 2u);
  EXPECT_EQ(operador.llamadas[0].tipo, "error");
}

// The stored types come back as typed values: an integer, the date written as '31/12/1999' as a
// Fecha, the real 12.5, and an unset column as null.
TEST_F(Recordsets, LosTiposDeLaBaseLleganComoValores) {
  Ejecuta("INSERT INTO MA_BIENES (CODIGO, FECHA_COMPRA, IMPORTE) VALUES (1, '31/12/1999', 12.5)");
  Recordset rs =
      Abre("SELECT CODIGO, FECHA_COMPRA, IMPORTE, DESCRIPCION FROM MA_BIENES", kReadOnly);
  EXPECT_EQ(rs.Campo("CODIGO"), Valor(int64_t{1}));
  EXPECT_EQ(rs.Campo("FECHA_COMPRA"), Valor(Fecha{1999, 12, 31}));
  EXPECT_EQ(rs.Campo("IMPORTE"), Valor(12.5));
  EXPECT_TRUE(rs.Campo("DESCRIPCION").EsNulo());
}

}  // namespace
}  // namespace orba::prueba
