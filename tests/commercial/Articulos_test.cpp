// Articles and company price rows from the 517-character article files.
#include "commercial/Articulos.h"

#include "BaseComercial.h"

// The cases name only the fields they change (designated initializers); the others keep
// their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orba::comercial {
namespace {

using prueba::Cuerpo;
using prueba::Ranura;
using Filas_ = std::vector<std::vector<std::string>>;

// The defaults give a complete article, so each case changes only the fields it tests; codigo
// starts empty.
struct Articulo {
  std::string codigo;
  std::string descripcion = "Tornillo";
  std::string tipo = "  1";
  std::string rubro = "  2";
  std::string unidad = " KG";
  std::string proveedor = "    37";
  std::string precio1 = "      10.50";
};

// The fields go into a 240-character body at fixed positions, and Ranura places that body in a
// slot of kLargoArticulo characters. Position 112 is Suspendido, 113 Exento, 148 the cost, and 182
// to 218 hold Precio2 to Precio4 and Impuestos.
std::string Registro(const Articulo& a) {
  return Ranura(Cuerpo({{5, a.codigo},
                        {25, a.descripcion},
                        {90, a.tipo},
                        {95, a.rubro},
                        {112, "1"},
                        {113, "0"},
                        {120, a.unidad},
                        {142, a.proveedor},
                        {148, "       5.25"},
                        {170, a.precio1},
                        {182, "         11"},
                        {194, "         12"},
                        {206, "         13"},
                        {218, "        1.5"}},
                       240),
                kLargoArticulo);
}

std::string Archivo_(std::vector<Articulo> as) {
  std::string t;
  for (const auto& a : as) t += Registro(a);
  return t;
}

// IdArticulo is stored right-aligned in 25 characters, so A1 becomes 23 blanks and A1; codes must
// not exceed 25 characters.
std::string Clave(const std::string& c) { return std::string(25 - c.size(), ' ') + c; }

class ImportacionArticulos : public prueba::BaseComercial {
 protected:
  // The supplier account is built from 21101 and the four-digit supplier number, so proveedor 37
  // gives 211010037. empresas starts empty, so only AR_ARTIC.SEC is read unless a test fills it.
  void Importa() { ImportaArticulos(ctx, Datos(), " 21101 ", empresas); }
  std::vector<EmpresaArticulos> empresas;
};

// Type and rubro are widened to four characters and a blank unit becomes UD. Blank type, rubro and
// supplier are stored as NULL.
TEST_F(ImportacionArticulos, ColumnasDelArticulo) {
  Archivo("AR_ARTIC.SEC",
          Archivo_({{.codigo = "A1"},
                    {.codigo = "A2", .tipo = "", .rubro = "", .unidad = "", .proveedor = ""}}) +
              Registro({.codigo = "A3"}).substr(0, 300));  // partial last slot: not written,
                                                           // but reported as rejected
  Importa();
  EXPECT_EQ(Filas("select IdArticulo, Descripcion, IdTipo, IdRubro, Suspendido, Exento, IdUnidad, "
                  "CUENTAPROVEEDOR, Costo, Precio1, Precio2, Precio3, Precio4, Impuestos "
                  "from v_ma_articulos order by IdArticulo"),
            (Filas_{{Clave("A1"), "Tornillo", "   1", "   2", "1", "0", "  KG", "211010037", "5.25",
                     "10.5", "11", "12", "13", "1.5"},
                    {Clave("A2"), "Tornillo", "<NULL>", "<NULL>", "1", "0", "UD", "<NULL>", "5.25",
                     "10.5", "11", "12", "13", "1.5"}}));
  // The article file is the first converter, and its count of three read includes the partial
  // record.
  const auto& r = informe.Convertidores().front();
  EXPECT_EQ(r.leidos, 3u);
  EXPECT_EQ(r.escritos, 2u);
  ASSERT_EQ(r.rechazados, 1u);
  EXPECT_EQ(r.motivosRechazo.begin()->first.rfind("registro incompleto al final del archivo", 0),
            0u);
  // With no companies, no price rows are written.
  EXPECT_TRUE(Filas("select * from v_ma_precios").empty());
}

// A price ValorNumerico cannot read is stored as 0, counted under a notice and listed.
TEST_F(ImportacionArticulos, PrecioNoNumericoTomadoComoCeroSeCuentaYSeLista) {
  // Only a comma as the decimal mark is read, so 1234,5 gives 1234.5. Values with both separators
  // become 0 and are listed in ARTICULO.ERR after its header line.
  Archivo("AR_ARTIC.SEC", Archivo_({{.codigo = "A1", .precio1 = "   1.234,56"},
                                    {.codigo = "A2", .precio1 = "   1,234.56"},
                                    {.codigo = "A3", .precio1 = "     1234,5"}}));
  Importa();
  EXPECT_EQ(Filas("select trim(IdArticulo), Precio1 from v_ma_articulos order by 1"),
            (Filas_{{"A1", "0"}, {"A2", "0"}, {"A3", "1234.5"}}));
  const auto& r = informe.Convertidores().front();
  EXPECT_EQ(r.escritos, 3u);
  EXPECT_EQ(r.avisosContados.at("importe no numérico tomado como 0"), 2u);
  auto lineas = prueba::LeeLineas(Datos() / "ARTICULO.ERR");
  ASSERT_EQ(lineas.size(), 3u);
  EXPECT_EQ(lineas[1], "A1\tTornillo\tPrecio1=\"1.234,56\"");
}

// The second import replaces the article's row instead of adding another.
TEST_F(ImportacionArticulos, SegundaCorridaSobreescribe) {
  Archivo("AR_ARTIC.SEC", Archivo_({{.codigo = "A1"}}));
  Importa();
  Archivo("AR_ARTIC.SEC", Archivo_({{.codigo = "A1", .descripcion = "Tuerca"}}));
  Importa();
  EXPECT_EQ(Filas("select IdArticulo, Descripcion from v_ma_articulos"),
            (Filas_{{Clave("A1"), "Tuerca"}}));
}

TEST_F(ImportacionArticulos, ArchivosDeEmpresasConPrefijoYListaDePrecios) {
  // Each company is a name and a code prefix. FALTA has no file, and PRIMERA's file is found even
  // though its name is in lower case.
  empresas = {{"PRIMERA", "PRIM"}, {"FALTA", "FAL"}, {"SEGUNDA", "SEGU"}, {"ULTIMA", "19"}};
  Archivo("AR_ARTIC.SEC", Archivo_({{.codigo = "A1", .descripcion = "Principal"}}));
  Archivo("primera.sec", Archivo_({{.codigo = "A1", .descripcion = "De la primera"}}));
  Archivo("SEGUNDA.SEC", Archivo_({{.codigo = "A1", .precio1 = "         20"}}));
  Archivo("ULTIMA.SEC", Archivo_({{.codigo = "A1", .precio1 = "         30"}}));
  Importa();
  // The first company keeps its codes: the main file's article is written again.
  EXPECT_EQ(Filas("select IdArticulo, Descripcion from v_ma_articulos order by IdArticulo"),
            (Filas_{{Clave("A1"), "De la primera"},
                    {Clave("19.A1"), "Tornillo"},
                    {Clave("SEGU.A1"), "Tornillo"}}));
  // Each company with a file gives one price list: its Idlista is the upper-case file name,
  // Precio1 comes from that file, and Precio4 is the record's fixed 13.
  EXPECT_EQ(Filas("select Idlista, IdArticulo, Nombre, Precio1, Precio4, IdMoneda, TipoLista "
                  "from v_ma_precios order by Idlista"),
            (Filas_{{"PRIMERA.SEC", Clave("A1"), "PRIMERA", "10.5", "13", "1", "V"},
                    {"SEGUNDA.SEC", Clave("SEGU.A1"), "SEGUNDA", "20", "13", "1", "V"},
                    {"ULTIMA.SEC", Clave("19.A1"), "ULTIMA", "30", "13", "1", "V"}}));
  // The missing company file is a notice of the report, not an operator dialog.
  EXPECT_TRUE(operador.llamadas.empty());
  // There is one converter for AR_ARTIC.SEC and one per company in the order given, so index 2 is
  // FALTA. Its missing file still leaves the overall state at 0.
  ASSERT_EQ(informe.Convertidores().size(), 5u);
  const auto& falta = informe.Convertidores()[2];
  EXPECT_TRUE(falta.faltaArchivo);
  ASSERT_EQ(falta.avisos.size(), 1u);
  EXPECT_NE(falta.avisos[0].find("no existe"), std::string::npos);
  EXPECT_EQ(informe.Estado(), 0);
}

// With v_ma_precios dropped, every company's price row fails. Each failure is listed by prefixed
// code and description in the same ARTICULO.ERR, under one header.
TEST_F(ImportacionArticulos, ErroresDeTodosLosArchivosEnUnSoloArchivo) {
  empresas = {{"PRIMERA", "PRIM"}, {"SEGUNDA", "SEGU"}};
  Ejecuta("drop table v_ma_precios");
  Archivo("AR_ARTIC.SEC", Archivo_({{.codigo = "A1"}}));
  Archivo("PRIMERA.SEC", Archivo_({{.codigo = "B1", .descripcion = "Bulon"}}));
  Archivo("SEGUNDA.SEC", Archivo_({{.codigo = "C1", .descripcion = "Clavo"}}));
  Importa();
  EXPECT_EQ(prueba::LeeLineas(Datos() / "ARTICULO.ERR"),
            (std::vector<std::string>{"Errores Ignorados", "B1\tBulon", "SEGU.C1\tClavo"}));
  // The article rows are written even when the price row fails.
  EXPECT_EQ(Filas("select count(*) from v_ma_articulos"), (Filas_{{"3"}}));
  // There are two rejections, one per company; the main file writes no price row and so adds none.
  EXPECT_EQ(informe.Totales().rechazados, 2u);
}

}  // namespace
}  // namespace orba::comercial
