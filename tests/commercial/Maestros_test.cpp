// Clients, suppliers, sellers and contacts from AR_maes.sec.
#include "commercial/Maestros.h"

#include "BaseComercial.h"
#include "commercial/NuevosCodigos.h"
#include "platform/PaginaCodigos.h"

// The cases name only the fields they change (designated initializers); the others keep
// their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orba::comercial {
namespace {

using prueba::Cuerpo;
using prueba::Linea;
using Filas_ = std::vector<std::vector<std::string>>;

// Maestro: The fields a case may set; the defaults match the province and IVA codes the fixture
// inserts, and the record is not deactivated.
struct Maestro {
  std::string tipo = "CL";
  std::string codigo;
  std::string nombre = "Nombre";
  std::string provincia = " 1";
  std::string iva = " 1";
  std::string principal;
  std::string observaciones;
  std::string baja = "0";
  std::string motivo;
  std::string vendedor;
};

// Registro: Each pair puts a text at a 1-based field position of a 713-byte masters record; the
// fields given as constants are the same in every case.
std::string Registro(const Maestro& m) {
  return Linea(
      Cuerpo({{1, m.codigo},          {7, m.nombre},      {47, "Calle 123"},  {77, "Rosario"},
              {97, "2000"},           {101, m.provincia}, {103, "4444-5555"}, {133, "20123456789"},
              {148, m.iva},           {152, "80"},        {158, "  2"},       {174, "  1500.50"},
              {194, m.baja},          {195, m.tipo},      {198, "Juan"},      {228, m.vendedor},
              {272, m.principal},     {332, "   2.5"},    {340, "   1.25"},   {354, m.motivo},
              {359, m.observaciones}, {706, "Fiscal 1"}},
             713));
}

class Maestros : public prueba::BaseComercial {
 protected:
  void SetUp() override {
    BaseComercial::SetUp();
    // Creates TA_CONDIVA when the database lacks it, so the inserts below can run.
    Ejecuta("CREATE TABLE IF NOT EXISTS TA_CONDIVA (codigo TEXT COLLATE NOCASE, Descripcion TEXT)");
    // Codes are stored as "   1", so the record's " 1" province and IVA find these rows.
    Ejecuta("insert into TA_Estados (codigo, Descripcion) values ('   1', 'Santa Fe')");
    Ejecuta("insert into TA_CONDIVA (codigo, Descripcion) values ('   1', 'Inscripto')");
  }
  // Rewrites AR_maes.sec and runs the masters import in process with the current `opciones`; a
  // test may call it twice on the same database.
  void Importa(std::vector<Maestro> registros) {
    std::string texto;
    for (const auto& m : registros) texto += Registro(m);
    Archivo("AR_maes.sec", texto);
    ImportaMaestros(ctx, Datos(), opciones);
  }
  std::vector<std::string> NuevosCodigos() {
    return prueba::LeeLineas(Datos() / kArchivoNuevosCodigos);
  }
  OpcionesMaestros opciones;
};

TEST_F(Maestros, CodigoDeCuentaDeClientes) {
  opciones.clientes = true;
  Ejecuta("insert into MA_CUENTAS (Codigo) values ('11201'), ('112010001'), ('112010002')");
  // Client codes: "15" keeps its number (112010015), and the scans over the chart give ABC 4,
  // "123456" 6, "0" 8 and "7" 10; the record with a principal gets CuentaPrincipal 112010007.
  Importa({{.codigo = "ABC"},
           {.codigo = "123456"},
           {.codigo = "0"},
           {.codigo = "7", .principal = "X1"},
           {.codigo = "15"}});
  // ABC: title, 1 and 2 give 4 (3 is skipped); each later scan steps past the codes written.
  EXPECT_EQ(Filas("select Codigo, CuentaPrincipal from MA_CUENTAS where TipoVista = 'CL' "
                  "order by Codigo"),
            (Filas_{{"112010004", ""},
                    {"112010006", ""},
                    {"112010008", ""},
                    {"112010010", "112010007"},
                    {"112010015", ""}}));
  // Translation lines follow the record order: the fifth line belongs to "15" and the fourth to
  // "7".
  EXPECT_EQ(NuevosCodigos()[4], LineaNuevoCodigo("CL", "15", "112010015"));
  EXPECT_EQ(NuevosCodigos()[3], LineaNuevoCodigo("CL", "7", "112010010"));
}

TEST_F(Maestros, PlanVacioDaLaPrimeraSubcuenta) {
  opciones.clientes = true;
  // Over an empty chart the scan gives next 0 and answers 0 + 1, so the code is 112010001.
  Importa({{.codigo = "X"}});
  EXPECT_EQ(Uno("select Codigo from MA_CUENTAS"), "112010001");
}

TEST_F(Maestros, CuentaYDatosComercialesDeUnCliente) {
  opciones.clientes = true;
  std::string obs(250, 'o');
  // Bytes of the legacy code page; \xA4 in the name is CP850 ñ, checked below as "Peña".
  obs.replace(0, 5, "Obs \x82");  // CP850 é
  Importa({{.codigo = "15",
            .nombre = "Pe\xA4"
                      "a Hnos",
            .observaciones = obs,
            .baja = "1",
            .vendedor = "3"}});
  // A client is written to the sales IVA book only, and the deactivation mark "1" is kept in
  // Dada_de_baja.
  EXPECT_EQ(Filas("select Codigo, dv, Descripcion, Titulo, Libro_iva_compras, Libro_iva_ventas, "
                  "TipoVista, Dada_de_baja from MA_CUENTAS"),
            (Filas_{{"112010015", "0", "Peña Hnos", "0", "0", "1", "CL", "1"}}));
  auto f = Filas(
      "select Contacto, CALLE, Localidad, CPOSTAL, Provincia, Telefono, NUMERO_DOCUMENTO, Iva, "
      "Documento_Tipo, Limite_Credito, idcond_cpra_Vta, IdVendedor, Clase, pais, "
      "RETIBR_IdRetencion, IdMotivoCpra, IdMotivoVta, Calle_Fis, length(Observaciones), "
      "substr(Observaciones, 1, 5) from MA_CUENTASADIC where Codigo = '112010015'");
  EXPECT_EQ(
      f, (Filas_{{"Juan",   "Calle 123", "Rosario", "2000",     "   1", "4444-5555", "20123456789",
                  "   1",   "  80",      "1500.5",  "   1",     "   3", "1",         "   1",
                  "<NULL>", "   1",      "   1",    "Fiscal 1", "200",  "Obs é"}}));
}

TEST_F(Maestros, CodigosQueNoExistenQuedanNulos) {
  opciones.proveedores = true;
  // Province "99" and IVA " 9" are not in the code tables, and blanks find nothing either, so all
  // four end NULL; a blank motive gives "   1" and "  4 " gives "   4".
  Importa({{.tipo = "PR", .codigo = "1", .provincia = "99", .iva = " 9"},
           {.tipo = "PR", .codigo = "2", .provincia = "  ", .iva = "  ", .motivo = "  4 "}});
  EXPECT_EQ(Filas("select Codigo, Libro_iva_compras, Libro_iva_ventas, TipoVista from MA_CUENTAS "
                  "order by Codigo"),
            (Filas_{{"211010001", "1", "0", "PR"}, {"211010002", "1", "0", "PR"}}));
  EXPECT_EQ(
      Filas("select Provincia, Iva, IdVendedor, IdMotivoCpra from MA_CUENTASADIC "
            "order by Codigo"),
      (Filas_{{"<NULL>", "<NULL>", "<NULL>", "   1"}, {"<NULL>", "<NULL>", "<NULL>", "   4"}}));
}

TEST_F(Maestros, ProveedoresAntesQueClientes) {
  opciones.clientes = opciones.proveedores = true;
  // With both kinds under 11201, the supplier takes 112010005 from its number; the client's scan
  // then passes 5 (next 6) and answers 112010007.
  opciones.tituloProveedor = "11201";  // both kinds under one title: the order shows
  Importa({{.tipo = "CL", .codigo = "C-1"},
           {.tipo = "PR", .codigo = "5"},
           {.tipo = "TR", .codigo = "9"}});
  EXPECT_EQ(Filas("select Codigo, TipoVista from MA_CUENTAS order by Codigo"),
            (Filas_{{"112010005", "PR"}, {"112010007", "CL"}}));
  ASSERT_EQ(informe.Convertidores().size(), 2u);
  const auto& pr = informe.Convertidores()[0];
  const auto& cl = informe.Convertidores()[1];
  EXPECT_NE(pr.nombre.find("PR"), std::string::npos);
  EXPECT_NE(cl.nombre.find("CL"), std::string::npos);
  for (const auto& r : {pr, cl}) {
    // Each pass reads all three records, writes its own and omits the other two, TR included.
    EXPECT_EQ(r.leidos, 3u);
    EXPECT_EQ(r.escritos, 1u);
    EXPECT_EQ(r.omitidos, 2u);
  }
  EXPECT_EQ(NuevosCodigos(),
            (std::vector<std::string>{LineaNuevoCodigo("PR", "5", "112010005"),
                                      LineaNuevoCodigo("CL", "C-1", "112010007")}));
}

TEST_F(Maestros, VendedoresYContactos) {
  opciones.vendedores = opciones.contactos = true;
  std::string obs(250, 'x');
  Importa({{.tipo = "VE", .codigo = "12", .nombre = "Ana"},
           {.tipo = "PE", .codigo = "", .nombre = "Luis", .observaciones = obs}});
  // The second import changes the seller's name and replaces the contact, with no new row; the
  // translation file is written anew with the seller's line only.
  Importa({{.tipo = "VE", .codigo = "12", .nombre = "Ana Maria"},
           {.tipo = "PE", .codigo = "", .nombre = "Luis", .observaciones = "corta"}});
  EXPECT_EQ(
      Filas("select IdVendedor, Nombre, Domicilio, IdProvincia, CodigoPostal, "
            "IdTipoDocumento, IdCondIva, Porc_Venta, Porc_Cobranza from V_TA_VENDEDORES"),
      (Filas_{{"  12", "Ana Maria", "Calle 123", "   1", "2000", "  80", "   1", "2.5", "1.25"}}));
  EXPECT_EQ(Filas("select Nombre_y_Apellido, Provincia, C_Postal, Observaciones from MA_CONTACTOS"),
            (Filas_{{"Luis", "   1", "2000", "corta"}}));
  // A contact without legacy code writes no translation line; a seller keeps its code.
  EXPECT_EQ(NuevosCodigos(), std::vector<std::string>{LineaNuevoCodigo("VE", "12", "12")});
}

TEST_F(Maestros, ObservacionesEnterasEnContactos) {
  opciones.contactos = true;
  Importa(
      {{.tipo = "PE", .codigo = "1", .nombre = "Luis", .observaciones = std::string(250, 'x')}});
  // Contacts keep all 250 characters of the observations, unlike MA_CUENTASADIC.
  EXPECT_EQ(Uno("select length(Observaciones) from MA_CONTACTOS"), "250");
}

TEST_F(Maestros, FallaSeListaYLaCorridaSigue) {
  opciones.clientes = true;
  // Without MA_CUENTASADIC, each client's account is still written but the record is rejected.
  Ejecuta("drop table MA_CUENTASADIC");
  Importa({{.codigo = "1"}, {.codigo = "2"}});
  EXPECT_EQ(Filas("select Codigo from MA_CUENTAS order by Codigo"),
            (Filas_{{"112010001"}, {"112010002"}}));
  auto err = prueba::LeeLineas(Datos() / "MAESTROS.ERR");
  ASSERT_EQ(err.size(), 3u);
  EXPECT_EQ(err[0], "Errores Ignorados");
  // An error line holds the type, the legacy code and the account, separated by tabs, then a
  // non-empty error text.
  EXPECT_EQ(err[1].rfind("CL\t1\t112010001\t", 0), 0u) << err[1];
  EXPECT_GT(err[1].size(), std::string("CL\t1\t112010001\t").size());
  const auto& r = informe.Convertidores().back();
  EXPECT_EQ(r.rechazados, 2u);
  EXPECT_TRUE(operador.llamadas.empty());  // no dialog: the masters handler goes on by itself
}

// Past "9999" the scan keeps answering a code the chart already holds (here 1120110010, which
// sorts after 112011001 where the scan stops): such a client is rejected and listed, and the
// account already there is left as it was.
TEST_F(Maestros, TituloSinCodigosLibresRechazaSinPisarOtraCuenta) {
  opciones.clientes = true;
  // Fills 112010001 to 112019999 and then 1120110000 to 1120110010, so no four-digit subaccount of
  // 11201 is free.
  Ejecuta(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10010) "
      "INSERT INTO MA_CUENTAS (Codigo, descripcion) SELECT '11201' || "
      "CASE WHEN i < 10000 THEN substr('000' || i, -4) ELSE i END, 'previa' FROM n");
  Importa({{.codigo = "ABC", .nombre = "Nueva"}, {.codigo = "15", .nombre = "Quince"}});
  EXPECT_EQ(Uno("select descripcion from MA_CUENTAS where Codigo = '1120110010'"), "previa");
  // The numeric code 15 writes over the existing 112010015 ("previa" becomes "Quince").
  EXPECT_EQ(Uno("select descripcion from MA_CUENTAS where Codigo = '112010015'"), "Quince");
  EXPECT_EQ(Uno("select count(*) from MA_CUENTAS where descripcion = 'Nueva'"), "0");
  EXPECT_EQ(NuevosCodigos(), (std::vector<std::string>{LineaNuevoCodigo("CL", "15", "112010015")}));
  auto err = prueba::LeeLineas(Datos() / "MAESTROS.ERR");
  ASSERT_EQ(err.size(), 2u);
  // The error text is stored in the legacy code page.
  EXPECT_EQ(err[1], plataforma::HaciaLegado("CL\tABC\t1120110010\tno queda un código de cuenta "
                                            "libre bajo el título 11201"));  // legacy page
  EXPECT_EQ(informe.Convertidores().back().rechazados, 1u);
}

// An account given in this run to one legacy code is never overwritten by another: a numeric
// code meeting the account a scan gave earlier is rejected like a title without free codes.
TEST_F(Maestros, CuentaDadaEnLaCorridaNoSePisaConOtroCodigo) {
  opciones.clientes = true;
  // AB1's scan takes 112010001, so both records "1" meet it; "7';" takes 112010007, which "7" then
  // meets; the three clashes are rejected and the quote is stored as plain data.
  Importa({{.codigo = "AB1", .nombre = "Escaneado"},
           {.codigo = "1", .nombre = "Numerico"},
           {.codigo = "7';", .nombre = "Siete raro"},
           {.codigo = "7", .nombre = "Siete"},
           {.codigo = "1", .nombre = "Numerico"}});
  EXPECT_EQ(Filas("select Codigo, descripcion from MA_CUENTAS order by Codigo"),
            (Filas_{{"112010001", "Escaneado"}, {"112010007", "Siete raro"}}));
  EXPECT_EQ(NuevosCodigos(),
            (std::vector<std::string>{LineaNuevoCodigo("CL", "AB1", "112010001"),
                                      LineaNuevoCodigo("CL", "7';", "112010007")}));
  auto err = prueba::LeeLineas(Datos() / "MAESTROS.ERR");
  // The header line plus one line for each of the three rejected records.
  ASSERT_EQ(err.size(), 4u);
  EXPECT_EQ(err[1], plataforma::HaciaLegado("CL\t1\t112010001\tel código de cuenta 112010001 "
                                            "ya se dio en esta corrida a CL AB1"));
  EXPECT_EQ(informe.Convertidores().back().rechazados, 3u);
}

// A second masters run keeps the accounts NEWCOD.TXT gave (read before it is written anew):
// the same chart and the same translation file, no duplicated accounts.
TEST_F(Maestros, SegundaCorridaConservaLasCuentasDadas) {
  opciones.clientes = opciones.proveedores = true;
  const std::vector<Maestro> registros = {{.tipo = "PR", .codigo = "P-1"},
                                          {.codigo = "ABC"},
                                          {.codigo = "12345"},
                                          {.codigo = "15", .principal = "X"},
                                          {.tipo = "PR", .codigo = "9"}};
  // The first run writes the five accounts and NEWCOD.TXT; the second must reproduce both from
  // that file.
  Importa(registros);
  auto plan = Filas("select Codigo, TipoVista, CuentaPrincipal from MA_CUENTAS order by Codigo");
  auto nuevos = NuevosCodigos();
  ASSERT_EQ(plan.size(), 5u);
  Importa(registros);
  EXPECT_EQ(Filas("select Codigo, TipoVista, CuentaPrincipal from MA_CUENTAS order by Codigo"),
            plan);
  EXPECT_EQ(NuevosCodigos(), nuevos);
  EXPECT_EQ(Uno("select count(*) from MA_CUENTASADIC"), "5");
  // Rejections are counted by the last converter only, here the clients' pass.
  EXPECT_EQ(informe.Convertidores().back().rechazados, 0u);
}

// Clients and suppliers against an empty TA_ESTADOS or TA_CONDIVA: every province or IVA
// condition ends NULL, and the report says why.
TEST_F(Maestros, TablasDeCodigosVaciasSeAvisan) {
  opciones.clientes = opciones.vendedores = true;
  // With TA_CONDIVA empty, every IVA condition is NULL; only the clients' pass warns about it, and
  // the sellers' pass has no warning.
  Ejecuta("delete from TA_CONDIVA");
  Importa({{.codigo = "1"}, {.tipo = "VE", .codigo = "2"}});
  EXPECT_EQ(Uno("select Iva from MA_CUENTASADIC"), "<NULL>");
  for (const auto& r : informe.Convertidores()) {
    bool cuenta = r.nombre == "ImportaMaestros (CL)";
    EXPECT_EQ(r.avisos.size(), cuenta ? 1u : 0u) << r.nombre;
    if (cuenta) {
      EXPECT_NE(r.avisos[0].find("TA_CONDIVA"), std::string::npos) << r.avisos[0];
    }
  }
}

}  // namespace
}  // namespace orba::comercial

namespace orba::comercial {
namespace {

// Every pass over one file whose records mix the four types (letter case too), a type no pass
// takes, a record the framing breaks and codes that meet across passes, suppliers and clients
// under one title: the rows, NEWCOD.TXT, MAESTROS.ERR and each pass's counts are those of the
// conversion reading the file once per pass.
TEST_F(Maestros, TodasLasPasadasSobreUnArchivo) {
  opciones.clientes = opciones.proveedores = opciones.vendedores = opciones.contactos = true;
  opciones.tituloProveedor = "11201";
  // An account already in the chart: the scans must pass 112010003 and leave its row as it was.
  Ejecuta("insert into MA_CUENTAS (Codigo) values ('112010003')");
  std::string texto;
  // The first scan for a supplier, "P-2", goes past 3 and 5 (next 6) and answers 112010007; the
  // clients' scans then give 9, 11 and 13, and "1" takes 112010001 from its number.
  const std::vector<Maestro> registros = {
      {.tipo = "CL", .codigo = "C-1", .nombre = "Cliente uno"},
      {.tipo = "PR", .codigo = "5", .nombre = "Proveedor cinco"},
      {.tipo = "VE", .codigo = "12", .nombre = "Vendedor"},
      {.tipo = "PE", .codigo = "", .nombre = "Luis"},
      {.tipo = "pr", .codigo = "P-2", .nombre = "Proveedor escaneado"},
      {.tipo = "TR", .codigo = "9", .nombre = "Transporte"},
      {.tipo = "CL", .codigo = "7", .nombre = "Con principal", .principal = "X"},
      {.tipo = "PE", .codigo = "3", .nombre = "Ana"},
      {.tipo = "cl", .codigo = "ABC", .nombre = "Cliente abc"},
      {.tipo = "ve", .codigo = "x1", .nombre = "Vendedor x"},
      {.tipo = "CL", .codigo = "1", .nombre = "Choca con P-2"}};
  for (size_t i = 0; i < registros.size(); ++i) {
    texto += Registro(registros[i]);
    // Placed after the sixth record, so every pass meets it in the middle of the file.
    if (i == 5) texto += "9,ABC\r\n";  // a length prefix its line disagrees with
  }
  Archivo("AR_maes.sec", texto);
  ImportaMaestros(ctx, Datos(), opciones);
  EXPECT_EQ(Filas("select Codigo, TipoVista, CuentaPrincipal, descripcion from MA_CUENTAS "
                  "order by Codigo"),
            (Filas_{{"112010001", "CL", "", "Choca con P-2"},
                    {"112010003", "<NULL>", "<NULL>", "<NULL>"},
                    {"112010005", "PR", "", "Proveedor cinco"},
                    {"112010007", "PR", "", "Proveedor escaneado"},
                    {"112010009", "CL", "", "Cliente uno"},
                    {"112010011", "CL", "112010007", "Con principal"},
                    {"112010013", "CL", "", "Cliente abc"}}));
  EXPECT_EQ(Filas("select Codigo from MA_CUENTASADIC order by Codigo"), (Filas_{{"112010001"},
                                                                                {"112010005"},
                                                                                {"112010007"},
                                                                                {"112010009"},
                                                                                {"112010011"},
                                                                                {"112010013"}}));
  EXPECT_EQ(Filas("select IdVendedor, Nombre from V_TA_VENDEDORES order by IdVendedor"),
            (Filas_{{"  12", "Vendedor"}, {"  x1", "Vendedor x"}}));
  EXPECT_EQ(Filas("select Nombre_y_Apellido from MA_CONTACTOS order by 1"),
            (Filas_{{"Ana"}, {"Luis"}}));
  // Lines follow the pass order (suppliers, sellers, contacts, clients), then the record order
  // within each pass; the contact without a code writes none.
  EXPECT_EQ(NuevosCodigos(), (std::vector<std::string>{
                                 LineaNuevoCodigo("PR", "5", "112010005"),
                                 LineaNuevoCodigo("PR", "P-2", "112010007"),
                                 LineaNuevoCodigo("VE", "12", "12"),
                                 LineaNuevoCodigo("VE", "x1", "x1"),
                                 LineaNuevoCodigo("PE", "3", "3"),
                                 LineaNuevoCodigo("CL", "C-1", "112010009"),
                                 LineaNuevoCodigo("CL", "7", "112010011"),
                                 LineaNuevoCodigo("CL", "ABC", "112010013"),
                                 LineaNuevoCodigo("CL", "1", "112010001"),
                             }));
  EXPECT_EQ(prueba::LeeLineas(Datos() / "MAESTROS.ERR"),
            std::vector<std::string>{"Errores Ignorados"});
  // Each pass reads the twelve records: its own written, the broken one rejected, the rest
  // skipped as another type.
  ASSERT_EQ(informe.Convertidores().size(), 4u);
  const struct {
    const char* nombre;
    uint64_t escritos;
  } pasadas[] = {{"ImportaMaestros (PR)", 2},
                 {"ImportaMaestros (VE)", 2},
                 {"ImportaMaestros (PE)", 2},
                 {"ImportaMaestros (CL)", 4}};
  for (size_t i = 0; i < 4; ++i) {
    const auto& r = informe.Convertidores()[i];
    EXPECT_EQ(r.nombre, pasadas[i].nombre);
    // Twelve records: the eleven masters and the broken one; the broken one is rejected once in
    // every pass, and each other type's records are omitted.
    EXPECT_EQ(r.leidos, 12u) << r.nombre;
    EXPECT_EQ(r.escritos, pasadas[i].escritos) << r.nombre;
    EXPECT_EQ(r.rechazados, 1u) << r.nombre;
    EXPECT_EQ(r.omitidos, 11u - pasadas[i].escritos) << r.nombre;
    EXPECT_EQ(r.motivosOmision.count("otro tipo de registro"), 1u) << r.nombre;
  }
}

}  // namespace
}  // namespace orba::comercial
