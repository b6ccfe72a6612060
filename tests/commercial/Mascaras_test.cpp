// The voucher-type masks: record layout, defaults, the survey of the movement files and the
// creation of MASCARAS.DAT.
#include "commercial/Mascaras.h"

#include "BaseComercial.h"

namespace orba::comercial {
namespace {

using prueba::Cuerpo;
using prueba::Ranura;

// A sales movement record: type at 27, motive at 219 and alternative motive at 453.
std::string Venta(const std::string& tipo, const std::string& motivo,
                  const std::string& alternativo = "") {
  return Ranura(Cuerpo({{27, tipo}, {42, "20060901"}, {219, motivo}, {453, alternativo}}, 1025),
                1031);
}
// A purchase movement record: type at 20, motive at 213.
std::string Compra(const std::string& tipo, const std::string& motivo) {
  return Ranura(Cuerpo({{20, tipo}, {213, motivo}}, 600), 606);
}

// The record is fixed width and can be read back into an equal mask, including a motive with
// non-ASCII letters. Each slice checks one layout point: the sales/purchase label padded to 10 at
// offset 0, the voucher type followed by its side ("NV" then "H") at 65, a 15-wide account field
// at 68, and a record that ends in CR LF.
TEST(Mascaras, RegistroDeAnchoFijoIdaYVuelta) {
  Mascara m = MascaraPorDefecto(true, "   1 - Contado ñandú", "NV");
  std::string r = RegistroMascara(m);
  ASSERT_EQ(r.size(), kLargoMascara);
  EXPECT_EQ(r.substr(0, 10), "Ventas    ");
  EXPECT_EQ(r.substr(65, 3), "NVH");
  EXPECT_EQ(r.substr(68, 15), "43101          ");
  EXPECT_EQ(r.substr(192, 6), "NC  \r\n");
  EXPECT_EQ(LeeRegistroMascara(r), m);
}

// Each row gives the expected side, replacement type and earnings account for one voucher type. A
// type with no rule (ZZ for sales, FV for purchases) gets an empty side and replacement type.
// Purchase masks carry "11210" whatever their type, while sales masks leave it empty. The
// sub-journal is empty in every case.
TEST(Mascaras, LadoYNuevoTipoPorDefecto) {
  struct Caso {
    bool ventas;
    const char* tipo;
    const char* lado;
    const char* nuevo;
    const char* ganancias;
  };
  const Caso casos[] = {{true, "FV", "D", "FC", ""},        {true, "PV", "H", "CB", ""},
                        {true, "DB", "D", "DBC", ""},       {true, "ZZ", "", "", ""},
                        {false, "FC", "H", "FCC", "11210"}, {false, "GB", "H", "CC", "11210"},
                        {false, "FV", "", "", "11210"}};
  for (const Caso& c : casos) {
    Mascara m = MascaraPorDefecto(c.ventas, "m", c.tipo);
    EXPECT_EQ(m[kDebeHaber], c.lado) << c.tipo;
    EXPECT_EQ(m[kNuevoComprobante], c.nuevo) << c.tipo;
    EXPECT_EQ(m[kGanancias], c.ganancias) << c.tipo;
    EXPECT_EQ(m[kSubDiario], "") << c.tipo;
  }
}

class CargaDeMascaras : public prueba::BaseComercial {
 protected:
  // The statement is built by plain concatenation, so ids and descriptions in these tests must not
  // contain a quote.
  void Motivos(const char* tabla, std::vector<std::pair<const char*, const char*>> filas) {
    for (auto [id, desc] : filas)
      Ejecuta(std::string("INSERT INTO ") + tabla + " VALUES ('" + id + "', '" + desc + "')");
  }
};

// PV is not among the surveyed types, so its motive "1" is not counted. The DV record with a blank
// motive contributes its alternative motive, trimmed to "7". The FV record with the byte motive
// adds nothing. Motives keep their first-seen order and lose duplicates, and the table argument
// comes back holding the movement file name.
TEST_F(CargaDeMascaras, RelevaSoloLosTiposMiradosYElMotivoAlternativo) {
  Archivo("AR_FCMOV.SEC", Venta("PV", "1") + Venta("DV", "  ", "  7 ") + Venta("FV", "\xFF\xFF") +
                              Venta("FV", "2") + Venta("NV", "1") + Venta("DV", "2"));
  std::string tabla = "V_TA_MotivoVta";
  Relevamiento r = RelevaComprobantes(ctx, Datos(), tabla);
  EXPECT_EQ(tabla, "AR_FCMOV.SEC");
  EXPECT_EQ(r.tipos, (std::vector<std::string>{"DV", "FV", "NV"}));
  EXPECT_EQ(r.motivos, (std::vector<std::string>{"7", "2", "1"}));
}

// Every surveyed type gets one mask per motive, even where that pair never occurs in the file.
// With three purchase motives times FC and NC, plus one sales motive times NV and FV, that makes 8
// masks. PG is not surveyed. Sales types keep file order (NV before FV), and the motive text is
// the id, " - " and the description.
TEST_F(CargaDeMascaras, CreaComprasYLuegoVentasMotivoPorMotivo) {
  Motivos("V_TA_MotivoCpra", {{"   3", "Tres"}, {"   1", "Uno"}, {"   2", "Dos"}});
  Motivos("V_TA_MotivoVta", {{"   1", "Contado"}});
  Archivo("AR_PRMOV.SEC",
          Compra("FC", "1") + Compra("PG", "1") + Compra("NC", "2") + Compra("FC", "3"));
  Archivo("AR_FCMOV.SEC", Venta("NV", "1") + Venta("FV", "1"));
  std::vector<Mascara> m = CargaMascaras(ctx, Datos());
  ASSERT_EQ(m.size(), 8u);
  const std::pair<const char*, const char*> esperadas[] = {
      {"   1 - Uno", "FC"},     {"   1 - Uno", "NC"},    {"   2 - Dos", "FC"},
      {"   2 - Dos", "NC"},     {"   3 - Tres", "FC"},   {"   3 - Tres", "NC"},
      {"   1 - Contado", "NV"}, {"   1 - Contado", "FV"}};
  for (size_t i = 0; i < m.size(); ++i) {
    EXPECT_EQ(m[i][kCoV], i < 6 ? "Compras" : "Ventas") << i;
    EXPECT_EQ(m[i][kMotivo], esperadas[i].first) << i;
    EXPECT_EQ(m[i][kComprobante], esperadas[i].second) << i;
  }
  EXPECT_EQ(prueba::LeeArchivo(Datos() / "MASCARAS.DAT").size(), 8 * kLargoMascara);
  // MascaraVenta returns a pointer into the given vector, so the pointer stays valid only while m
  // is unchanged. It returns null when no sales mask has that type.
  EXPECT_EQ(MascaraVenta(m, "FV"), &m[7]);
  EXPECT_EQ(MascaraVenta(m, "PV"), nullptr);
}

// The mask file is found under a lower-case name and used as stored, edits included, rather than
// rebuilt from the movements. No converter entry is recorded for it.
TEST_F(CargaDeMascaras, UnArchivoExistenteSoloSeLee) {
  Motivos("V_TA_MotivoVta", {{"   1", "Contado"}});
  Archivo("AR_FCMOV.SEC", Venta("FV", "1"));
  Mascara propia = MascaraPorDefecto(true, "editada", "PV");
  propia[kNetoGravado] = "99999";
  Archivo("mascaras.dat", RegistroMascara(propia));
  std::vector<Mascara> m = CargaMascaras(ctx, Datos());
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0], propia);
  EXPECT_TRUE(informe.Convertidores().empty());
}

// An empty mask file is rebuilt, and an empty purchase file contributes no masks.
TEST_F(CargaDeMascaras, UnArchivoVacioSeCreaComoUnoFaltante) {
  Motivos("V_TA_MotivoVta", {{"   1", "Contado"}});
  Archivo("AR_FCMOV.SEC", Venta("FV", "1"));
  Archivo("AR_PRMOV.SEC", "");
  Archivo("MASCARAS.DAT", "");
  ASSERT_EQ(CargaMascaras(ctx, Datos()).size(), 1u);
  EXPECT_EQ(LeeMascaras(Datos()).size(), 1u);
}

TEST_F(CargaDeMascaras, SinArchivoDeMovimientosEscribeLoReunido) {
  Motivos("V_TA_MotivoVta", {{"   1", "Contado"}});
  Motivos("V_TA_MotivoCpra", {{"   1", "Contado"}});
  Archivo("AR_PRMOV.SEC", Compra("FC", "1"));
  // The queued kIgnorar answer lets loading go on past the missing sales file, so only the
  // purchase mask is written.
  operador.respuestasError = {kIgnorar};
  std::vector<Mascara> m = CargaMascaras(ctx, Datos());
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0][kCoV], "Compras");
  EXPECT_EQ(informe.Estado(), 1);  // the missing sales file is reported
}

}  // namespace
}  // namespace orba::comercial
