// The start-up parameter string, server names and the workstation key.
#include <gtest/gtest.h>

#include <string>

#include "startup/IniciaSistema.h"

namespace orba {
namespace {

struct CasoParametros {
  const char* texto;
  ParametrosInicio esperado;
};

void PrintTo(const CasoParametros& c, std::ostream* os) { *os << '"' << c.texto << '"'; }

class LeeParametrosTest : public ::testing::TestWithParam<CasoParametros> {};

TEST_P(LeeParametrosTest, CadaClaveTomaSuValor) {
  const auto& c = GetParam();
  ParametrosInicio p = LeeParametros(c.texto);
  EXPECT_EQ(p.parametroAdicional, c.esperado.parametroAdicional);
  EXPECT_EQ(p.menu, c.esperado.menu);
  EXPECT_EQ(p.servidor, c.esperado.servidor);
  EXPECT_EQ(p.dbName, c.esperado.dbName);
  EXPECT_EQ(p.usuario, c.esperado.usuario);
  EXPECT_EQ(p.password, c.esperado.password);
  EXPECT_EQ(p.usuarioLogeado, c.esperado.usuarioLogeado);
  EXPECT_EQ(p.caja, c.esperado.caja);
}

// Fields: parametroAdicional, menu, servidor, dbName, usuario, password, usuarioLogeado, caja.
INSTANTIATE_TEST_SUITE_P(
    Casos, LeeParametrosTest,
    ::testing::Values(
        CasoParametros{"", {"", "", "", "", "", "", "", "1"}},
        CasoParametros{"@Server=tcp/SRV01:1433;@DbName=EMPRESA;@Usuario=sa;@Password=x1;",
                       {"", "", "tcp/SRV01:1433", "EMPRESA", "sa", "x1", "", "1"}},
        // keys are found letter case ignored; blanks around the value disappear
        CasoParametros{"@server=SRV; @dbname= EMP ; @USUARIO =ana;",
                       {"", "", "SRV", "EMP", "ana", "", "", "1"}},
        // the text composed from the INI file
        CasoParametros{"@server=S1; @dbname= D1; @usuario= U1; @Password= P1; "
                       "@ParametroAdicional=; @Caja=1;orba@",
                       {"", "", "S1", "D1", "U1", "P1", "", "1"}},
        // the first occurrence wins; only the "=" after the key goes, the value keeps its own
        CasoParametros{"@Server=A;@Server=B;@Password=a=b=c;",
                       {"", "", "A", "", "", "a=b=c", "", "1"}},
        CasoParametros{"@Password =p{w}d=1;@Usuario==sa;@DbName=E=;",
                       {"", "", "", "E=", "=sa", "p{w}d=1", "", "1"}},
        // a key written last without ";" is empty ("@Caja" then is not "1")
        CasoParametros{"@Server=SRV;@Caja=2", {"", "", "SRV", "", "", "", "", ""}},
        // ... except "@ParametroAdicional": the 19 characters after the key
        CasoParametros{"@Menu=M1;@ParametroAdicional=ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                       {"ABCDEFGHIJKLMNOPQR", "M1", "", "", "", "", "", "1"}},
        CasoParametros{"@ParametroAdicional=XYZ;@Caja=7;", {"XYZ", "", "", "", "", "", "", "7"}},
        // "@Usuario" is not taken from inside "@UsuarioLogeado", whichever comes first
        CasoParametros{"@UsuarioLogeado=pepe;@Usuario=sa;",
                       {"", "", "", "", "sa", "", "pepe", "1"}},
        CasoParametros{"@Usuario=sa;@UsuarioLogeado=pepe;",
                       {"", "", "", "", "sa", "", "pepe", "1"}},
        // an Oracle server keeps its "#" here; the start-up drops it
        CasoParametros{"@Server=#ORA;@DbName=XE;", {"", "", "#ORA", "XE", "", "", "", "1"}}));

TEST(NombreServidorTest, DejaSoloElNombreDelEquipo) {
  const std::pair<const char*, const char*> casos[] = {
      {"tcp/SRV01:1433", "SRV01"},
      {"SRV01", "SRV01"},
      {"SRV01:1433", "SRV01"},
      {"np/SRV01", "SRV01"},
      {"a/b/c:1", "b/c"},
      {"", ""},
      {"SRV\\SQLEXPRESS", "SRV\\SQLEXPRESS"},
  };
  for (const auto& [entrada, esperado] : casos) {
    EXPECT_EQ(NombreServidor(entrada), esperado) << entrada;
  }
}

TEST(ClaveEstacionTest, MayusculasUnidasYCortadasA50) {
  EXPECT_EQ(ClaveEstacion("pc-ventas", "ana"), "PC-VENTAS|ANA");
  const std::string equipo(40, 'e');
  const std::string usuario(19, 'u');  // 40 + 1 + 19 = 60 characters
  EXPECT_EQ(ClaveEstacion(equipo, usuario), std::string(40, 'E') + "|" + std::string(9, 'U'));
  EXPECT_EQ(ClaveEstacion(equipo, usuario, false).size(), 60u);
  // only the trimmed length counts: 50 characters and trailing blanks stay whole
  EXPECT_EQ(ClaveEstacion(std::string(40, 'e'), std::string(9, 'u') + "   ").size(), 53u);
}

TEST(CadenaOracleTest, ComponeElTextoDeConexion) {
  ParametrosInicio p;
  p.dbName = "XE";
  p.usuario = "ventas";
  p.password = "clave";
  EXPECT_EQ(CadenaOracle(p),
            "Provider=OraOLEDB.Oracle.1;Data Source=XE;User Id=ventas;Password=clave;");
}

}  // namespace
}  // namespace orba
