// Connection strings: the system's forms mapped to ODBC, values that cannot add items, and
// passwords hidden from anything shown.
#include "db/odbc/CadenaOdbc.h"

#include <gtest/gtest.h>

#include "soporte/DirectorioTemporal.h"

namespace orba::odbc {
namespace {

using prueba::VariableEntorno;

TEST(CadenaOdbcTest, ValoresConCaracteresEspecialesVanEntreLlaves) {
  const std::pair<const char*, const char*> casos[] = {
      {"sa", "sa"},
      {"", ""},
      {"a;b", "{a;b}"},
      {"x}y", "{x}}y}"},
      {"{z", "{{z}"},
      {" lados ", "{ lados }"},
      {"con blanco", "con blanco"},
  };
  for (const auto& [valor, esperado] : casos) {
    EXPECT_EQ(ValorItem(valor), esperado) << valor;
    // read back, the value is the same and nothing else appears
    auto items = Items("PWD=" + ValorItem(valor) + ";UID=u;");
    ASSERT_EQ(items.size(), 2u) << valor;
    EXPECT_EQ(items[0].second, valor);
    EXPECT_EQ(items[1].first, "UID");
  }
}

TEST(CadenaOdbcTest, UnValorNoPuedeAgregarNiCambiarOtroItem) {
  VariableEntorno driver("ORBAMIG_ODBC_SQLSERVER", std::nullopt);
  DatosServidor d{"srv;DATABASE=otra", "EMPRESA", "sa}", "x;DRIVER={Malo};UID=admin", ""};
  std::string c = CadenaSqlServer(d);
  EXPECT_EQ(Item(c, "DRIVER"), "FreeTDS");
  EXPECT_EQ(Item(c, "SERVER"), "srv;DATABASE=otra");
  EXPECT_EQ(Item(c, "DATABASE"), "EMPRESA");
  EXPECT_EQ(Item(c, "UID"), "sa}");
  EXPECT_EQ(Item(c, "PWD"), "x;DRIVER={Malo};UID=admin");
  EXPECT_EQ(Items(c).size(), 5u);
}

TEST(CadenaOdbcTest, FormasDelSistemaATextoOdbc) {
  VariableEntorno sqlserver("ORBAMIG_ODBC_SQLSERVER", std::nullopt);
  VariableEntorno oracle("ORBAMIG_ODBC_ORACLE", "Oracle 19 ODBC driver");
  const std::pair<const char*, const char*> casos[] = {
      {"PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=sa;Pwd=clave;",
       "DRIVER={FreeTDS};SERVER=SRV01;DATABASE=EMPRESA;UID=sa;PWD=clave;"},
      // FreeTDS takes the port apart
      {"PROVIDER=SQLOLEDB;Server=SRV01,1433;Database =E;UId=sa;Pwd=;",
       "DRIVER={FreeTDS};SERVER=SRV01;PORT=1433;DATABASE=E;UID=sa;PWD=;"},
      // the extra items follow the built ones
      {"PROVIDER=SQLOLEDB;Server=S;Database =E;UId=u;Pwd=p;TDS_Version=7.4;",
       "DRIVER={FreeTDS};SERVER=S;DATABASE=E;UID=u;PWD=p;TDS_Version=7.4;"},
      {"Provider=OraOLEDB.Oracle.1;Data Source=XE;User Id=ventas;Password=p;",
       "DRIVER={Oracle 19 ODBC driver};DBQ=XE;UID=ventas;PWD=p;"},
      // a complete ODBC string is taken as it is
      {"DRIVER={ODBC Driver 18 for SQL Server};SERVER=x;UID=u;PWD=p;Encrypt=no;",
       "DRIVER={ODBC Driver 18 for SQL Server};SERVER=x;UID=u;PWD=p;Encrypt=no;"},
      {"DSN=Empresa;UID=u;", "DSN=Empresa;UID=u;"},
  };
  for (const auto& [sistema, odbc] : casos) EXPECT_EQ(TraduceCadena(sistema), odbc) << sistema;
  EXPECT_FALSE(TraduceCadena("Provider=SQLite;Data Source=a.db;"));
  // an ADO string is never taken for a complete ODBC one, whatever its values hold
  EXPECT_EQ(TraduceCadena("PROVIDER=SQLOLEDB;Server=S;Database =E;UId=u;Pwd={x;DRIVER=y};"),
            "DRIVER={FreeTDS};SERVER=S;DATABASE=E;UID=u;PWD={x;DRIVER=y};");
}

TEST(CadenaOdbcTest, BaseDeArchivo) {
  VariableEntorno driver("ORBAMIG_ODBC_ACCESS", std::nullopt);
  std::string c = CadenaLocal("Microsoft.Jet.OLEDB.4.0", "C:\\datos\\a.mdb", "User ID", "admin",
                              "Password", "", "");
  EXPECT_EQ(c,
            "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =C:\\datos\\a.mdb;User ID=admin;"
            "Password=;");
  EXPECT_EQ(TraduceCadena(c),
            "DRIVER={Microsoft Access Driver (*.mdb)};DBQ=C:\\datos\\a.mdb;UID=admin;");
  // the file's own password, asked for later, is added as an item of its own
  c = AgregaClaveArchivo(c, "x;y");
  EXPECT_EQ(Item(c, "Jet OLEDB:Database Password"), "x;y");
  EXPECT_EQ(TraduceCadena(c),
            "DRIVER={Microsoft Access Driver (*.mdb)};DBQ=C:\\datos\\a.mdb;"
            "UID=admin;PWD={x;y};");
  // a file name cannot bring items of its own
  EXPECT_EQ(Item(CadenaLocal("P", "a.mdb;Provider=otro", "UId", "u", "Pwd", "p", ""), "Provider"),
            "P");
}

TEST(CadenaOdbcTest, DatosQueNombraUnaCadenaCompleta) {
  struct Caso {
    const char* cadena;
    DatosServidor esperado;
  };
  const Caso casos[] = {
      {"DRIVER={FreeTDS};SERVER=srv;PORT=1433;DATABASE=EMPRESA;UID=sa;PWD=p{w}d=1;",
       {"srv", "EMPRESA", "sa", "p{w}d=1", ""}},
      {"driver={ODBC Driver 18 for SQL Server};Server=srv\\I;Database=E;User Id=ana;",
       {"srv\\I", "E", "ana", "", ""}},
      // a file database: its path is the database
      {"DRIVER=SQLite3;Database=empresa.db", {"", "empresa.db", "", "", ""}},
      {"Provider=SQLite;Data Source=/b/o.db", {"", "/b/o.db", "", "", ""}},
      {"DSN=empresa;Password=x;", {"", "", "", "x", ""}},
  };
  for (const Caso& c : casos) {
    DatosServidor d = DatosDeCadena(c.cadena);
    EXPECT_EQ(d.servidor, c.esperado.servidor) << c.cadena;
    EXPECT_EQ(d.base, c.esperado.base) << c.cadena;
    EXPECT_EQ(d.usuario, c.esperado.usuario) << c.cadena;
    EXPECT_EQ(d.password, c.esperado.password) << c.cadena;
  }
}

// The access dialog's values go into the operator's own string: its driver and other items stay.
TEST(CadenaOdbcTest, ConLosDatosDelDialogo) {
  DatosServidor d{"srv2", "E2", "sa", "cla;ve", ""};
  EXPECT_EQ(ConDatos("DRIVER={ODBC Driver 18 for SQL Server};Server=srv;Database=E;UID=sa;"
                     "Encrypt=no;",
                     d),
            "DRIVER={ODBC Driver 18 for SQL Server};Server=srv2;Database=E2;UID=sa;Encrypt=no;"
            "PWD={cla;ve};");
  EXPECT_EQ(ConDatos("DRIVER=SQLite3;Database=a.db;", {"", "b.db", "", "", ""}),
            "DRIVER={SQLite3};Database=b.db;");
}

TEST(CadenaOdbcTest, LaCadenaParaMostrarNoLlevaLaClave) {
  const std::pair<const char*, const char*> casos[] = {
      {"DRIVER={FreeTDS};SERVER=S;UID=sa;PWD={a;b};", "DRIVER=FreeTDS;SERVER=S;UID=sa;PWD=****;"},
      {"Provider=OraOLEDB.Oracle.1;Data Source=XE;User Id=v;Password=secreta;",
       "Provider=OraOLEDB.Oracle.1;Data Source=XE;User Id=v;Password=****;"},
      {"PROVIDER=SQLOLEDB;Server=S;Database =E;UId=u;Pwd=secreta;Jet OLEDB:Database Password=x;",
       "PROVIDER=SQLOLEDB;Server=S;Database=E;UId=u;Pwd=****;Jet OLEDB:Database Password=****;"},
  };
  for (const auto& [cadena, oculta] : casos) EXPECT_EQ(OcultaClave(cadena), oculta) << cadena;
}

}  // namespace
}  // namespace orba::odbc
