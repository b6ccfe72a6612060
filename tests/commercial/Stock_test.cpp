// The stock balances conversion against an embedded database.
#include "commercial/Stock.h"

#include <fmt/format.h>

#include "BaseComercial.h"

namespace orba::comercial {
namespace {

using prueba::Cuerpo;
using prueba::Linea;
using Filas_ = std::vector<std::vector<std::string>>;

// One AR_STOCK record: article at column 1, warehouse at 25, date at 29 (31 Dec 2006 unless
// given), quantity right-aligned in 12 columns at 37 and unit "UD" at 70, in an 80-character body
// that Linea frames.
std::string Saldo(const std::string& articulo, const std::string& deposito,
                  const std::string& cantidad, const std::string& fecha = "20061231") {
  return Linea(Cuerpo({{1, articulo},
                       {25, deposito},
                       {29, fecha},
                       {37, fmt::format("{:>12}", cantidad)},
                       {70, "UD"}},
                      80));
}

class Stock : public prueba::BaseComercial {
 protected:
  void SetUp() override {
    BaseComercial::SetUp();
    // The one known article is stored with 20 leading spaces and the description " Tornillo "
    // padded with blanks; the expected movements show that description trimmed and the unit KG
    // padded to "  KG".
    Ejecuta(
        "INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdUnidad, CUENTAPROVEEDOR) "
        "VALUES ('" +
        std::string(20, ' ') + "ART01', ' Tornillo ', 'KG', '211010001')");
    // Five balances: 10 and -3 (the -3 with a blank warehouse), a zero, -1.50 for an article
    // NOESTA that the article table lacks, and 5 with the date "00000000".
    Archivo("AR_STOCK.SEC", Saldo("ART01", "  2", "10.00") + Saldo("ART01", "   ", "-3.00") +
                                Saldo("ART01", "  2", "0.00") + Saldo("NOESTA", "  2", "-1.50") +
                                Saldo("ART01", "  2", "5.00", "00000000"));
  }
  // Summary of the converter that ran last in this test.
  const ResumenConvertidor& Resumen() { return informe.Convertidores().back(); }
};

TEST_F(Stock, MovimientosConSusReferencias) {
  // "1" is the warehouse that replaces a blank one (the -3 row gets "   1") and "7" is the stock
  // motive written on every row; the unknown article still gets a row, with empty description and
  // units and a NULL supplier account.
  ASSERT_TRUE(ImportaStock(ctx, Datos(), "1", "7"));
  EXPECT_EQ(Filas("select TC, IdComprobante, IdComplemento, Secuencia, Fecha, trim(IdArticulo), "
                  "Descripcion, Cantidad, IdUnidad, IdUnidadBase, IdDeposito, CuentaProveedor, "
                  "IdMotivoStock from V_MV_STOCK order by rowid limit 4"),
            (Filas_{{"IR", "00000000", "0", "1", "2006-12-31", "ART01", "Tornillo", "10", "  KG",
                     "  KG", "   2", "211010001", "   7"},
                    {"VS", "00000000", "0", "1", "2006-12-31", "ART01", "Tornillo", "-3", "  KG",
                     "  KG", "   1", "211010001", "   7"},
                    {"IR", "00000000", "0", "2", "2006-12-31", "ART01", "Tornillo", "0", "  KG",
                     "  KG", "   2", "211010001", "   7"},
                    {"VS", "00000000", "0", "2", "2006-12-31", "NOESTA", "", "-1.5", "", "", "   2",
                     "<NULL>", "   7"}}));
  // A date that is no date is today's.
  EXPECT_NE(Uno("select Fecha from V_MV_STOCK where Secuencia = 3"), "2006-12-31");
  // Only the default warehouse and the motive are created, each described as kSaldoInicial;
  // warehouse "   2", although used by the rows, is not added here.
  EXPECT_EQ(Filas("select IDDeposito, Descripcion from V_TA_DEPOSITO"),
            (Filas_{{"   1", kSaldoInicial}}));
  EXPECT_EQ(Filas("select IDMotivoStock, Descripcion from V_TA_MotivoStock"),
            (Filas_{{"   7", kSaldoInicial}}));
  // All five balances are written, the unknown article included, and that article raises no
  // warning.
  EXPECT_EQ(Resumen().escritos, 5u);
  EXPECT_TRUE(Resumen().avisos.empty());
}

TEST_F(Stock, UnaSegundaCorridaAgregaYAvisa) {
  ASSERT_TRUE(ImportaStock(ctx, Datos(), "1", "7"));
  ASSERT_TRUE(ImportaStock(ctx, Datos(), "1", "7"));
  // The second run adds its five rows again (10 in all), does not duplicate the warehouse, and
  // warns once that the table already held 5 movements.
  EXPECT_EQ(Uno("select count(*) from V_MV_STOCK"), "10");
  EXPECT_EQ(Uno("select count(*) from V_TA_DEPOSITO"), "1");
  ASSERT_EQ(Resumen().avisos.size(), 1u);
  EXPECT_NE(Resumen().avisos[0].find("ya tenía 5 movimientos"), std::string::npos);
}

TEST_F(Stock, SinDepositoOMotivoNoEmpieza) {
  // A blank warehouse or an empty motive stops the import before anything is written, and the
  // run's status becomes 3.
  EXPECT_FALSE(ImportaStock(ctx, Datos(), "  ", "7"));
  EXPECT_FALSE(ImportaStock(ctx, Datos(), "1", ""));
  EXPECT_EQ(Uno("select count(*) from V_MV_STOCK"), "0");
  EXPECT_EQ(Uno("select count(*) from V_TA_DEPOSITO"), "0");
  EXPECT_EQ(informe.Estado(), 3);
}

TEST_F(Stock, UnaFilaQueFallaQuedaEnElArchivoDeErrores) {
  // The table is rebuilt with a CHECK that forbids negative quantities, so the -3 and -1.50
  // balances fail on insert: 3 written, 2 rejected.
  Ejecuta("DROP TABLE V_MV_STOCK");
  Ejecuta(
      "CREATE TABLE V_MV_STOCK (TC TEXT, IdComprobante TEXT, IdComplemento INTEGER, "
      "Secuencia INTEGER, Fecha TEXT, IdArticulo TEXT, Descripcion TEXT, Cantidad REAL "
      "CONSTRAINT cantidad_negativa CHECK (Cantidad >= 0), IdUnidad TEXT, IdUnidadBase TEXT, "
      "IdDeposito TEXT, CuentaProveedor TEXT, IdMotivoStock TEXT)");
  ASSERT_TRUE(ImportaStock(ctx, Datos(), "1", "7"));
  EXPECT_EQ(Resumen().escritos, 3u);
  EXPECT_EQ(Resumen().rechazados, 2u);
  // Rejections are handled by the converter itself, so the operator is never asked.
  EXPECT_TRUE(operador.llamadas.empty());  // its own handler: no dialog
  auto err = prueba::LeeLineas(Datos() / "SldStock.ERR");
  // SldStock.ERR holds a header line plus one line per rejected balance; each line starts with the
  // article code and its description, separated by tabs.
  ASSERT_EQ(err.size(), 3u);
  EXPECT_EQ(err[1].substr(0, 15), "ART01\tTornillo\t");
  EXPECT_NE(err[1].find("cantidad_negativa"), std::string::npos) << err[1];
  // Numbers are taken only by the movements stored.
  EXPECT_EQ(Uno("select group_concat(Secuencia) from V_MV_STOCK where TC = 'IR'"), "1,2,3");
}

}  // namespace
}  // namespace orba::comercial

namespace orba::comercial {
namespace {

// Articles are read at once; a code written in another letter case is still the same article,
// as the search by code finds it.
TEST_F(Stock, ArticuloEnOtraLetraSeEncuentraIgual) {
  // The same article is written once in lower case and once in upper case; both rows get the
  // stored description, unit and account, and each keeps its code as written.
  Archivo("AR_STOCK.SEC", Saldo("art01", "  2", "4.00") + Saldo("ART01", "  2", "1.00"));
  ASSERT_TRUE(ImportaStock(ctx, Datos(), "1", "7"));
  EXPECT_EQ(Filas("select trim(IdArticulo), Descripcion, IdUnidad, CuentaProveedor from "
                  "V_MV_STOCK order by rowid"),
            (Filas_{{"art01", "Tornillo", "  KG", "211010001"},
                    {"ART01", "Tornillo", "  KG", "211010001"}}));
}

}  // namespace
}  // namespace orba::comercial
