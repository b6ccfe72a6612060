// The per-file import window end to end: `orbamig importa KIND --archivo FILE` on small files,
// then the target database, the messages and the run report.
#include "commercial/Importa.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include "BaseComercial.h"
#include "soporte/DirectorioTemporal.h"

namespace orba::comercial {
namespace {

namespace fs = std::filesystem;
using prueba::Campos;
using prueba::Cuerpo;
using Filas_ = std::vector<std::vector<std::string>>;

// A line of the window's files: `prefijo` leading characters dropped, then the body.
std::string Linea(const std::string& prefijo, const Campos& campos, size_t largo) {
  // The prefix goes before the body untouched; for example, "066," in front of a 66-byte table
  // record.
  return prefijo + Cuerpo(campos, largo) + "\r\n";
}

// Each test writes one input file and runs the `importa` command of the real binary on the
// database the base fixture opened.
class Importa : public prueba::BaseComercial {
 protected:
  void SetUp() override {
    BaseComercial::SetUp();
    // The database is already open when the test is skipped, so TearDown still closes it.
    if (!fs::exists(fs::path(ORBAMIG_BINARY_DIR) / "orbamig")) GTEST_SKIP() << "falta orbamig";
  }
  // Writes the file and runs `orbamig importa clase --archivo` on it.
  int Corre(const std::string& clase, const std::string& contenido,
            const std::string& opciones = "") {
    // Every call overwrites the same ENTRADA.SEC, so a test that runs twice reads only the latest
    // contents.
    Archivo("ENTRADA.SEC", contenido);
    return BaseComercial::Corre(
        "importa", clase + " --archivo " + prueba::Citado(Datos() / "ENTRADA.SEC") + opciones);
  }
  // A report without "mensajes" makes the conversion to a vector throw, which fails the test.
  std::vector<std::string> Mensajes() { return informeJson["mensajes"]; }
  nlohmann::json Convertidor(size_t i = 0) { return informeJson["convertidores"][i]; }
};

// The record with code 12 fills the three motive tables, code 3 brings its 30 days from field 57,
// and codes 2 and 4 fill the IVA conditions and the banks.
TEST_F(Importa, TablasConCodigo12EnTresTablasYExtraDesdeLa57) {
  auto tabla = [](const char* codigo, const char* entrada, const char* desc, const char* extra) {
    return Linea("066,", {{1, codigo}, {3, entrada}, {7, desc}, {57, extra}}, 66);
  };
  ASSERT_EQ(
      Corre("tablas", tabla("12", "3", "Mostrador", "") + tabla(" 3", "1", "Contado", "30") +
                          tabla(" 2", "1", "Resp. Inscripto", "") + tabla(" 4", "7", "Banco", "")),
      0)
      << salida;
  // The run's printed output starts with "Base: "; rfind at position 0 checks only the start.
  EXPECT_EQ(salida.rfind("Base: ", 0), 0u) << salida;
  for (const char* t : {"V_TA_MotivoCpra", "V_TA_MotivoVta", "V_TA_MotivoStock"}) {
    // substr(5) drops "V_TA_", so "V_TA_MotivoCpra" is queried through column IDMotivoCpra.
    EXPECT_EQ(Filas(fmt::format("select ID{}, Descripcion from {}", std::string(t).substr(5), t)),
              (Filas_{{"   3", "Mostrador"}}))
        << t;
  }
  EXPECT_EQ(Uno("select CantidadDias from V_TA_CPRA_VTA"), "30");
  // The bank's code comes from field 3 ("7"), stored right-aligned in four characters.
  EXPECT_EQ(Uno("select IDBANCO from V_TA_Bancos"), "   7");
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Proceso Finalizado"});
  // An empty TA_CONDIVA is filled by the IVA conditions, as in the wizard.
  EXPECT_EQ(Uno("select Descripcion from TA_CONDIVA"), "Resp. Inscripto");
  EXPECT_EQ(Convertidor()["omitidos"], 0);
  // No ENTRADA.SEC.ERR beside the input after a run with nothing rejected.
  EXPECT_FALSE(fs::exists(Datos() / "ENTRADA.SEC.ERR"));
}

// A masters record after its four dropped characters.
std::string Maestro(const char* tipo, const char* codigo, const char* baja = " ") {
  // Field 194 holds the deactivation mark and field 195 the record type; the 250 'o' observations
  // fill the record to its 710 bytes.
  return Linea("0710",
               {{1, codigo},
                {7, "  Razon  "},
                {101, " 1"},
                {158, "A  "},
                {194, baja},
                {195, tipo},
                {224, "12"},
                {354, " 7"},
                {359, std::string(250, 'o')}},
               710);
}

// The four records give one supplier, "100123" shortened to "1123" under title 21101 (211011123),
// and one client, "15" under 11201 (112010015); the TR record and the deactivated client are
// written nowhere.
TEST_F(Importa, MaestrosProveedoresLuegoClientesSinBajasConCodigoDeSeis) {
  Ejecuta("insert into TA_ESTADOS (codigo, Descripcion) values ('   1', 'Buenos Aires')");
  ASSERT_EQ(Corre("maestros", Maestro("CL", "15") + Maestro("CL", "16", "1") +
                                  Maestro("PR", "100123") + Maestro("TR", "1")),
            0)
      << salida;
  // Ordered by rowid: the supplier row comes first, so suppliers are written before clients
  // although they appear later in the file.
  EXPECT_EQ(Filas("select Codigo, descripcion, TipoVista, Dada_de_baja from MA_CUENTAS "
                  "order by rowid"),
            (Filas_{{"211011123", "Razon", "PR", "0"}, {"112010015", "Razon", "CL", "0"}}));
  // Ordered by Codigo, the client 112010015 comes first with no purchase motive, and the supplier
  // 211011123 second with "   7" from field 354.
  EXPECT_EQ(Filas("select Provincia, idcond_cpra_Vta, IdVendedor, Clase, IdMotivoCpra, pais, "
                  "length(Observaciones) from MA_CUENTASADIC order by Codigo"),
            (Filas_{{"   1", "   1", "  12", "A", "<NULL>", "<NULL>", "250"},
                    {"   1", "   1", "  12", "A", "   7", "<NULL>", "250"}}));
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Proceso Finalizado"});
  EXPECT_FALSE(fs::exists(Datos() / "NEWCOD.TXT"));
  // The second converter is the clients' pass; its three omissions are client 16, which is
  // deactivated, the PR record and the TR record.
  EXPECT_EQ(Convertidor(1)["omitidos"], 3);  // clients pass: a deactivated client and two others
}

// The masters' error box, in process: Ignore goes on with the next record, Abort ends the run
// before the clients' pass, and the closing message is still shown.
class VentanaImporta : public prueba::BaseComercial {};

// The trigger rejects each MA_CUENTASADIC insert whose Contacto is 'X', so suppliers 1 and 3 fail
// and only supplier 2 is written, as 211010002.
TEST_F(VentanaImporta, MaestrosErrorConCajaAbortarReintentarIgnorar) {
  // Straight on the file: a trigger body is not something the system's statements carry.
  sqlite3* otra = nullptr;
  // A second connection on the same file while `db` stays open; it is closed before the converter
  // runs.
  ASSERT_EQ(sqlite3_open((dir / "orba.db").string().c_str(), &otra), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(otra,
                         "create trigger falla before insert on MA_CUENTASADIC when NEW.Contacto "
                         "= 'X' begin select raise(abort, 'sin lugar'); end",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(otra);
  auto maestro = [](const char* tipo, const char* codigo, const char* contacto) {
    return Linea("0710", {{1, codigo}, {7, "Razon"}, {30, "Calle 1"}, {195, tipo}, {198, contacto}},
                 710);
  };
  Archivo("MAES.SEC", maestro("PR", "1", "X") + maestro("PR", "2", "Y") + maestro("PR", "3", "X") +
                          maestro("CL", "4", "Y"));
  // Button answers are used in order: the first error box gets Ignore and the second Abort, so
  // client 4 is never reached.
  operador.respuestasBotones = {kIgnorar, kAbortar};
  ControlesImporta c;
  c.TxtMaestros = (Datos() / "MAES.SEC").string();
  CmdMaestros_Click(ctx, c);
  EXPECT_EQ(Filas("select Codigo from MA_CUENTASADIC"), (Filas_{{"211010002"}}));
  // Three operator calls: the first is the error box checked below, and the closing message is
  // still shown after Abort.
  ASSERT_EQ(operador.llamadas.size(), 3u);
  EXPECT_EQ(operador.llamadas[0].titulo, " Atencion!");
  EXPECT_EQ(operador.llamadas[0].texto.rfind("Error en asignacion de Datos, Registro Calle 1", 0),
            0u)
      << operador.llamadas[0].texto;
  EXPECT_NE(operador.llamadas[0].texto.find("\n\n  Error: sin lugar / "), std::string::npos);
  EXPECT_EQ(operador.Mensajes(), std::vector<std::string>{"Proceso Finalizado"});
  ASSERT_EQ(informe.Convertidores().size(), 1u);         // no clients' pass after Abort
  EXPECT_EQ(informe.Convertidores()[0].rechazados, 1u);  // the ignored one
  EXPECT_TRUE(informe.Convertidores()[0].abandonado);
}

// The supplier field decides CUENTAPROVEEDOR: "37" gives 211010037, "ABC" gives 211010000 and a
// blank field gives NULL; a blank unit gives NULL while "KG" is kept right-aligned.
TEST_F(Importa, ArticulosPreciosDosAntesYUnidadEnBlancoNula) {
  auto articulo = [](const char* codigo, const char* unidad, const char* proveedor) {
    return Linea("517,",
                 {{5, codigo},
                  {25, "Tornillo"},
                  {120, unidad},
                  {142, proveedor},
                  {168, "  10.50"},
                  {180, "  11"},
                  {216, "   1"}},
                 240);
  };
  ASSERT_EQ(Corre("articulos",
                  articulo("A1", "", "37") + articulo("A2", "KG", "ABC") + articulo("A3", "", "")),
            0)
      << salida;
  EXPECT_EQ(Filas("select trim(IdArticulo), IdUnidad, CUENTAPROVEEDOR, Precio1, Precio2, "
                  "Impuestos from v_ma_articulos order by 1"),
            (Filas_{{"A1", "<NULL>", "211010037", "10.5", "11", "1"},
                    {"A2", "  KG", "211010000", "10.5", "11", "1"},
                    {"A3", "<NULL>", "<NULL>", "10.5", "11", "1"}}));
  // Importing articles writes no price list.
  EXPECT_EQ(Uno("select count(*) from v_ma_precios"), "0");
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Proceso Finalizado!!!"});
}

// Of five lines, only lists B and C are written; the three omissions are list "01", the blank line
// and list A; Precio5 repeats Precio1 and "SI"/"NO" give ConIva 1/0.
TEST_F(Importa, PreciosListasAceptadasConCincoPreciosIguales) {
  auto precio = [](const char* lista, const char* art, const char* valor, const char* iva) {
    return Linea("046", {{1, lista}, {4, art}, {23, valor}, {45, iva}}, 46);
  };
  ASSERT_EQ(
      Corre("precios", precio("01", "A1", "5", "SI") + precio("B", "A1", "  12.25", "SI") +
                           precio("C", "A2", "3", "NO") + "   \r\n" + precio("A", "A3", "1", "")),
      0)
      << salida;
  EXPECT_EQ(Filas("select IdLista, TipoLista, Nombre, trim(IdArticulo), Precio1, Precio5, ConIva "
                  "from v_ma_precios order by 1"),
            (Filas_{{"   B", "V", "B", "A1", "12.25", "12.25", "1"},
                    {"   C", "V", "C", "A2", "3", "3", "0"}}));
  EXPECT_EQ(Convertidor()["omitidos"], 3);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Proceso Finalizado!!!"});
}

// The existing CB entry matches the record's voucher fields (branch "3" becomes 0003, number "77"
// becomes 00000077, letter C), so the collection is applied to account 112010015 for 120.
TEST_F(Importa, CobranzasYPagosDesdeLaOrden) {
  Ejecuta(
      "insert into MV_ASIENTOS (Cuenta, TC, Sucursal, Numero, Letra, [Debe-Haber]) values "
      "('112010015', 'CB', '0003', '00000077', 'C', 'H')");
  std::string cobranza = Linea(
      "0400,", {{27, "PV"}, {29, "3"}, {33, "77"}, {41, "C"}, {201, "FP"}, {358, "  120"}}, 400);
  ASSERT_EQ(Corre("imp-cobranzas", cobranza), 0) << salida;
  EXPECT_EQ(Filas("select cuenta, tc, tco_origen, importe from mv_aplicacion"),
            (Filas_{{"112010015", "CB", "FPR", "120"}}));
  // The same file run as payments adds no application; the count stays at the one row of the
  // collections run.
  EXPECT_EQ(Corre("imp-pagos", cobranza), 0) << salida;  // not a payment: nothing applied
  EXPECT_EQ(Uno("select count(*) from mv_aplicacion"), "1");
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Proceso Finalizado!!!"});
}

TEST_F(Importa, ArchivoInexistenteTerminaConSuMensajeYEstadoNoCero) {
  // No --archivo is given, so the command looks for its default file, which does not exist; the
  // exit status is nonzero and the report marks falta_archivo.
  EXPECT_NE(BaseComercial::Corre("importa", "tablas"), 0) << salida;  // g:\AR_TABLA.SEC
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Proceso Finalizado"});
  EXPECT_EQ(Convertidor()["falta_archivo"], true);
}

// A code of six characters loses its second and third ("100123" becomes "1123"); " 200045" gives
// "2045", so the leading blank does not count; codes shorter than six are left as they are.
TEST(CodigoReducido, SeisCaracteresPierdenElSegundoYElTercero) {
  const std::pair<const char*, const char*> casos[] = {{"100123", "1123"},
                                                       {" 200045", "2045"},
                                                       {"ABCDEF", "ADEF"},
                                                       {"12345", "12345"},
                                                       {"15", "15"}};
  for (const auto& [codigo, esperado] : casos)
    EXPECT_EQ(CodigoReducido(codigo), esperado) << codigo;
}

}  // namespace
}  // namespace orba::comercial
