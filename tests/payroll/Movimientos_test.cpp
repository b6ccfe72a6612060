// Concepts, formulas, union agreements, payroll control and runs, fixed concepts: converted in
// process into an embedded database.
#include <fmt/format.h>

#include "BaseSueldos.h"
#include "db/LiteralUnicode.h"
#include "payroll/Convertidores.h"
#include "payroll/Escritura.h"
#include "payroll/Formatos.h"
#include "util/Utilidades.h"

namespace orba::sueldos {
namespace {

// The grouped insert of the run headers over all stored lines: the rows the headers gathered
// during the line pass (payroll/Cabeceras.h) must equal.
std::string SentenciaCabeceras() {
  // The join needs both the employee and the company to match, so lines of unknown employees get
  // no header. Grouping yields one row per company, run and employee. The stored rows are compared
  // against this statement's output.
  return "INSERT INTO P_MV_LIQUIDACIONESCAB "
         "SELECT P_MV_Liquidaciones.EMPRESA, P_MV_Liquidaciones.NRO_LIQ, "
         "P_MV_Liquidaciones.LEGAJO, CAST(P_MA_Legajos.Jornalizado AS INTEGER) AS Expr1 , "
         "P_MA_Legajos.IdSindicato, "
         " P_MA_Legajos.IdSind_Categoria, P_MA_Legajos.IdSind_Cargo, P_MA_Legajos.SueldoBasico, "
         "P_MA_Legajos.SueldoNeto, "
         " P_MA_Legajos.FechaIngreso"
         " FROM         P_MV_Liquidaciones INNER JOIN "
         " P_MA_Legajos ON P_MV_Liquidaciones.LEGAJO = P_MA_Legajos.Legajo AND "
         " P_MV_Liquidaciones.Empresa = P_MA_Legajos.IdEmpresa "
         " GROUP BY P_MV_Liquidaciones.EMPRESA, P_MV_Liquidaciones.NRO_LIQ, "
         "P_MV_Liquidaciones.LEGAJO, CAST(P_MA_Legajos.Jornalizado AS INTEGER), "
         "P_MA_Legajos.IdSindicato, "
         " P_MA_Legajos.IdSind_Categoria, P_MA_Legajos.IdSind_Cargo, P_MA_Legajos.SueldoBasico, "
         "P_MA_Legajos.SueldoNeto, "
         " P_MA_Legajos.FechaIngreso";
}

using prueba::Campos;
using prueba::Cuerpo;
using prueba::Linea;
using prueba::Ranuras;
using Tabla = std::vector<std::vector<std::string>>;

// Right-aligns a code in 15 characters with leading blanks, e.g. "10" becomes 13 blanks then "10".
// Every code used here is shorter than 15.
std::string C15(const std::string& codigo) { return std::string(15 - codigo.size(), ' ') + codigo; }

class Movimientos : public prueba::BaseSueldos {
 protected:
  // Every record read must fall into exactly one of written, omitted or rejected; a record counted
  // twice or dropped breaks the sum.
  void Cuadra(std::string_view rutina) {
    const auto& r = Resumen(rutina);
    EXPECT_EQ(r.leidos, r.escritos + r.omitidos + r.rechazados) << rutina;
  }
  // Each employee gets Jornalizado 1, union " 10", basic 1000 and a start date. These values
  // reappear in the expected header rows.
  void EmpresaYLegajos(const std::string& empresa, std::vector<std::string> legajos) {
    Ejecuta("INSERT INTO p_ma_empresas (IDEmpresa) VALUES ('" + C15(empresa) + "')");
    for (const auto& l : legajos) {
      Ejecuta(fmt::format(
          "INSERT INTO p_ma_legajos (IDEmpresa, Legajo, Jornalizado, IdSindicato, SueldoBasico, "
          "FechaIngreso) VALUES ('{}', '{}', 1, ' 10', 1000, '2001-02-03')",
          C15(empresa), C15(l)));
    }
  }
};

// --- concepts ---

std::string Concepto(const std::string& codigo, const std::string& desc, const Campos& mas = {}) {
  // Code at 1, description at 6 and "SI" at 867 are always present; the caller's extra fields
  // follow.
  Campos c = {{1, codigo}, {6, desc}, {867, "SI"}};
  c.insert(c.end(), mas.begin(), mas.end());
  return Cuerpo(c);
}

TEST_F(Movimientos, ConceptosLosDel6SonTambienObrasSociales) {
  Archivo("SUEACON.SEC", Ranuras({Concepto("601", "OSDE L'AGRADO", {{58, "1"}}),
                                  Concepto("160", "HORAS EXTRA", {{58, "S"}}),
                                  Concepto("  1", "BASICO", {{58, "0"}, {63, "5"}})},
                                 900));
  ImportaConceptos(corrida);
  // Only a "1" at field 58 sets BAJA: 601 has "1", while "S" and "0" give 0. AFECTA_SAC is 1 for
  // all three from the "SI". ACUMULA keeps the 4-byte field at 63, so "5" reads "   5" and the
  // others stay blank.
  EXPECT_EQ(Filas("SELECT CONCEPTO, DESCRIPCION, BAJA, AFECTA_SAC, ACUMULA FROM p_ma_CONCEPTOS "
                  "ORDER BY CONCEPTO"),
            (Tabla{{"  1", "BASICO", "0", "1", "   5"},
                   {"160", "HORAS EXTRA", "0", "1", "    "},
                   {"601", "OSDE L'AGRADO", "1", "1", "    "}}));
  // the apostrophe of the description is stored as written
  EXPECT_EQ(Filas("SELECT IdObraSocial, descripcion FROM p_ta_obrasocial"),
            (Tabla{{"601", "OSDE L'AGRADO"}}));
  Cuadra("ImportaConceptos");
  EXPECT_EQ(Resumen("ImportaConceptos").rechazados, 0u);

  // p_ta_obrasocial is not emptied: a second run meets 601 there and skips it ("ya existe")
  ImportaConceptos(corrida);
  // The concepts are rewritten rather than added, so the count stays at three.
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM p_ma_CONCEPTOS"), "3");
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM p_ta_obrasocial"), "1");
  EXPECT_EQ(Resumen("ImportaConceptos").rechazados, 0u);
  // The obra social already present is not a rejection, and all three concepts are still written.
  EXPECT_EQ(Resumen("ImportaConceptos").escritos, 3u);
  EXPECT_EQ(Lineas("SUEACON.SEC.ERR").size(), 1u);
}

// --- formulas ---

std::string Formula(const std::string& codigo, int tipo, const std::string& token,
                    const std::string& a1, int siguiente) {
  // Same 55-byte layout as the formula records, with the second argument always blank.
  return fmt::format("{:<15}   {:>2}{:<15}{:<10}{:<4}{:>6}", codigo, tipo, token, a1, "",
                     siguiente);
}

TEST_F(Movimientos, FormulasSinConfirmacionNoSeTocaNada) {
  Ejecuta("INSERT INTO P_TA_FORMULAS (Codigo, FORMULA) VALUES ('VIEJA', 'X')");
  Archivo("SUEAFORM.RDM", Formula("F1", 0, "A", "", 0));
  // Answering no to the confirmation must leave the old row in place and write no error file.
  operador.respuestasPregunta = {false};
  ImportaFormulas(corrida);
  EXPECT_EQ(Filas("SELECT Codigo, FORMULA FROM P_TA_FORMULAS"), (Tabla{{"VIEJA", "X"}}));
  EXPECT_FALSE(std::filesystem::exists(Datos() / "SUEAFORM.RDM.ERR"));
}

TEST_F(Movimientos, FormulasUnaFilaPorCodigoConSuCadenaArmada) {
  Ejecuta("INSERT INTO P_TA_FORMULAS (Codigo, FORMULA) VALUES ('VIEJA', 'X')");
  Archivo("SUEAFORM.RDM", Formula("F1", 0, "SUELDO", "", 2) + Formula("", 0, "*", "", 3) +
                              Formula("", 3, "TABLA", "10", 0) + Formula("F2", 0, "+", "", 0) +
                              Formula("f1", 0, "OTRA", "", 0) + Formula("LAZO", 0, "X", "", 6));
  operador.respuestasPregunta = {true};
  // The looping chain raises an error prompt; answering ignore lets the run go on to the end.
  operador.respuestasError = {kIgnorar};
  ImportaFormulas(corrida);
  // VIEJA is gone because the table is emptied after confirmation. One row is stored per code. The
  // blank code comes from record 2, whose chain 2→3 gives " * <TABLA>[10, ]", and record 3's blank
  // code adds no second row. "f1" adds nothing because codes match ignoring case. LAZO is stored
  // with an empty formula after its chain error.
  EXPECT_EQ(Filas("SELECT Codigo, DESCRIPCION, FORMULA FROM P_TA_FORMULAS ORDER BY Codigo"),
            (Tabla{{"", "", " * <TABLA>[10, ]"},  // blank code: the chain from record 2
                   {"F1", "F1", "SUELDO * <TABLA>[10, ]"},
                   {"F2", "F2", " + "},
                   {"LAZO", "LAZO", ""}}));
  // Chain errors are counted in their own summary, apart from the rows of the importer.
  const auto& armado = Resumen("BuscaFormulaRandom");
  EXPECT_EQ(armado.rechazados, 1u) << "the looping chain";
  ASSERT_EQ(armado.motivosRechazo.size(), 1u);
  EXPECT_NE(armado.motivosRechazo.begin()->first.find("mayor que 200 elementos"),
            std::string::npos);
  Cuadra("ImportaFormulas");
  Cuadra("BuscaFormulaRandom");
}

// --- union agreements ---

std::string Convenio(const std::string& desde, const std::string& valor, size_t largo = 0) {
  // The key is union 10, category A and concept 101. Desde at 74 and the value at 90 vary per
  // call; largo sets the body length.
  return Cuerpo({{1, "10"},
                 {8, "A"},
                 {12, "B"},
                 {16, "COMERCIO"},
                 {56, "1000.5"},
                 {71, "101"},
                 {74, desde},
                 {82, "99"},
                 {90, valor}},
                largo);
}

TEST_F(Movimientos, ConveniosValorSobrescribeYDesdeSeparaFilas) {
  // The second and third bodies are 119 and 120 bytes. Only the one under 120 is padded, and all
  // three still reach the value at 90.
  Archivo("SUEACONV.SEC", Linea(Convenio("0", "10")) + Linea(Convenio("0", "20", 119)) +
                              Linea(Convenio("5.5", "30", 120)));
  ImportaConvenios(corrida);
  // The first two lines share desde 0, so the second's value 20 replaces 10. Desde 5.5 makes a row
  // of its own. Category "A" is stored padded to four characters.
  EXPECT_EQ(Filas("SELECT IdSindicato, IdSind_Categoria, Concepto, Desde, Hasta, Valor, Basico "
                  "FROM P_TA_SINDICATOS ORDER BY Desde"),
            (Tabla{{" 10", "   A", "101", "0", "99", "20", "1000.5"},
                   {" 10", "   A", "101", "5.5", "99", "30", "1000.5"}}));
  Cuadra("ImportaConvenios");
}

// --- payroll control ---

std::string Control(const std::string& empresa, const std::string& nro, const Campos& mas) {
  // Year "20" and month "3 " give period 03/2020; deposit year 21 and month 11 give 11/1921 under
  // the century rule for years above 20.
  Campos c = {{1, empresa}, {5, nro}, {8, "20"}, {10, "3 "}, {24, "21"}, {26, "11"}};
  c.insert(c.end(), mas.begin(), mas.end());
  return Cuerpo(c);
}

TEST_F(Movimientos, ControlPeriodosTipoYCerrado) {
  Archivo("SUEACTRL.SEC",
          Ranuras({Control("1", "  1", {{12, "040315"}, {68, "3"}, {838, "si"}}),
                   Control("1", "  2", {{12, "000000"}, {68, "9"}, {838, "NO"}}),
                   Control("1", "001", {{75, "ULTIMA"}, {68, "1"}}),  // same run as "  1"
                   Control("    ", "  3", {})},
                  850));
  ImportaControl(corrida);
  EXPECT_EQ(Filas("SELECT Nro_Liq, Periodo_Liq, Periodo_Deposito, Fecha_Pago, Tipo_Liq, "
                  "Cerrado, Descripcion FROM p_mv_ctrolliq ORDER BY Nro_Liq"),
            (Tabla{{"1", "03/2020", "11/1921", "2004-03-15", "1Q", "0", "ULTIMA"},
                   {"2", "03/2020", "11/1921", "<NULL>", "<NULL>", "0", ""}}));
  EXPECT_EQ(Resumen("ImportaControl").omitidos, 1u);
  Cuadra("ImportaControl");
}

// --- payroll runs ---

std::string Liq(const std::string& legajo, const std::string& concepto, const std::string& imp) {
  // Company 1, run 7, employee at 8, concept at 18, quantity 2 at 25 and amount at 31, in 69-byte
  // slots.
  return Cuerpo({{1, "1"}, {5, "  7"}, {8, legajo}, {18, concepto}, {25, "2"}, {31, imp}});
}

TEST_F(Movimientos, LiquidacionesSignoClaveYCabeceras) {
  EmpresaYLegajos("1", {"10", "11"});
  Archivo("SUEALIQ.SEC", Ranuras({Liq("10", "601", "150"), Liq("10", "101", "150"),
                                  Liq("10", "1", "5"), Liq("10", "1", "6"),  // same key twice
                                  Liq("11", "101", "80"), Liq("99", "101", "1"),
                                  Liq("10", "   ", "1"), std::string(17, '1')},
                                 69));
  ImportaLiquidaciones(corrida);
  // Concept 601 is stored negative. The repeated key (10, 1) keeps the later amount 6. Employee 99
  // keeps its line though it has no master record. The blank concept and the short 17-byte record
  // are the two omissions.
  EXPECT_EQ(Filas("SELECT Legajo, Concepto, Importe, Cantidad FROM p_mv_liquidaciones "
                  "ORDER BY Legajo, Concepto"),
            (Tabla{{C15("10"), "1", "6", "2"},
                   {C15("10"), "101", "150", "2"},
                   {C15("10"), "601", "-150", "2"},
                   {C15("11"), "101", "80", "2"},
                   {C15("99"), "101", "1", "2"}}));
  // one header per company, run and employee present in p_ma_legajos
  EXPECT_EQ(Filas("SELECT * FROM P_MV_LIQUIDACIONESCAB ORDER BY Legajo"),
            (Tabla{{C15("1"), "7", C15("10"), "1", " 10", "<NULL>", "<NULL>", "1000", "<NULL>",
                    "2001-02-03"},
                   {C15("1"), "7", C15("11"), "1", " 10", "<NULL>", "<NULL>", "1000", "<NULL>",
                    "2001-02-03"}}));
  EXPECT_EQ(Resumen("ImportaLiquidaciones").omitidos, 2u);
  EXPECT_EQ(Resumen("ImportaLiquidaciones (cabeceras)").escritos, 2u);
  Cuadra("ImportaLiquidaciones");
}

// The headers are gathered from the lines as they are written; they must be the rows the
// grouped insert over the stored lines gives: lines of employees that do not exist, a key
// written twice, two runs, a second company, an employee's lines apart from one another, and
// employees whose data differ (flag, union, salaries, missing values).
TEST_F(Movimientos, CabecerasIgualesALasDelInsertAgrupado) {
  EmpresaYLegajos("1", {"10"});
  Ejecuta("INSERT INTO p_ma_empresas (IDEmpresa) VALUES ('" + C15("2") + "')");
  Ejecuta(fmt::format(
      "INSERT INTO p_ma_legajos (IDEmpresa, Legajo, Jornalizado, IdSindicato, IdSind_Categoria, "
      "IdSind_Cargo, SueldoBasico, SueldoNeto, FechaIngreso) VALUES "
      "('{0}', '{1}', 0, '  3', 'CAT1', 'CG', 1234.5, 999.25, '1999-12-31'), "
      "('{0}', '{2}', NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
      C15("2"), C15("20"), C15("21")));
  auto linea = [](const std::string& empresa, const std::string& nro, const std::string& legajo,
                  const std::string& concepto) {
    return Cuerpo({{1, empresa}, {5, nro}, {8, legajo}, {18, concepto}, {25, "1"}, {31, "10"}});
  };
  Archivo("SUEALIQ.SEC",
          Ranuras({linea("2", " 12", "20", "101"), linea("1", "  7", "10", "101"),
                   linea("1", "  7", "10", "101"),  // the same key again
                   linea("1", "  7", "99", "101"),  // no such employee
                   linea("2", " 12", "21", "101"), linea("2", " 12", "20", "102"),  // apart
                   linea("1", "  8", "10", "101"),                                  // second run
                   linea("3", "  7", "10", "101"),  // no such company
                   linea("2", "  7", "20", "601"), linea("1", "  7", "10", "102")},
                  69));
  ImportaLiquidaciones(corrida);
  const std::string todas = "SELECT * FROM P_MV_LIQUIDACIONESCAB ORDER BY Empresa, Nro_Liq, Legajo";
  auto escritas = Filas(todas);
  // The header summary must count exactly the rows that ended up stored.
  EXPECT_EQ(Resumen("ImportaLiquidaciones (cabeceras)").escritos, escritas.size());
  EXPECT_EQ(escritas.size(), 5u);
  // Clearing and rerunning the grouped insert rebuilds the headers from the stored lines alone.
  // The two row sets must match in every column.
  Ejecuta("DELETE FROM P_MV_LIQUIDACIONESCAB");
  Ejecuta(SentenciaCabeceras());
  EXPECT_EQ(escritas, Filas(todas));
}

// Without this run's lines stored (the file is missing, so the tables were not emptied), the
// headers keep the rows that go with the lines kept: none is derived again, nothing is shown.
TEST_F(Movimientos, SinLineasGuardadasLasCabecerasQuedanComoEstaban) {
  EmpresaYLegajos("1", {"10"});
  Archivo("SUEALIQ.SEC", Ranuras({Liq("10", "101", "150")}, 69));
  ImportaLiquidaciones(corrida);
  const std::string cabeceras = "SELECT * FROM P_MV_LIQUIDACIONESCAB";
  auto antes = Filas(cabeceras);
  ASSERT_EQ(antes.size(), 1u);
  // With the file gone, the second run neither empties the tables nor reads any lines.
  std::filesystem::remove(Datos() / "SUEALIQ.SEC");
  ImportaLiquidaciones(corrida);
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM p_mv_liquidaciones"), "1");
  EXPECT_EQ(Filas(cabeceras), antes);
  EXPECT_EQ(Resumen("ImportaLiquidaciones (cabeceras)").rechazados, 0u);
  EXPECT_TRUE(operador.Mensajes().empty());
}

// A blank or non-numeric run number would read as run 0 and merge the records of different
// runs: such control records and run lines are rejected with the reason, listed in the error
// file, and never stored under run 0.
TEST_F(Movimientos, NumeroDeLiquidacionNoNumericoSeRechaza) {
  EmpresaYLegajos("1", {"10"});
  // Blank, letters, a decimal and a sign are all refused, while the two good numbers carry blanks
  // on either side.
  const std::vector<std::string> malos = {"   ", "A1 ", " 1A", "1.5", "-1 "};
  std::vector<std::string> control = {Control("1", " 12", {}), Control("1", "3  ", {})};
  std::vector<std::string> lineas = {Liq("10", "101", "5")};
  for (const auto& nro : malos) {
    control.push_back(Control("1", nro, {}));
    std::string l = Liq("10", "102", "5");
    // Offset 4 is field 5, the 3-byte run number. The bad text overwrites it in a copy that
    // carries concept 102.
    lineas.push_back(l.replace(4, 3, nro));
  }
  Archivo("SUEACTRL.SEC", Ranuras(control, 850));
  Archivo("SUEALIQ.SEC", Ranuras(lineas, 69));
  ImportaControl(corrida);
  ImportaLiquidaciones(corrida);
  // " 12" and "3  " are read as 12 and 3, so blanks around digits are accepted.
  EXPECT_EQ(Filas("SELECT Nro_Liq FROM p_mv_ctrolliq ORDER BY Nro_Liq"), (Tabla{{"3"}, {"12"}}));
  EXPECT_EQ(Filas("SELECT Nro_Liq, Concepto FROM p_mv_liquidaciones"), (Tabla{{"7", "101"}}));
  for (const char* rutina : {"ImportaControl", "ImportaLiquidaciones"}) {
    const auto& r = Resumen(rutina);
    EXPECT_EQ(r.rechazados, malos.size()) << rutina;
    EXPECT_EQ(r.motivosRechazo.at("número de liquidación no numérico"), malos.size()) << rutina;
    Cuadra(rutina);
  }
  for (const char* archivo : {"SUEACTRL.SEC.ERR", "SUEALIQ.SEC.ERR"}) {
    auto err = Lineas(archivo);
    // The error file holds one line more than the rejections, and the first rejection's reason is
    // on its second line.
    ASSERT_EQ(err.size(), malos.size() + 1) << archivo;
    // The search text leaves out the accented letters because the file is written in CP850.
    EXPECT_NE(err[1].find("mero de liquidaci"), std::string::npos) << err[1];  // CP850 text
  }
}

TEST_F(Movimientos, CabecerasQueFallanSeDeshacenYSeMuestran) {
  EmpresaYLegajos("1", {"10"});
  Ejecuta("DROP TABLE P_MV_LIQUIDACIONESCAB");
  // A table without the expected columns makes the header insert fail after the lines are written.
  Ejecuta("CREATE TABLE P_MV_LIQUIDACIONESCAB (a TEXT)");  // wrong shape: the insert fails
  Archivo("SUEALIQ.SEC", Ranuras({Liq("10", "101", "150")}, 69));
  ImportaLiquidaciones(corrida);
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM p_mv_liquidaciones"), "1") << "lines stay";
  // The failed header insert is undone, so no partial header rows remain. The failure is counted
  // once and reported in one message.
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM P_MV_LIQUIDACIONESCAB"), "0");
  EXPECT_EQ(Resumen("ImportaLiquidaciones (cabeceras)").rechazados, 1u);
  EXPECT_EQ(operador.Mensajes().size(), 1u);
}

// --- fixed concepts ---

TEST_F(Movimientos, ConceptosDeEmpresaSoloDeLaEmpresaUno) {
  EmpresaYLegajos("1", {"10", "11"});
  EmpresaYLegajos("2", {"20"});
  Archivo("SUEACNAD.SEC",
          Ranuras({Cuerpo({{3, "   1"}, {7, "101"}}), Cuerpo({{3, "   2"}, {7, "102"}}),
                   Cuerpo({{3, "0001"}, {7, "901"}}), Cuerpo({{3, "   1"}, {7, "   "}})},
                  64));
  ImportaConceptosEmpresa(corrida);
  // The kept record writes one row with a blank employee, plus one row per employee of company 1.
  // Company 2's employee 20 gets none.
  EXPECT_EQ(Filas("SELECT EMPRESA, LEGAJO, CONCEPTO FROM P_Ta_Conc_Legajo ORDER BY LEGAJO"),
            (Tabla{{C15("1"), std::string(15, ' '), "101"},
                   {C15("1"), C15("10"), "101"},
                   {C15("1"), C15("11"), "101"}}));
  EXPECT_EQ(Resumen("ImportaConceptosEmpresa").omitidos, 3u);
  Cuadra("ImportaConceptosEmpresa");
}

std::string LegajoConConceptos(const std::string& empresa, const std::string& legajo,
                               const std::vector<std::string>& conceptos) {
  Campos c = {{1, empresa}, {5, legajo}};
  for (size_t n = 0; n < conceptos.size(); ++n) {
    // Concept blocks are 33 bytes apart from 317: concept, then quantity 3 bytes later, then
    // amount 9 bytes later. For n = 1 that is 350, 353 and 359.
    c.push_back({int(317 + 33 * n), conceptos[n]});
    c.push_back({int(320 + 33 * n), "2"});
    c.push_back({int(326 + 33 * n), "12.5"});
  }
  return Cuerpo(c);
}

std::string Subsidio(const std::string& legajo, const std::string& concepto, int n,
                     const std::string& desde, const std::string& hasta) {
  // Subsidy slot n (1-based) places concept and quantity 5 bytes apart per slot, and the two dates
  // 12 bytes apart per slot. For n = 10 that is 58, 61, 171 and 177.
  return Cuerpo({{1, "1"},
                 {5, legajo},
                 {13 + 5 * (n - 1), concepto},
                 {16 + 5 * (n - 1), "1"},
                 {63 + 12 * (n - 1), desde},
                 {69 + 12 * (n - 1), hasta}});
}

// The statement texts the fixed concepts were stored with, values as literals.
std::vector<std::string> SentenciasConLiterales(
    const DB_Dll& db, const std::vector<std::string>& conceptos,
    const std::vector<std::pair<std::string, std::string>>& numeros,
    const std::vector<std::pair<std::string, std::string>>& fechas) {
  // Rebuilds each insert with its values written out as literals by the database's own quoting.
  // Text goes through the same 3-byte field cut, and dates through the same yymmdd reading as the
  // importers.
  auto u = [&](const std::string& v) { return LiteralUnicode(db, Valor(v)); };
  auto texto = [&](const std::string& crudo) { return u(CrudoCampo(crudo, 1, 3)); };
  auto num = [&](const std::string& v) { return db.SQLValue(Valor(v), "@"); };
  auto fecha = [&](const std::string& aammdd) {
    auto f = FechaCampo(Cuerpo({{1, aammdd}}), 1);
    return db.SQLValue(f ? Valor(*f) : Valor(), "'");
  };
  // The first two statements mirror the company record: one row with a blank employee, then one
  // per employee of company 1.
  const std::string e = u(C15("1")), cp = texto("'\xA4'");
  std::vector<std::string> s = {
      "INSERT INTO P_Ta_Conc_Legajo (EMPRESA,CONCEPTO,legajo) VALUES(" + e + "," + cp + ",'" +
          std::string(15, ' ') + "')",
      "INSERT INTO P_Ta_Conc_Legajo (LEGAJO,EMPRESA,CONCEPTO) SELECT LEGAJO," + e + "," + cp +
          " FROM P_MA_LEGAJOS WHERE IDEMPRESA = '" + C15("1") + "'"};
  for (size_t n = 0; n < conceptos.size(); ++n) {
    // The pairs are cycled, so the extra concept after the last pair reuses the first pair of
    // values.
    const auto& [cantidad, importe] = numeros[n % numeros.size()];
    s.push_back("INSERT INTO P_Ta_Conc_Legajo (LEGAJO,EMPRESA,CONCEPTO,Cantidad,Importe) values(" +
                u(C15("1'0")) + "," + e + "," + texto(conceptos[n]) + "," + num(cantidad) + "," +
                num(importe) + ")");
  }
  for (size_t n = 0; n < fechas.size(); ++n)
    s.push_back(
        "INSERT INTO P_Ta_Conc_Legajo (LEGAJO,EMPRESA,CONCEPTO,Cantidad,FechaDesde,"
        "FechaHasta) values(" +
        u(C15("10")) + "," + e + "," + u(fmt::format("3{:02}", n)) + "," + num("1") + "," +
        fecha(fechas[n].first) + "," + fecha(fechas[n].second) + ")");
  return s;
}

TEST_F(Movimientos, ConceptosDeLegajosYSubsidiosSinRepetir) {
  EmpresaYLegajos("1", {"10"});
  Archivo("SUEALEG.SEC", Ranuras({LegajoConConceptos("1", "10", {"101", "   ", "102", "101"}),
                                  LegajoConConceptos("9", "90", {"101"})},
                                 1050));
  Archivo("SUEASUB.SEC", Ranuras({Subsidio("10", "102", 1, "200301", "201231"),  // already there
                                  Subsidio("10", "301", 2, "209901", "201231"),
                                  Subsidio("10", "302", 10, "200101", "200331")},
                                 514));
  ImportaConceptosLegajos(corrida);
  ImportaConceptosSubsidios(corrida);
  // Concept 102 keeps the employee record's quantity 2 and amount 12.5. The subsidy for that
  // concept adds no row. The blank and repeated 101 entries are dropped.
  EXPECT_EQ(Filas("SELECT CONCEPTO, Cantidad, Importe, FechaDesde, FechaHasta FROM "
                  "P_Ta_Conc_Legajo ORDER BY CONCEPTO"),
            (Tabla{{"101", "2", "12.5", "<NULL>", "<NULL>"},
                   {"102", "2", "12.5", "<NULL>", "<NULL>"},
                   {"301", "1", "<NULL>", "<NULL>", "2020-12-31"},
                   {"302", "1", "<NULL>", "2020-01-01", "2020-03-31"}}));
  EXPECT_EQ(Resumen("ImportaConceptosLegajos").omitidos, 1u) << "company 9 does not exist";
  Cuadra("ImportaConceptosLegajos");
  Cuadra("ImportaConceptosSubsidios");
}

// The inserts bind their values; the rows must be those the statement texts with the values as
// literals stored: quotes and code-page letters in codes, numbers that are negative, decimal,
// past their digits, with a comma, not numbers, blank; dates blank, invalid, at the ends.
TEST_F(Movimientos, ConceptosFijosComoLasSentenciasConLiterales) {
  EmpresaYLegajos("1", {"10"});
  // The doubled quote stores employee "1'0" padded to 15, which the concept rows refer to.
  Ejecuta("INSERT INTO p_ma_legajos (IDEmpresa, Legajo) VALUES ('" + C15("1") + "', '" +
          std::string(12, ' ') + "1''0')");
  const std::vector<std::pair<std::string, std::string>> numeros = {
      {"     2", "        12.5"}, {"  -2.5", "-0.0001     "}, {"1,5   ", "999999999999"},
      {"abc   ", "   12.34567 "}, {"      ", "            "}, {"0.0001", "000000012.50"},
      {" 1e3  ", "-99999999.99"}, {"99999.", "0.1         "}, {".5    ", "  1.23456789"}};
  std::vector<std::string> conceptos;
  for (size_t n = 0; n < numeros.size(); ++n) conceptos.push_back(fmt::format("1{:02}", n));
  conceptos.push_back("\xA4''");  // quotes and a CP850 letter
  Campos c = {{1, "1"}, {5, "1'0"}};
  for (size_t n = 0; n < conceptos.size(); ++n) {
    auto [cantidad, importe] = numeros[n % numeros.size()];
    c.insert(c.end(), {{int(317 + 33 * n), conceptos[n]},
                       {int(320 + 33 * n), cantidad},
                       {int(326 + 33 * n), importe}});
  }
  const std::vector<std::pair<std::string, std::string>> fechas = {
      {"      ", "991231"}, {"209913", "000101"}, {"000000", "201302"}, {"2A0101", "200229"}};
  std::vector<std::string> subsidios;
  for (size_t n = 0; n < fechas.size(); ++n)
    subsidios.push_back(
        Subsidio("10", fmt::format("3{:02}", n), int(n) + 1, fechas[n].first, fechas[n].second));
  Archivo("SUEALEG.SEC", Ranuras({Cuerpo(c)}, 1050));
  Archivo("SUEASUB.SEC", Ranuras(subsidios, 514));
  // This company record carries the same quoted CP850 concept that the literal statements build.
  Archivo("SUEACNAD.SEC", Ranuras({Cuerpo({{3, "   1"}, {7, "'\xA4'"}})}, 64));
  ImportaConceptosEmpresa(corrida);
  ImportaConceptosLegajos(corrida);
  ImportaConceptosSubsidios(corrida);
  // The bound inserts' rows are set aside, the table is cleared and refilled from the literal
  // statements.
  Ejecuta("CREATE TABLE ligadas AS SELECT * FROM P_Ta_Conc_Legajo");
  Ejecuta("DELETE FROM P_Ta_Conc_Legajo");
  for (const auto& sql : SentenciasConLiterales(db, conceptos, numeros, fechas)) Ejecuta(sql);
  const std::string tipos =
      "SELECT *, typeof(Cantidad), typeof(Importe), typeof(FechaDesde), "
      "typeof(FechaHasta) FROM ";
  // Ten concepts, three company rows (blank employee, 10 and 1'0) and four subsidies.
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM ligadas"), std::to_string(conceptos.size() + 3 + 4));
  // The two one-way EXCEPT queries together require equal row sets, and typeof also makes the
  // storage classes match.
  EXPECT_EQ(Filas(tipos + "ligadas EXCEPT " + tipos + "P_Ta_Conc_Legajo"), Tabla{});
  EXPECT_EQ(Filas(tipos + "P_Ta_Conc_Legajo EXCEPT " + tipos + "ligadas"), Tabla{});
  EXPECT_TRUE(operador.Mensajes().empty());
}

}  // namespace
}  // namespace orba::sueldos
