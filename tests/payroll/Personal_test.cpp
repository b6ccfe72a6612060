// Reference tables, companies, employees and family members, converted in process into an
// embedded database; and the shared skeleton's error convention and accounting.
#include "BaseSueldos.h"
#include "payroll/Convertidores.h"

namespace orba::sueldos {
namespace {

using prueba::Campos;
using prueba::Cuerpo;
using prueba::Linea;
using prueba::Ranuras;

class Personal : public prueba::BaseSueldos {
 protected:
  // Stores a company whose code is right-aligned in 15 characters, so "1" becomes 14 blanks and
  // "1", the key form the import itself writes in the companies test.
  void Empresa(const std::string& codigo) {
    Ejecuta("INSERT INTO p_ma_empresas (IDEmpresa) VALUES ('" +
            std::string(15 - codigo.size(), ' ') + codigo + "')");
  }
  // Every record read ends written, skipped or rejected.
  void Cuadra(std::string_view rutina) {
    const auto& r = Resumen(rutina);
    EXPECT_EQ(r.leidos, r.escritos + r.omitidos + r.rechazados) << rutina;
  }
};

// One line of the tables file: table code at 1, entry code at 3, description at 7. The text at 58
// makes every body 62 bytes long, so each line reads "62," plus the body and CR LF.
std::string Tab(const std::string& tabla, const std::string& codigo, const std::string& desc) {
  return Linea(Cuerpo({{1, tabla}, {3, codigo}, {7, desc}, {58, "EXTRA"}}));
}

TEST_F(Personal, TablasPorCodigoNumericoConClaveFormateadaYSobrescritura) {
  // The table code is read as a number. "07" and "7 " both reach the kinship table, and "3" and
  // "03" the marital-status table, where the second "S" overwrites the first. "06" and "XX" reach
  // no table and are the two skipped records.
  Archivo("sueatab.sec", Tab("07", "1", "HIJO") + Tab("7 ", "2", "CONYUGE") +
                             Tab("3", "S", "SOLTERO") + Tab("03", "S", "SOLTERA") +
                             Tab("06", "1", "NO VA") + Tab("XX", "1", "NO VA") +
                             Tab("01", "DNI", "DOCUMENTO") + Tab("4", "AR", "ARGENTINA"));
  ImportaTablas(corrida);
  // Entry codes are stored right-aligned in 4 characters: "1" as "   1", "DNI" as " DNI", "AR" as
  // "  AR".
  EXPECT_EQ(Filas("SELECT IDParentesco, Descripcion FROM P_TA_Parentesco ORDER BY 1"),
            (std::vector<std::vector<std::string>>{{"   1", "HIJO"}, {"   2", "CONYUGE"}}));
  EXPECT_EQ(Filas("SELECT IDESTADOCIVIL, Descripcion FROM P_TA_EstadoCivil"),
            (std::vector<std::vector<std::string>>{{"   S", "SOLTERA"}}));
  EXPECT_EQ(Uno("SELECT Descripcion FROM TA_TipoDocumento WHERE codigo = ' DNI'"), "DOCUMENTO");
  EXPECT_EQ(Uno("SELECT Descripcion FROM ta_paises WHERE codigo = '  AR'"), "ARGENTINA");
  const auto& r = Resumen("ImportaTablas");
  EXPECT_EQ(r.leidos, 8u);
  EXPECT_EQ(r.omitidos, 2u);
  // Skipped records leave nothing in the error file, which still gets its header line.
  EXPECT_EQ(Lineas("TABLAS.ERR"), std::vector<std::string>{"Errores Ignorados"});
}

TEST_F(Personal, TablasVacioDejaSoloLaCabeceraDelArchivoDeErrores) {
  Archivo("SUEATAB.SEC", "");
  ImportaTablas(corrida);
  // An empty input still creates the error file with its header, and reads no record.
  EXPECT_EQ(Lineas("TABLAS.ERR"), std::vector<std::string>{"Errores Ignorados"});
  EXPECT_EQ(Uno("SELECT COUNT(*) FROM P_TA_Parentesco"), "0");
  EXPECT_EQ(Resumen("ImportaTablas").leidos, 0u);
}

std::string EmpresaLarga(const std::string& codigo, const std::string& nombre) {
  // The last field ends at position 430, so each body is 430 bytes; the union number is built from
  // the company code to tell the rows apart.
  return Cuerpo(
      {{1, codigo}, {5, nombre}, {240, "SIND-" + codigo}, {399, "30123456789"}, {430, "2"}});
}

TEST_F(Personal, EmpresasLeeTodaLaLineaDelVolcadoYLaUltimaGana) {
  // The dump's lines are longer than 220 bytes: the slot is the line's own length.
  std::vector<std::string> cuerpos = {EmpresaLarga("1", "PRIMERA"),
                                      Cuerpo({{5, "SIN CODIGO"}}, 433), EmpresaLarga("2", "OTRA"),
                                      EmpresaLarga("1", "DEFINITIVA")};
  Archivo("SUEAEMP.SEC", Ranuras(cuerpos, 450));
  ImportaEmpresas(corrida);
  // Company "1" comes twice and the later record's values replace the earlier ones; the province
  // "2" is stored right-aligned in 4 characters.
  EXPECT_EQ(Filas("SELECT IDEmpresa, NombreEmpresa, NroInscSind, CUIT, IdProvincia FROM "
                  "p_ma_empresas ORDER BY 1"),
            (std::vector<std::vector<std::string>>{
                {std::string(14, ' ') + "1", "DEFINITIVA", "SIND-1", "30123456789", "   2"},
                {std::string(14, ' ') + "2", "OTRA", "SIND-2", "30123456789", "   2"}}));
  // The record with a blank company code is the one skipped, and it is not logged.
  EXPECT_EQ(Resumen("ImportaEmpresas").omitidos, 1u);
  EXPECT_EQ(Lineas("SUEAEMP.SEC.ERR"), std::vector<std::string>{"Errores Ignorados"});
  Cuadra("ImportaEmpresas");
}

std::string Legajo(const std::string& empresa, const std::string& legajo, const Campos& mas) {
  // Company at 1, number at 5, surname at 13, CUIL at 1024, so each body is at least 1036 bytes.
  // Extra fields are placed after these and overwrite them where they overlap.
  Campos c = {{1, empresa}, {5, legajo}, {13, "PEREZ"}, {1024, "20-12345678-9"}};
  c.insert(c.end(), mas.begin(), mas.end());
  return Cuerpo(c);
}

TEST_F(Personal, LegajosFechasBanderasYEmpresaInexistente) {
  Empresa("1");
  // Two date layouts reach the same day: "981225" at 156 reads year-month-day and "251298" at 206
  // reads day-month-year, both giving 1998-12-25. "000000" and blanks give Null. At 258, "si"
  // gives 1 and "S " gives 0, and "1500.50" is stored as 1500.5.
  std::vector<std::string> cuerpos = {
      Legajo("1", "10",
             {{156, "981225"}, {206, "251298"}, {258, "si"}, {308, "SI"}, {263, "1500.50"}}),
      Legajo("1", "11", {{156, "000000"}, {206, "      "}, {258, "S "}}),
      Legajo("9", "12", {}),  // company 9 does not exist: skipped, not logged
      Legajo("1", "  ", {}),  // blank employee number: skipped
  };
  Archivo("SUEALEG.SEC", Ranuras(cuerpos, 1050));
  ImportaLegajos(corrida);
  auto filas = Filas(
      "SELECT Legajo, FechaNacimiento, FechaIngreso, Jornalizado, AportaSindicato, SueldoBasico, "
      "NroCuil FROM p_ma_legajos ORDER BY Legajo");
  // Employee numbers are right-aligned in 15 characters (13 blanks and "10"), and the two skipped
  // records write no row.
  ASSERT_EQ(filas.size(), 2u);
  EXPECT_EQ(filas[0],
            (std::vector<std::string>{std::string(13, ' ') + "10", "1998-12-25", "1998-12-25", "1",
                                      "1", "1500.5", "20-12345678-9"}));
  EXPECT_EQ(filas[1], (std::vector<std::string>{std::string(13, ' ') + "11", "<NULL>", "<NULL>",
                                                "0", "0", "0", "20-12345678-9"}));
  // A missing company is counted per company code for the run, here one record for "9", instead of
  // being listed in the error file.
  EXPECT_EQ(corrida.legajosSinEmpresa, (std::map<std::string, uint64_t>{{"9", 1}}));
  EXPECT_EQ(Resumen("ImportaLegajos").omitidos, 2u);
  EXPECT_EQ(Lineas("SUEALEG.SEC.ERR"), std::vector<std::string>{"Errores Ignorados"});
  Cuadra("ImportaLegajos");
}

// An amount ValorNumerico cannot read is stored as 0 as before, but the record is counted under
// a notice and listed in the error file with the field, so the zero does not pass unseen.
TEST_F(Personal, ImporteNoNumericoTomadoComoCeroSeCuentaYSeLista) {
  Empresa("1");
  // "1.234,56" at 263 and "1,234.56" at 248 are both unreadable and both become 0; employee 12's
  // blank amount also becomes 0 but raises no notice.
  Archivo("SUEALEG.SEC",
          Ranuras({Legajo("1", "10", {{263, "1.234,56"}, {248, "1,234.56"}}),
                   Legajo("1", "11", {{263, "1500.50"}}), Legajo("1", "12", {{263, "    "}})},
                  1050));
  ImportaLegajos(corrida);
  EXPECT_EQ(Filas("SELECT SueldoBasico, SueldoNeto FROM p_ma_legajos ORDER BY Legajo"),
            (std::vector<std::vector<std::string>>{{"0", "0"}, {"1500.5", "0"}, {"0", "0"}}));
  const auto& r = Resumen("ImportaLegajos");
  EXPECT_EQ(r.escritos, 3u);
  EXPECT_EQ(r.rechazados, 0u);
  EXPECT_EQ(r.avisosContados.at("importe no numérico tomado como 0"), 1u) << "a blank is no notice";
  // Both unreadable fields of employee 10 share one line after the trimmed number and a tab, so
  // the notice is counted once for the record.
  auto lineas = Lineas("SUEALEG.SEC.ERR");
  ASSERT_EQ(lineas.size(), 2u);
  EXPECT_EQ(lineas[1].substr(0, 3), "10\t");
  EXPECT_NE(lineas[1].find("SueldoNeto=\"1,234.56\"; SueldoBasico=\"1.234,56\""), std::string::npos)
      << lineas[1];
  Cuadra("ImportaLegajos");
}

TEST_F(Personal, LegajoRepetidoQuedaConLosValoresDelUltimo) {
  Empresa("1");
  Archivo("SUEALEG.SEC",
          Ranuras({Legajo("1", "10", {{38, "ANA"}}), Legajo("1", "10", {{38, "LUISA"}})}, 1050));
  ImportaLegajos(corrida);
  EXPECT_EQ(Filas("SELECT Nombre FROM p_ma_legajos"),
            (std::vector<std::vector<std::string>>{{"LUISA"}}));
}

std::string Familiar(const std::string& doc, const std::string& nombre, const Campos& mas) {
  // Every record belongs to company "1" and employee "10", with the name at 13, the document at 44
  // and the surname at 116. No company row is inserted in this test, yet the family rows are
  // written.
  Campos c = {{1, "1"}, {5, "10"}, {13, nombre}, {44, doc}, {116, "PEREZ"}};
  c.insert(c.end(), mas.begin(), mas.end());
  return Cuerpo(c);
}

TEST_F(Personal, FamiliaresIdentidadDeCincoCamposYBanderas) {
  std::vector<std::string> cuerpos = {
      Familiar("111", "JUAN", {{112, "1"}, {115, "3"}, {97, "100315"}}),
      Familiar("222", "JUAN", {{112, "s"}, {115, "A"}}),  // another document: another row
      Familiar("111", "JUAN", {{112, "S"}, {115, "2"}}),  // same five fields: overwrites
      Familiar("333", "PEDRO", {{112, "N"}}),
      Familiar("444", "LUIS", {{112, " "}}),
  };
  Archivo("SUEAFAM.SEC", Ranuras(cuerpos, 220));
  ImportaFamiliares(corrida);
  // The row for document 111 holds Cursa 2 from the third record, but keeps the birth date from
  // the first record, which the third leaves blank.
  EXPECT_EQ(Filas("SELECT NroDocumento, Discapacitado, Cursa, FechaNacimiento FROM "
                  "p_ma_familiar ORDER BY NroDocumento"),
            (std::vector<std::vector<std::string>>{{"111", "1", "2", "2010-03-15"},
                                                   {"222", "1", "0", "<NULL>"},
                                                   {"333", "0", "0", "<NULL>"},
                                                   {"444", "0", "0", "<NULL>"}}));
  Cuadra("ImportaFamiliares");
}

// --- the skeleton: error convention and accounting ---

class Convencion : public Personal {
 protected:
  void SetUp() override {
    Personal::SetUp();
    // The first record carries text at 25 so its error line shows a body, and the table is dropped
    // only after the file is written.
    Archivo("SUEAFAM.SEC", Ranuras({Familiar("111", "JUAN", {{25, "TEXTO DEL CUERPO"}}),
                                    Familiar("222", "ANA", {})},
                                   220));
    Ejecuta("DROP TABLE p_ma_familiar");  // every write fails
  }
};

TEST_F(Convencion, IgnorarListaCadaRegistroConSuClaveYSigue) {
  // One answer per failing record: both are ignored, each is listed and counted as rejected, the
  // run goes on, and the report's status ends at 1.
  operador.respuestasError = {kIgnorar, kIgnorar};
  ImportaFamiliares(corrida);
  auto lineas = Lineas("SUEAFAM.SEC.ERR");
  // "TEXTO DEL CUERPO" fills 25-40, with blanks at 41-43 and the document "111" at 44, so the
  // trimmed slice keeps three inner blanks; JUAN at 13 lies outside it.
  ASSERT_EQ(lineas.size(), 3u);
  EXPECT_EQ(lineas[0], "Errores Ignorados");
  // the untrimmed 8-character employee number, the separator, the trimmed body 25-74
  EXPECT_EQ(lineas[1], "10      \tTEXTO DEL CUERPO   111");
  const auto& r = Resumen("ImportaFamiliares");
  EXPECT_EQ(r.rechazados, 2u);
  EXPECT_FALSE(r.abandonado);
  EXPECT_EQ(informe.Estado(), 1);
}

TEST_F(Convencion, ReintentarRepiteYOtraRespuestaAbandona) {
  // Each retry repeats the first record's failing write. The third answer is neither retry nor
  // ignore, so the run is abandoned before the second record is read.
  operador.respuestasError = {kReintentar, kReintentar, kCancelar};
  ImportaFamiliares(corrida);
  size_t errores = 0;
  for (const auto& l : operador.llamadas) errores += l.tipo == "error";
  EXPECT_EQ(errores, 3u) << "two retries of the first record, then leave";
  const auto& r = Resumen("ImportaFamiliares");
  EXPECT_TRUE(r.abandonado);
  EXPECT_EQ(r.leidos, 1u) << "the second record is never read";
  // The abandoned record still balances the counts, is not listed in the error file, and the
  // report's status ends at 3.
  EXPECT_EQ(r.leidos, r.escritos + r.omitidos + r.rechazados);
  EXPECT_EQ(Lineas("SUEAFAM.SEC.ERR"), std::vector<std::string>{"Errores Ignorados"});
  EXPECT_EQ(informe.Estado(), 3);
}

TEST_F(Personal, ArchivoFaltanteSeConsultaYSeInforma) {
  // No SUEAEMP.SEC is written here, so the missing file itself raises the prompt, once for the
  // retry and once more before the ignore.
  operador.respuestasError = {kReintentar, kIgnorar};
  ImportaEmpresas(corrida);
  size_t errores = 0;
  for (const auto& l : operador.llamadas) errores += l.tipo == "error";
  EXPECT_EQ(errores, 2u);
  EXPECT_TRUE(Resumen("ImportaEmpresas").faltaArchivo);
  EXPECT_EQ(Lineas("SUEAEMP.SEC.ERR"), std::vector<std::string>{"Errores Ignorados"});
}

}  // namespace
}  // namespace orba::sueldos
