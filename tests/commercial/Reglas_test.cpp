// Rules of the commercial converters that need no database: table codes and key columns,
// article keys, the price-list file reader and the wizard's data directory.
#include <gtest/gtest.h>

#include <sstream>

#include "commercial/Articulos.h"
#include "commercial/Importar.h"
#include "commercial/Precios.h"
#include "commercial/Tablas.h"

namespace orba::comercial {
namespace {

TEST(Tablas, CodigoDeTablaADestino) {
  using V = std::vector<std::string>;
  // Code 12 yields two tables, the sales motives before the purchase motives. Codes 2, 5, 0 and 99
  // yield no table.
  const std::pair<int, V> casos[] = {{1, {"TA_Estados"}},
                                     {2, {}},
                                     {3, {"V_TA_CPRA_VTA"}},
                                     {4, {"V_TA_Bancos"}},
                                     {7, {"V_TA_Rubros"}},
                                     {8, {"V_TA_Unidad"}},
                                     {10, {"v_TA_Deposito"}},
                                     {12, {"V_TA_MotivoVta", "V_TA_MotivoCpra"}},
                                     {18, {"TA_TipoDocumento"}},
                                     {81, {"V_TA_TipoArticulo"}},
                                     {5, {}},
                                     {0, {}},
                                     {99, {}}};
  for (const auto& [codigo, tablas] : casos) EXPECT_EQ(TablasDeCodigo(codigo), tablas) << codigo;
}

TEST(Tablas, ColumnaClavePorNombre) {
  // Table names match without regard to case, as the lower-case cpra_vta row shows. Any other
  // table, the TA_ ones included, falls back to "codigo".
  const std::pair<const char*, const char*> casos[] = {{"V_TA_MotivoVta", "IDMotivoVta"},
                                                       {"V_TA_MotivoCpra", "IDMotivoCpra"},
                                                       {"V_TA_CPRA_VTA", "IDCOND_CPRA_VTA"},
                                                       {"v_ta_cpra_vta", "IDCOND_CPRA_VTA"},
                                                       {"V_TA_Bancos", "IDBANCO"},
                                                       {"V_TA_TipoArticulo", "IDTIPO"},
                                                       {"V_TA_Rubros", "IDRubro"},
                                                       {"V_TA_Unidad", "IDUnidad"},
                                                       {"v_TA_Deposito", "IDDeposito"},
                                                       {"V_TA_MotivoStock", "IDMotivoStock"},
                                                       {"V_TA_Tecnicos", "IDTecnico"},
                                                       {"V_TA_CATEGORIA", "IDCATEGORIA"},
                                                       {"TA_Estados", "codigo"},
                                                       {"TA_TipoDocumento", "codigo"},
                                                       {"V_TA_Otra", "codigo"}};
  for (const auto& [tabla, clave] : casos) EXPECT_EQ(ColumnaClave(tabla), clave) << tabla;
}

TEST(Articulos, ClaveConPrefijoDesdeLaSegundaEmpresa) {
  struct Caso {
    const char* codigo;
    int k;
    const char* prefijo;
    std::string esperado;
  };
  // The code is trimmed and right-aligned in 25 characters. The prefix and a dot are added only
  // from k = 2 upward, and only when the prefix is not blank: k = 2 with EMPR gives 18 spaces plus
  // "EMPR.A1", while k = 3 with a blank prefix gives the bare code.
  const Caso casos[] = {
      {" A1 ", 0, "", std::string(23, ' ') + "A1"},
      {"A1", 1, "EMPR", std::string(23, ' ') + "A1"},
      {"A1", 2, "EMPR", std::string(18, ' ') + "EMPR.A1"},
      {"A1", 3, "  ", std::string(23, ' ') + "A1"},
      {"A1", 53, "19", std::string(20, ' ') + "19.A1"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ClaveArticulo(c.codigo, c.k, c.prefijo), c.esperado) << c.k << c.prefijo;
}

TEST(Precios, CamposSeparadosPorComasComoLosLeeLaPlataforma) {
  // Fields are trimmed, and a quoted field keeps its commas and turns a doubled quote into one.
  // The blank line yields no record. A record always takes three fields and reads across line
  // ends: " 8,C" takes the empty field before ",9" as its price, and the last record ends at the
  // end of input with "10".
  std::istringstream in(" 5 ,ART 1, 12.50\r\n\"7,B\",\"X\"\"\",3\n\n 8,C\n,9\n10");
  LectorCampos l(in);
  std::vector<RegistroPrecio> r;
  while (auto x = l.Registro()) r.push_back(*x);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].lista, "5");
  EXPECT_EQ(r[0].articulo, "ART 1");
  EXPECT_EQ(r[0].precio, "12.50");
  EXPECT_EQ(r[1].lista, "7,B");
  EXPECT_EQ(r[2].lista, "8");  // a record may run over a line end
  EXPECT_EQ(r[2].articulo, "C");
  EXPECT_EQ(r[2].precio, "");
  EXPECT_EQ(r[3].lista, "9");
  EXPECT_EQ(r[3].articulo, "10");
}

// A price reaches the statement as ValorNumerico reads it; what it cannot read, or what does
// not fit a currency value, is rejected with its reason (never stored as 0).
TEST(Precios, SoloPreciosNumericosLleganALaSentencia) {
  // Values are counted in ten-thousandths, so 12.5 gives 125000. Spaces and a leading sign are
  // accepted, and a comma serves as the decimal point, but a grouped form such as "1.234,56" is
  // rejected. 922337203685477 times 10000 still fits a signed 64-bit integer, while the 15 nines
  // below do not.
  const std::pair<const char*, std::optional<int64_t>> casos[] = {
      {"12.5", 125000},        {" -3 ", -30000},
      {"+7", 70000},           {"0", 0},
      {"1,5", 15000},          {"922337203685477", 9223372036854770000},
      {"", std::nullopt},      {"1);DROP TABLE x;--", std::nullopt},
      {"1.2.3", std::nullopt}, {"1.234,56", std::nullopt},
      {"-", std::nullopt}};
  for (const auto& [texto, valor] : casos) {
    Precio p = PrecioNumerico(texto);
    ASSERT_EQ(p.valor.has_value(), valor.has_value()) << texto;
    if (valor) {
      EXPECT_EQ(p.valor->Diezmilesimos(), *valor) << texto;
    } else {
      EXPECT_STREQ(p.motivo, "precio no numérico") << texto;
    }
  }
  EXPECT_STREQ(PrecioNumerico("999999999999999").motivo, "precio fuera de rango");
}

TEST(Importar, DirectorioDeDatos) {
  ControlesImportar c;
  const std::string conDefectos = DirectorioDatos(c);
  EXPECT_NE(conDefectos.find("DATOS"), std::string::npos);
  const char sep = conDefectos.back();
  EXPECT_TRUE(sep == '/' || sep == '\\');
  // Surrounding spaces, a trailing separator of either kind, and forward slashes in the system
  // directory all give the same result as the default, which contains "DATOS" and ends in a
  // separator.
  for (const char* sistema : {"C:\\ORBA", "C:\\ORBA\\", "  C:\\ORBA  ", "C:/ORBA/"}) {
    c.TxtDir = sistema;
    EXPECT_EQ(DirectorioDatos(c), conDefectos) << sistema;
  }
}

TEST(Importar, ValoresPorDefectoDeLaVentana) {
  ControlesImportar c;
  EXPECT_EQ(c.TxtDir, "C:\\ORBA");
  EXPECT_EQ(c.TxtPathDatos, "DATOS");
  EXPECT_EQ(c.TxtFhDesde, "01/08/2006");
  // The two account titles are checked only joined together, so this row cannot tell how the
  // digits are split between them.
  EXPECT_EQ(c.TxtTituloCliente + c.TxtTituloProveedor, "1120121101");
  EXPECT_EQ(c.TxtCheque + "|" + c.TxtEfectivo + "|" + c.TxtDocumento + "|" + c.TxtDescuento + "|" +
                c.TxtAnticipo,
            "111010002|111010001|111010002|42101|21209");
  EXPECT_TRUE(c.txtMotivo.empty() && c.txtDeposito.empty());
  EXPECT_FALSE(c.ChkSecuencializar || c.ChkPausar || c.ChkNT);
  for (bool b : c.ChkTablas) EXPECT_FALSE(b);
}

}  // namespace
}  // namespace orba::comercial
