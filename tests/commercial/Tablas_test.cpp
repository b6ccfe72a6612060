// Reference tables from AR_TABLA.sec into the database.
#include "commercial/Tablas.h"

#include "BaseComercial.h"
#include "soporte/DirectorioTemporal.h"

namespace orba::comercial {
namespace {

using prueba::Cuerpo;
using prueba::Linea;

// One AR_TABLA record: table code in two columns at 1, entry key at 3, description at 7 and an
// extra value at 58, in a 67-character body.
std::string Tabla(const char* codigo, const char* entrada, const char* descripcion,
                  const char* extra = "") {
  return Linea(Cuerpo({{1, codigo}, {3, entrada}, {7, descripcion}, {58, extra}}, 67));
}

class TablasComerciales : public prueba::BaseComercial {
 protected:
  void Importa() { ImportaTablasComerciales(ctx, Datos()); }
};

TEST_F(TablasComerciales, CadaCodigoEnSuTablaConClaveDeCuatro) {
  // Ten records with the codes 1, 3, 4, 7, 8, 10, 18, 81, 2 and 55; code 55 matches no table and
  // is the one omitted (10 read, 9 written).
  Archivo("AR_TABLA.SEC", Tabla(" 1", "   1", "Buenos Aires") +
                              Tabla(" 3", "  2", "30 dias", "30") + Tabla(" 4", "7", "Banco Uno") +
                              Tabla(" 7", "R1", "Rubro") + Tabla(" 8", "KG", "Kilo") +
                              Tabla("10", "1", "Central") + Tabla("18", "DNI", "Documento") +
                              Tabla("81", "T", "Tipo") + Tabla(" 2", "1", "Resp. Inscripto") +
                              Tabla("55", "1", "Otra"));
  Importa();
  // Keys are right-aligned to four columns: "  2" becomes "   2", "7" becomes "   7", "R1" becomes
  // "  R1" and "DNI" becomes " DNI"; the extra "30" of a condition arrives as 30.0 days.
  const std::pair<const char*, const char*> casos[] = {
      {"select codigo||'|'||Descripcion from TA_Estados", "   1|Buenos Aires"},
      {"select IDCOND_CPRA_VTA||'|'||CantidadDias from V_TA_CPRA_VTA", "   2|30.0"},
      {"select IDBANCO from V_TA_Bancos", "   7"},
      {"select IDRubro from V_TA_Rubros", "  R1"},
      {"select IDUnidad from V_TA_Unidad", "  KG"},
      {"select IDDeposito||'|'||Descripcion from V_TA_Deposito", "   1|Central"},
      {"select codigo from TA_TipoDocumento", " DNI"},
      {"select IDTIPO from V_TA_TipoArticulo", "   T"},
      {"select codigo||'|'||Descripcion from TA_CONDIVA", "   1|Resp. Inscripto"}};
  for (const auto& [sql, esperado] : casos) {
    auto filas = Filas(sql);
    ASSERT_EQ(filas.size(), 1u) << sql;
    EXPECT_EQ(filas[0][0], esperado) << sql;
  }
  const auto& r = informe.Convertidores().back();
  EXPECT_EQ(r.leidos, 10u);
  EXPECT_EQ(r.escritos, 9u);
  EXPECT_EQ(r.omitidos, 1u);
  // The omitted record is not listed in TABLAS.ERR, which holds only its header line.
  EXPECT_EQ(prueba::LeeLineas(Datos() / "TABLAS.ERR"),
            std::vector<std::string>{"Errores Ignorados"});
}

TEST_F(TablasComerciales, MotivoEnLasDosTablasYSegundaCorridaSinDuplicados) {
  // First run: code 12 is a motive and goes both to the sales and to the purchase motive tables;
  // the condition brings 10 days.
  Archivo("AR_TABLA.sec", Tabla("12", "3", "Venta mostrador") + Tabla(" 3", "1", "Contado", "10"));
  Importa();
  // The second run changes both descriptions (one with a non-ASCII byte) and leaves the
  // condition's extra value blank.
  Archivo("AR_TABLA.sec",
          Tabla("12", "3", "Venta sal\xA2n") + Tabla(" 3", "1", "Contado efectivo", " "));
  Importa();
  // Each motive table still has one row, now with the second run's description: the rerun updates
  // by key instead of adding.
  EXPECT_EQ(Filas("select IDMotivoVta, Descripcion from V_TA_MotivoVta"),
            (std::vector<std::vector<std::string>>{{"   3", "Venta salón"}}));
  EXPECT_EQ(Filas("select IDMotivoCpra, Descripcion from V_TA_MotivoCpra"),
            (std::vector<std::vector<std::string>>{{"   3", "Venta salón"}}));
  // A blank extra value keeps the days already stored.
  EXPECT_EQ(Filas("select Descripcion, CantidadDias from V_TA_CPRA_VTA"),
            (std::vector<std::vector<std::string>>{{"Contado efectivo", "10"}}));
}

// IVA conditions (code 2) fill an empty TA_CONDIVA, so clients and suppliers keep their
// condition; a target that already holds its conditions keeps them untouched.
TEST_F(TablasComerciales, CondicionesDeIvaSoloLlenanUnaTablaVacia) {
  // Two IVA conditions go into a TA_CONDIVA that is still empty.
  Archivo("AR_TABLA.SEC", Tabla(" 2", "1", "Resp. Inscripto") + Tabla(" 2", "5", "Cons. Final"));
  Importa();
  EXPECT_EQ(Filas("select codigo, Descripcion from TA_CONDIVA order by codigo"),
            (std::vector<std::vector<std::string>>{{"   1", "Resp. Inscripto"},
                                                   {"   5", "Cons. Final"}}));
  // The second run changes condition 1 and brings a new condition 6; both records are omitted
  // under one reason, so the table keeps its 2 rows and the old description.
  Archivo("AR_TABLA.SEC", Tabla(" 2", "1", "Otra descripcion") + Tabla(" 2", "6", "Exento"));
  Importa();
  EXPECT_EQ(Uno("select count(*) from TA_CONDIVA"), "2");
  EXPECT_EQ(Uno("select Descripcion from TA_CONDIVA where codigo = '   1'"), "Resp. Inscripto");
  const auto& r = informe.Convertidores().back();
  EXPECT_EQ(r.omitidos, 2u);
  EXPECT_EQ(r.motivosOmision.count("condiciones de IVA (código 2): TA_CONDIVA ya las tiene"), 1u);
}

// The days of a purchase/sale condition go to a numeric column: a text that is no number
// rejects the record (nothing of it written) instead of reaching the column.
TEST_F(TablasComerciales, CantidadDiasNoNumericaRechazaElRegistro) {
  // Days "30 dias" are rejected, "30" gives 30, "45,5" with a decimal comma gives 45.5, and an
  // empty extra gives NULL: 3 written, 1 rejected.
  Archivo("AR_TABLA.SEC", Tabla(" 3", "1", "Contado", "30 dias") + Tabla(" 3", "2", "A 30", "30") +
                              Tabla(" 3", "3", "A 45", "45,5") + Tabla(" 3", "4", "Sin dias", ""));
  Importa();
  EXPECT_EQ(Filas("select IDCOND_CPRA_VTA, CantidadDias from V_TA_CPRA_VTA order by 1"),
            (std::vector<std::vector<std::string>>{
                {"   2", "30"}, {"   3", "45.5"}, {"   4", "<NULL>"}}));
  const auto& r = informe.Convertidores().back();
  EXPECT_EQ(r.rechazados, 1u);
  EXPECT_EQ(r.motivosRechazo.count("cantidad de días no numérica"), 1u);
  EXPECT_EQ(r.escritos, 3u);
}

TEST_F(TablasComerciales, LineaSinComaSeLeeDesdeSuPrimerCaracter) {
  // The line is the bare body plus CRLF, without Linea's framing, and its code is still read from
  // the first character.
  Archivo("AR_TABLA.SEC", Cuerpo({{1, " 1"}, {3, "   9"}, {7, "Chubut"}}, 67) + "\r\n");
  Importa();
  EXPECT_EQ(Uno("select Descripcion from TA_Estados where codigo = '   9'"), "Chubut");
}

TEST_F(TablasComerciales, ArchivoFaltanteVaAlOperadorYAlInforme) {
  // The operator first answers Retry and then Ignore, so the missing file raises two error
  // dialogs, is marked in the report, and sets status 1.
  operador.respuestasError = {kReintentar, kIgnorar};
  Importa();
  EXPECT_EQ(std::count_if(operador.llamadas.begin(), operador.llamadas.end(),
                          [](const auto& l) { return l.tipo == "error"; }),
            2);
  EXPECT_TRUE(informe.Convertidores().back().faltaArchivo);
  EXPECT_EQ(informe.Estado(), 1);
}

TEST_F(TablasComerciales, FallaDeEscrituraSegunElOperador) {
  // With V_TA_Bancos gone, each bank record fails: the first is ignored, Salta is stored, and the
  // second bank is cancelled, so Jujuy is never read (3 read, 1 written, 2 rejected).
  Ejecuta("drop table V_TA_Bancos");
  Archivo("AR_TABLA.SEC", Tabla(" 4", "1", "Banco") + Tabla(" 1", "1", "Salta") +
                              Tabla(" 4", "2", "Otro") + Tabla(" 1", "2", "Jujuy"));
  operador.respuestasError = {kIgnorar, kCancelar};
  Importa();
  // Only Salta reached TA_Estados before the run was abandoned.
  EXPECT_EQ(Filas("select codigo from TA_Estados").size(), 1u);
  const auto& r = informe.Convertidores().back();
  EXPECT_TRUE(r.abandonado);
  EXPECT_EQ(r.leidos, 3u);
  EXPECT_EQ(r.escritos, 1u);
  EXPECT_EQ(r.rechazados, 2u);
  // The rejected bank records do not appear in TABLAS.ERR; it holds only its header line.
  EXPECT_EQ(prueba::LeeLineas(Datos() / "TABLAS.ERR"),
            std::vector<std::string>{"Errores Ignorados"});
}

}  // namespace
}  // namespace orba::comercial
