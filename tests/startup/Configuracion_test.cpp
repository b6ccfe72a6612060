// Configuration values read from a real embedded database.
#include "startup/Configuracion.h"

#include <gtest/gtest.h>

#include "BaseEmbebida.h"
#include "startup/IniciaSistema.h"

namespace orba::prueba {
namespace {

// SentenciaConfiguracion trims the key, doubles any quote in it and uses TA_CONFIGURACION when the
// table name is empty. It upper-cases the whole statement except for the bracketed date keys,
// which match in any letter case and keep the table and valoraux as given.
TEST(SentenciaConfiguracionTest, MayusculasSalvoLasClavesDeFecha) {
  const std::tuple<const char*, const char*, const char*> casos[] = {
      {"ta_configuracion", " Periodo ",
       "SELECT VALOR, VALORAUX FROM TA_CONFIGURACION WHERE CLAVE = 'PERIODO'"},
      {"ta_configuracion", "[Fecha Desde]",
       "SELECT VALOR, valoraux FROM ta_configuracion WHERE CLAVE = '[Fecha Desde]'"},
      {"ta_configuracion", "[fecha hasta]",
       "SELECT VALOR, valoraux FROM ta_configuracion WHERE CLAVE = '[fecha hasta]'"},
      {"", "x", "SELECT VALOR, VALORAUX FROM TA_CONFIGURACION WHERE CLAVE = 'X'"},
      // a quote in the key cannot end the literal
      {"t", "O'Hara", "SELECT VALOR, VALORAUX FROM T WHERE CLAVE = 'O''HARA'"},
  };
  for (const auto& [tabla, clave, sql] : casos)
    EXPECT_EQ(SentenciaConfiguracion(tabla, clave), sql) << clave;
}

class ConfiguracionTest : public BaseEmbebida {
 protected:
  void SetUp() override {
    BaseEmbebida::SetUp();
    Abre();
  }
  // Values go between the quotes exactly as given, so callers pass text without a single quote.
  void Clave(const std::string& clave, const std::string& valor, const std::string& aux = "") {
    Ejecuta("INSERT INTO ta_configuracion (CLAVE, VALOR, valoraux) VALUES ('" + clave + "', '" +
            valor + "', '" + aux + "')");
  }
};

// 'Periodo' finds the row stored as 'PERIODO' because the statement is upper-cased. A missing key
// returns a single blank and leaves the auxiliary argument as it was.
TEST_F(ConfiguracionTest, LeeConfiguracionDevuelveValorYAuxiliar) {
  Configuracion().gTablaConfiguracion = "ta_configuracion";
  Clave("PERIODO", "2003", "aux");
  std::string aux = "previo";
  EXPECT_EQ(LeeConfiguracion(db, "Periodo", aux), "2003");
  EXPECT_EQ(aux, "aux");
  aux = "previo";
  EXPECT_EQ(LeeConfiguracion(db, "NO_ESTA", aux), " ");
  EXPECT_EQ(aux, "previo");
}

// A missing table gives empty text plus an error call titled Cfg on the operator, found by
// scanning every recorded call.
TEST_F(ConfiguracionTest, TablaInexistentePasaPorElDialogoDeError) {
  Configuracion().gTablaConfiguracion = "no_existe";
  std::string aux;
  EXPECT_EQ(LeeConfiguracion(db, "PERIODO", aux), "");
  bool cfg = false;
  for (const auto& l : operador.llamadas) cfg = cfg || (l.tipo == "error" && l.titulo == "Cfg");
  EXPECT_TRUE(cfg);
}

// Each key has its own rule. 'si' counts as yes in any letter case, and text values are trimmed. A
// missing yes/no key comes out false when tested against SI and true when tested against not-NO.
// The user's row supplies UNegocio untrimmed and VerProforma, and CFondo 0 becomes 0xFFFF00.
TEST_F(ConfiguracionTest, CargaCadaValorConSusReglas) {
  Clave("MostrarStockenConsultas", "si");
  Clave("TituloClientes", "  Clientes  ");
  Clave("UsaConsultaLike", "NO");
  Clave("UsaFacturaProforma", "SI");
  Clave("PERIODO", "2003");
  Clave("CFondo", "0");
  Clave("CLetra", "255");
  Clave("ModuloOrdenDeTrabajo", "no");
  Clave("V_ModificaCPrecio", "NO");
  Clave("MADERERA", "");
  Clave("MaxDto", "12.5");
  Clave("CONDIVA", "3");
  Clave("VALIDACODIGOBARRA", "");
  Ejecuta(
      "INSERT INTO ta_usuarios (Nombre, Administrador, UNegocio, VerProforma) "
      "VALUES ('ana', 0, '  7', 1)");
  Globales().gUsuarioLogeado = "ana";
  // The program directory is prefixed as given, so '/programa/' yields
  // '/programa/CVDOCTareas.cvl'.
  CargaConfiguracion(db, "/programa/");
  const ValoresConfiguracion& c = Configuracion();
  EXPECT_EQ(c.gTablaConfiguracion, "ta_configuracion");
  EXPECT_TRUE(c.MostrarStockenConsultas);
  EXPECT_EQ(c.TituloClientes, "Clientes");
  EXPECT_EQ(c.TituloProveedores, "");
  EXPECT_EQ(c.ArchivoTareas, "/programa/CVDOCTareas.cvl");
  EXPECT_FALSE(c.UsaConsultaLike);
  EXPECT_FALSE(c.EXIGECLAVECONSULTALIKEARTICULOS);  // missing: "SI" test false
  EXPECT_EQ(c.CantidadDecimales, " ");              // missing: a single blank
  EXPECT_EQ(c.UNegocio, "  7");
  EXPECT_TRUE(c.VerProforma);
  EXPECT_EQ(c.PERIODO, 2003);
  EXPECT_EQ(Globales().gColorFondo, 0xFFFF00);
  EXPECT_EQ(Globales().gColorLetra, 255);
  EXPECT_FALSE(c.ModuloOrdenDeTrabajo);
  EXPECT_FALSE(c.V_ModificaCPrecio);
  EXPECT_TRUE(c.C_ModificaCPrecio);  // missing: not-NO test true
  EXPECT_FALSE(c.MADERERA);          // empty text
  EXPECT_FALSE(c.VALIDACODIGOBARRA);
  // 12.5 is held as 125000 ten-thousandths.
  EXPECT_EQ(c.MaxDto, Moneda::DesdeDiezmilesimos(125000));
  EXPECT_EQ(c.CONDIVAEMPRESA, 3);
  EXPECT_EQ(c.Top_Default, "1000");
}

// With no user row, UNegocio defaults to '   1'. An out-of-range PERIODO keeps the value set
// before loading, here 7. A missing CFondo counts as 0, so it also yields 0xFFFF00.
TEST_F(ConfiguracionTest, UsuarioSinFilaYValoresAusentes) {
  Clave("PERIODO", "99999");  // out of range: the key keeps its previous value
  Configuracion().PERIODO = 7;
  Globales().gUsuarioLogeado = "sin_fila";
  CargaConfiguracion(db, "/p/");
  const ValoresConfiguracion& c = Configuracion();
  EXPECT_EQ(c.UNegocio, "   1");
  EXPECT_EQ(c.PERIODO, 7);
  EXPECT_EQ(c.CONDIVAEMPRESA, 1);
  EXPECT_TRUE(c.ModuloOrdenDeTrabajo);
  EXPECT_EQ(Globales().gColorFondo, 0xFFFF00);  // missing CFondo: numeric 0
  EXPECT_EQ(Globales().gColorLetra, 0);
}

// The row stored as 'o''hara' is found for the name o'hara, so its quote reaches the query without
// ending the literal.
TEST_F(ConfiguracionTest, NombreDeUsuarioConComillaNoRompeLaSentencia) {
  Ejecuta("INSERT INTO ta_usuarios (Nombre, Administrador, UNegocio) VALUES ('o''hara', 0, '  9')");
  Globales().gUsuarioLogeado = "o'hara";
  CargaConfiguracion(db, "/p/");
  EXPECT_EQ(Configuracion().UNegocio, "  9");
}

}  // namespace
}  // namespace orba::prueba
