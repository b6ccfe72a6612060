// orbamig subdiario on entries written into an embedded database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "cli/Ejecuta.h"
#include "soporte/DirectorioTemporal.h"

namespace orba::prueba {
namespace {

namespace fs = std::filesystem;

// For each test, the fixture creates an embedded database, writes accounts and entries into it
// directly through SQLite, and runs the subdiario command against it.
class Subdiario : public ConDirectorioTemporal {
 protected:
  void SetUp() override {
    Resultado r = Orbamig({"--base", "o.db", "crear-base"}, dir.Ruta());
    ASSERT_EQ(r.estado, 0) << r.errores;
    // Entry 1: three debits and one credit; entry 2 does not balance; entry 3 is of April.
    Sql("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('1101', 'Caja'), "
        "('1102', 'Banco'), ('1103', 'Valores'), ('4101', 'Ventas')");
    // Worked sums for March. Entry 1 debits 3 × 100 = 300 against a credit of 300, so it balances.
    // Entry 2 debits 121 against 100, a difference of 21. Totals are debits 300 + 121 = 421 and
    // credits 300 + 100 = 400. The April entry has a single debit of 5 and no credit. Column names
    // with a space or hyphen are bracket-quoted.
    Sql("INSERT INTO MV_ASIENTOS (Periodo, Mes_Operativo, [NUMERO ASIENTO], Fecha, "
        "[Debe-Haber], Cuenta, Importe, Tipo_Reg, TC, Sucursal, Numero, Letra, Detalle) VALUES "
        "('2006', 3, 1, '2006-03-15', 'D', '1101', 100, '', '  FC', '1', '7', 'A', 'Ventas'), "
        "('2006', 3, 1, '2006-03-15', 'D', '1102', 100, '', '  FC', '1', '7', 'A', 'Ventas'), "
        "('2006', 3, 1, '2006-03-15', 'D', '1103', 100, '', '  FC', '1', '7', 'A', 'Ventas'), "
        "('2006', 3, 1, '2006-03-15', 'H', '4101', 300, '', '  FC', '1', '7', 'A', 'Ventas'), "
        "('2006', 3, 2, '2006-03-20', 'D', '1101', 121, '', '  FC', '1', '8', 'A', 'Ventas'), "
        "('2006', 3, 2, '2006-03-20', 'H', '4101', 100, '', '  FC', '1', '8', 'A', 'Ventas'), "
        "('2006', 4, 1, '2006-04-02', 'D', '1101', 5, '', '  FC', '1', '9', 'A', 'Ventas')");
  }
  // Opens a connection for each statement and closes it before the assertion on the result, so a
  // failing statement does not leave the file open. An ASSERT here returns only from this helper,
  // not from the calling test.
  void Sql(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "o.db").string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases it; a null message becomes empty text.
    std::string texto = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << texto;
  }
  // Puts the database option and the command first, so each test passes only its subdiario
  // options.
  Resultado Corre(std::vector<std::string> args) {
    args.insert(args.begin(), {"--base", "o.db", "subdiario"});
    return Orbamig(args, dir.Ruta());
  }
};

// The range covers March only. Entry 1 prints one row per debit, with its single credit beside the
// first row. Entry 2 is flagged as off by 121 − 100 = 21. The April entry, labelled month then
// number, must be absent.
TEST_F(Subdiario, TextoConDebeYHaberLadoALado) {
  Resultado r = Corre({"--desde", "01/03/2006", "--hasta", "31/03/2006"});
  ASSERT_EQ(r.estado, 0) << r.salida << r.errores;
  const std::string& s = r.salida;
  // three rows for entry 1, the credit on the first
  EXPECT_NE(s.find("  1101      Caja                              100.00 | 4101      Ventas  "),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("  1102      Banco                             100.00 |  "), std::string::npos);
  EXPECT_NE(s.find("  1103      Valores                           100.00 |  "), std::string::npos);
  EXPECT_NE(s.find("300.00  balancea"), std::string::npos);
  EXPECT_NE(s.find("NO BALANCEA (diferencia 21.00)"), std::string::npos);
  EXPECT_NE(s.find("2 asientos; debe 421.00, haber 400.00; 1 NO BALANCEAN"), std::string::npos)
      << s;
  EXPECT_EQ(s.find("04-0000001"), std::string::npos);  // outside the range
}

// Without --desde the range starts at 01/01/1990, so all three entries are included. Two do not
// balance: entry 2, and the April entry whose debit has no credit.
TEST_F(Subdiario, PaginaHtml) {
  Resultado r = Corre({"--hasta", "30/04/2006", "--html", "libro.html"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  std::ifstream f(dir / "libro.html");
  std::stringstream html;
  html << f.rdbuf();
  EXPECT_EQ(html.str().rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(html.str().find("Asiento 04-0000001"), std::string::npos);
  EXPECT_NE(html.str().find("del 01/01/1990 al 30/04/2006"), std::string::npos);
  EXPECT_NE(r.salida.find("3 asientos, 2 sin balancear"), std::string::npos) << r.salida;
}

// 31/02 is not a real date, "ayer" is not a date at all, and omitting --hasta is an error; all
// three exit with 2. An HTML path inside a missing directory exits with 3 and says it could not
// write.
TEST_F(Subdiario, ErroresDeUsoYDeEscritura) {
  EXPECT_EQ(Corre({"--hasta", "31/02/2006"}).estado, 2);
  EXPECT_EQ(Corre({"--desde", "ayer", "--hasta", "31/03/2006"}).estado, 2);
  EXPECT_EQ(Corre({}).estado, 2);  // --hasta is required
  Resultado r = Corre({"--hasta", "31/03/2006", "--html", "no-existe/libro.html"});
  EXPECT_EQ(r.estado, 3);
  EXPECT_NE(r.errores.find("no se pudo escribir"), std::string::npos) << r.errores;
}

// A PERIODO setting that is not a number ends the run with 3, and the message names both the key
// and the stored value.
TEST_F(Subdiario, PeriodoConfiguradoQueNoEsNumero) {
  Sql("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('PERIODO', 'dos mil seis')");
  Resultado r = Corre({"--hasta", "31/03/2006"});
  EXPECT_EQ(r.estado, 3);
  EXPECT_NE(r.errores.find("PERIODO"), std::string::npos) << r.errores;
  EXPECT_NE(r.errores.find("dos mil seis"), std::string::npos) << r.errores;
}

}  // namespace
}  // namespace orba::prueba
