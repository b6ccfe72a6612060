// The entry rules class: its creation from the configured period and the next free entry
// number of a month.
#include <gtest/gtest.h>

#include "accounting/Lbc_Asiento.h"
#include "corrida/Operador.h"
#include "db/DB_Dll.h"
#include "soporte/ConsultasPrueba.h"
#include "soporte/DirectorioTemporal.h"

namespace orba {
namespace {

using prueba::EjecutaSinErrores;

// This fixture opens its own database with no spy, so statements here are not recorded.
class NumeroAsiento : public prueba::ConDirectorioTemporal {
 protected:
  void SetUp() override {
    db.AsignaOperador(&operador);
    ASSERT_TRUE(db.OpenLocalADODB(DB_Dll::CadenaSQLite((dir / "orba.db").string()), "", ""));
  }
  void TearDown() override { db.Cierra(); }

  void Asiento(int mes, const char* periodo, std::string tipoReg, int numero) {
    EjecutaSinErrores(db,
                      "INSERT INTO MV_ASIENTOS (Mes_Operativo, Periodo, Tipo_Reg, "
                      "[NUMERO ASIENTO]) VALUES (" +
                          std::to_string(mes) + ", '" + periodo + "', '" + tipoReg + "', " +
                          std::to_string(numero) + ")");
  }
  void Periodo(const std::string& valor) {
    EjecutaSinErrores(
        db, "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('PERIODO', '" + valor + "')");
  }

  DB_Dll db;
  OperadorGuion operador;
};

TEST_F(NumeroAsiento, CreacionLeeElPeriodo) {
  // The period is read when the object is built, so each check builds a new one.
  EXPECT_EQ(Lbc_Asiento(db).PeriodoActual, 0);  // no key: no period
  Periodo(" 2006 ");
  EXPECT_EQ(Lbc_Asiento(db).PeriodoActual, 2006);
}

TEST_F(NumeroAsiento, UnPeriodoQueNoEsNumeroHaceFallarLaCreacion) {
  // A letter O in place of zeros, a trailing letter and a value too large each make construction
  // throw.
  for (const char* malo : {"2OO6", "2006x", "70000"}) {
    EjecutaSinErrores(db, "DELETE FROM TA_CONFIGURACION");
    Periodo(malo);
    EXPECT_THROW(Lbc_Asiento{db}, ErrorConversion) << malo;
  }
}

TEST_F(NumeroAsiento, SiguienteDelMesYPeriodo) {
  Lbc_Asiento a(db);
  EXPECT_EQ(a.UltimoNumeroAsiento("3", std::nullopt, "2006"), 1);  // a month without entries
  for (int n = 1; n <= 7; ++n) Asiento(3, "2006", "", n);
  Asiento(4, "2006", "", 40);  // another month
  Asiento(3, "2007", "", 70);  // another period
  // The next number is the month's maximum plus one within the period: entries 1 to 7 give 8.
  // Other months and periods are ignored.
  EXPECT_EQ(a.UltimoNumeroAsiento("3", std::nullopt, "2006"), 8);
  // Month and period are trimmed, and an empty record type behaves as none.
  EXPECT_EQ(a.UltimoNumeroAsiento(" 03 ", std::string(), " 2006 "), 8);
  EXPECT_EQ(a.UltimoNumeroAsiento("4", std::nullopt, "2006"), 41);
}

TEST_F(NumeroAsiento, TiposDeRegistroQueCompartenLaNumeracion) {
  Asiento(5, "2006", "", 3);
  Asiento(5, "2006", std::string(kTipoRegResumen), 9);  // chr(255) + "RS": same numbering
  Asiento(5, "2006", "AJ", 50);                         // a record type of its own
  Lbc_Asiento a(db);
  // Summary entries share the plain numbering: the maximum of 3 and 9 is 9, giving 10. AJ is
  // numbered on its own.
  EXPECT_EQ(a.UltimoNumeroAsiento("5", std::nullopt, "2006"), 10);
  EXPECT_EQ(a.UltimoNumeroAsiento("5", std::string("AJ"), "2006"), 51);
  EXPECT_EQ(a.UltimoNumeroAsiento("5", std::string("O'X"), "2006"), 1);  // quote kept as text
}

TEST_F(NumeroAsiento, SinPeriodoUsaElActual) {
  Periodo("2007");
  Asiento(1, "2007", "", 12);
  // With no period given, the one read at construction is used.
  EXPECT_EQ(Lbc_Asiento(db).UltimoNumeroAsiento("1"), 13);
}

TEST_F(NumeroAsiento, LaSentenciaLeeLaTablaReal) {
  // Unlike BaseContable, which sets gEsAdmin, this statement names the table with the @ADMIN_
  // prefix. The summary record type appears as its encoded bytes.
  EXPECT_EQ(Lbc_Asiento::SentenciaUltimoNumero("3", "2006", ""),
            "SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOS WHERE "
            "MES_OPERATIVO = 3 AND PERIODO = '2006' AND (TIPO_REG = '\xC3\xBFRS' OR TIPO_REG = "
            "'') ");
}

TEST_F(NumeroAsiento, UnaConsultaFallidaSinReintentoDaCero) {
  // With the database closed the query fails, and abort makes the result 0 rather than 1, so 0
  // marks a failed read.
  db.Cierra();
  operador.respuestasError = {kAbortar};
  EXPECT_EQ(Lbc_Asiento(db).UltimoNumeroAsiento("3", std::nullopt, "2006"), 0);
}

}  // namespace
}  // namespace orba
