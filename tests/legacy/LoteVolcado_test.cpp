/*
 * Checks the generated dump batch byte for byte for the commercial and payroll wizards. It then
 * checks which ticked boxes give which dump lines, by parsing the generated text back with
 * AnalizaLote, and finally tests that parser on a batch written by hand. Dos joins lines with CRLF
 * so that expected batches can be written as lists. Comercial and Sueldos build the starting
 * parameter sets, and kDosEmpresas gives two companies whose file names follow the AR_ARTIC dump.
 */
#include "legacy/LoteVolcado.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "legacy/InterpreteLote.h"

namespace orba::legacy {
namespace {

// Every line ends in CRLF, the last one included, as in the generated batch.
std::string Dos(const std::vector<std::string>& lineas) {
  std::string t;
  for (const auto& l : lineas) t += l + "\r\n";
  return t;
}

ParametrosVolcado Comercial() {
  ParametrosVolcado p;
  p.directorioSistema = "C:\\ORBA";
  p.directorioDatos = "DATOS";
  return p;
}

ParametrosVolcado Sueldos() {
  ParametrosVolcado p;
  p.asistente = AsistenteVolcado::Sueldos;
  p.directorioSistema = "C:\\DAROROVU";
  // There are ten boxes: the first eight are ticked and the last two are not.
  p.tablas = {true, true, true, true, true, true, true, true, false, false};
  return p;
}

// Entries are name then prefix; only the names show up in the dump lines.
const std::vector<EmpresaLista> kDosEmpresas = {{"ALFA", "ALFA"}, {"DIECINUE", "19"}};

TEST(TextoLoteTest, CommercialAllBoxesWithNtAndPauseByteForByte) {
  ParametrosVolcado p = Comercial();
  // With nt set, the engine and dump commands get "Forcedos" in front. With pausar set, each
  // separator line becomes "Pause", but the two company dumps get none between them.
  p.nt = p.pausar = true;
  p.tablas.fill(true);
  auto linea = [](const char* n) {
    return std::string("Forcedos BUTIL -SAVE DATOS\\") + n + ".BTR DATOS\\" + n + ".SEC";
  };
  EXPECT_EQ(TextoLote(p, kDosEmpresas), Dos({"C:",
                                             "CD C:\\ORBA\\",
                                             "Pause",
                                             "Forcedos  BTRIEVE /P:2048 /T:BTRIEVE.TRN",
                                             "Pause",
                                             linea("AR_MAES"),
                                             "Pause",
                                             linea("AR_TABLA"),
                                             "Pause",
                                             linea("AR_PRMOV"),
                                             "Pause",
                                             linea("AR_FCMOV"),
                                             "Pause",
                                             linea("AR_STOCK"),
                                             "Pause",
                                             linea("AR_ARTIC"),
                                             "Pause",
                                             linea("ALFA"),
                                             linea("DIECINUE"),
                                             "Forcedos BUTIL -STOP",
                                             "EXIT"}));
}

TEST(TextoLoteTest, PayrollDefaultsAllBoxesByteForByte) {
  EXPECT_EQ(TextoLote(Sueldos(), {}), Dos({"C:",  "CD C:\\DAROROVU\\",
                                           "",    " BTRIEVE /P:2048 /T:BTRIEVE.TRN",
                                           "",    "BUTIL -SAVE SUEATAB.BTR  SUEATAB.SEC",
                                           "",    "BUTIL -SAVE SUEALEG.BTR  SUEALEG.SEC",
                                           "",    "BUTIL -SAVE SUEACON.BTR  SUEACON.SEC",
                                           "",    "BUTIL -SAVE SUEACONV.BTR  SUEACONV.SEC",
                                           "",    "BUTIL -SAVE SUEAFAM.BTR SUEAFAM.SEC",
                                           "",    "BUTIL -SAVE SUEAEMP.BTR SUEAEMP.SEC",
                                           "",    "BUTIL -SAVE SUEALIQ.BTR SUEALIQ.SEC",
                                           "",    "BUTIL -SAVE SUEACTRL.BTR SUEACTRL.SEC",
                                           "",    "BUTIL -SAVE SUEACNAD.BTR SUEACNAD.SEC",
                                           "",    "BUTIL -SAVE SUEASUB.BTR SUEASUB.SEC",
                                           "",    "BUTIL -SAVE SUEALEG.BTR SUEALEG.SEC",
                                           "",    "BUTIL -STOP",
                                           "EXIT"}));
}

// With no box ticked, both wizards give the same seven lines. The company list adds nothing here.
TEST(TextoLoteTest, NoBoxTickedStillLoadsAndStopsTheEngine) {
  const std::string esperado = Dos(
      {"C:", "CD C:\\ORBA\\", "", " BTRIEVE /P:2048 /T:BTRIEVE.TRN", "", "BUTIL -STOP", "EXIT"});
  EXPECT_EQ(TextoLote(Comercial(), kDosEmpresas), esperado);
  ParametrosVolcado s = Sueldos();
  s.directorioSistema = "C:\\ORBA";
  s.tablas.fill(false);
  EXPECT_EQ(TextoLote(s, {}), esperado);
}

// Which boxes give which dump lines, and in which order.
TEST(LineasVolcadoTest, BoxesSelectFilesInTheBatchOrder) {
  // Boxes are indices into p.tablas. Ticking 2, 6 and 7 together still gives a single AR_MAES
  // line, box 5 gives none, box 1 adds the company files, and payroll box 7 gives SUEALEG twice.
  const struct {
    AsistenteVolcado asistente;
    std::vector<int> cajas;
    std::vector<std::string> archivos;  // first names of the dump lines, in order
  } casos[] = {
      {AsistenteVolcado::Comercial, {8}, {"AR_MAES"}},
      {AsistenteVolcado::Comercial, {2, 6, 7}, {"AR_MAES"}},
      {AsistenteVolcado::Comercial, {9, 0, 3}, {"AR_TABLA", "AR_FCMOV", "AR_STOCK"}},
      {AsistenteVolcado::Comercial, {5}, {}},
      {AsistenteVolcado::Comercial, {1}, {"AR_ARTIC", "ALFA", "DIECINUE"}},
      {AsistenteVolcado::Sueldos, {6}, {"SUEALIQ", "SUEACTRL"}},
      {AsistenteVolcado::Sueldos, {7, 3}, {"SUEALEG", "SUEACNAD", "SUEASUB", "SUEALEG"}},
  };
  for (const auto& c : casos) {
    ParametrosVolcado p;
    p.asistente = c.asistente;
    // The order in which boxes are listed does not matter: {9, 0, 3} comes out in batch order.
    for (int i : c.cajas) p.tablas[i] = true;
    std::vector<std::string> archivos;
    for (const OrdenLote& o : AnalizaLote(TextoLote(p, kDosEmpresas))) {
      // Only dump orders count. With the default parameters the source has no directory, so
      // "AR_MAES.BTR" is cut at its dot to "AR_MAES".
      if (o.tipo == OrdenLote::Volcado) archivos.push_back(o.a.substr(0, o.a.find('.')));
    }
    EXPECT_EQ(archivos, c.archivos) << c.cajas.size() << " boxes, first " << c.cajas[0];
  }
}

TEST(LineasVolcadoTest, CompanyFilesHaveNoPauseLine) {
  ParametrosVolcado p = Comercial();
  p.pausar = true;
  p.tablas[1] = true;
  // LineasVolcado gives only the dump part, without "Forcedos". A pause follows AR_ARTIC, but none
  // separates the two company lines.
  EXPECT_EQ(LineasVolcado(p, kDosEmpresas),
            (std::vector<std::string>{"BUTIL -SAVE DATOS\\AR_ARTIC.BTR DATOS\\AR_ARTIC.SEC",
                                      "Pause", "BUTIL -SAVE DATOS\\ALFA.BTR DATOS\\ALFA.SEC",
                                      "BUTIL -SAVE DATOS\\DIECINUE.BTR DATOS\\DIECINUE.SEC"}));
}

// Joining the payroll literals as they stand after a data prefix would give
// "D\SUEATAB.BTR D\ SUEATAB.SEC" (the target split off its directory) or glue the two names.
TEST(LineasVolcadoTest, PayrollWithDataDirectoryKeepsBothPathsWhole) {
  ParametrosVolcado p = Sueldos();
  p.directorioDatos = "EMP1";
  // Boxes 0 and 4 select SUEATAB and SUEAFAM. Each dump line is followed by an empty separator,
  // and "EMP1\\" goes before both paths.
  p.tablas = {true, false, false, false, true, false, false, false, false, false};
  EXPECT_EQ(LineasVolcado(p, {}),
            (std::vector<std::string>{"BUTIL -SAVE EMP1\\SUEATAB.BTR EMP1\\SUEATAB.SEC", "",
                                      "BUTIL -SAVE EMP1\\SUEAFAM.BTR EMP1\\SUEAFAM.SEC", ""}));
}

// Slashes become backslashes and one trailing backslash is added if missing. An empty directory,
// or one that is only a separator, gives no prefix.
TEST(PrefijoDatosTest, NormalisedAndInDosForm) {
  const struct {
    const char* datos;
    const char* prefijo;
  } casos[] = {
      {"DATOS", "DATOS\\"}, {"DATOS\\", "DATOS\\"},
      {"a/b", "a\\b\\"},    {"", ""},
      {"\\", ""},           {"/", ""},
  };
  for (const auto& c : casos) {
    ParametrosVolcado p;
    p.directorioDatos = c.datos;
    EXPECT_EQ(PrefijoDatos(p), c.prefijo) << c.datos;
  }
}

TEST(TextoLoteTest, SystemWithoutDrivesGivesAnEmptyDriveLine) {
  ParametrosVolcado p = Comercial();
  // The surrounding spaces are trimmed. The path has no drive letter, so the first batch line is
  // empty and CD gets the DOS form, while RutaLote keeps the native form with Tmp.bat appended.
  p.directorioSistema = "  /srv/orba  ";
  std::string t = TextoLote(p, {});
  // The text before " BTRIEVE" covers the empty drive line, the CD line and the empty separator.
  EXPECT_EQ(t.substr(0, t.find(" BTRIEVE")), "\r\nCD \\srv\\orba\\\r\n\r\n");
  EXPECT_EQ(RutaLote(p), "/srv/orba/Tmp.bat");
}

TEST(AnalizaLoteTest, ReadsExactlyTheBatchLines) {
  const std::string lote =
      "C:\r\nCD C:\\ORBA\\\r\nPause\r\nForcedos  BTRIEVE /P:2048 /T:BTRIEVE.TRN\n\r\n"
      "forcedos BUTIL -SAVE Mis Datos\\A.btr Mis Datos\\A.sec\r\n"
      "BUTIL -SAVE SUEATAB.BTR  SUEATAB.SEC\r\nBUTIL -SAVE X.SEC\r\nDEL *.*\r\n"
      "CD\r\nBUTIL -STOP\r\nEXIT\r\nBUTIL -SAVE NO.BTR NO.SEC\r\n";
  auto o = AnalizaLote(lote);
  // The text has thirteen lines but only twelve orders, because the line after EXIT is dropped.
  ASSERT_EQ(o.size(), 12u);
  const OrdenLote::Tipo tipos[] = {
      OrdenLote::Unidad,      OrdenLote::Directorio, OrdenLote::Pausa,   OrdenLote::Motor,
      OrdenLote::Nada,        OrdenLote::Volcado,    OrdenLote::Volcado, OrdenLote::Desconocida,
      OrdenLote::Desconocida, OrdenLote::Nada,       OrdenLote::Detener, OrdenLote::Salir};
  for (size_t i = 0; i < o.size(); ++i) {
    EXPECT_EQ(o[i].tipo, tipos[i]) << "line " << i + 1;
    // Lines are numbered from 1.
    EXPECT_EQ(o[i].linea, static_cast<int>(i + 1));
  }
  // The directory keeps its trailing backslash.
  EXPECT_EQ(o[1].a, "C:\\ORBA\\");
  EXPECT_EQ(o[5].a, "Mis Datos\\A.btr");
  EXPECT_EQ(o[5].b, "Mis Datos\\A.sec");
  EXPECT_EQ(o[6].a, "SUEATAB.BTR");
  EXPECT_EQ(o[6].b, "SUEATAB.SEC");
  // An unknown line keeps its whole text in a.
  EXPECT_EQ(o[8].a, "DEL *.*");
}

}  // namespace
}  // namespace orba::legacy
