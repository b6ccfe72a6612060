// Field rules of the payroll layouts and a check of every registered layout against the schema.
#include "payroll/Formatos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "payroll/CambioVersion.h"
#include "payroll/Escritura.h"
#include "util/Utilidades.h"

namespace orba::sueldos {
namespace {

TEST(Periodo, MesDeDosCifrasYSigloSegunElAnio) {
  struct {
    const char* anio;
    const char* mes;
    const char* esperado;
  } casos[] = {
      {"20", "11", "11/2020"}, {"21", "11", "11/1921"}, {"99", "3 ", "03/1999"},
      {"04", " 3", "03/2004"}, {"00", "12", "12/2000"}, {"  ", "  ", "00/20"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Periodo(c.anio, c.mes), c.esperado) << "'" << c.anio << "' '" << c.mes << "'";
  }
}

TEST(TipoLiquidacion, DigitosUnoASieteYNuloParaElResto) {
  const std::pair<const char*, Valor> casos[] = {
      {"1", Valor("1Q")}, {"2", Valor("2Q")}, {"3", Valor("ME")}, {"4", Valor("2M")},
      {"5", Valor("AG")}, {"6", Valor("LN")}, {"7", Valor("VA")}, {"0", Valor()},
      {"8", Valor()},     {" ", Valor()},     {"A", Valor()},
  };
  for (const auto& [digito, esperado] : casos) {
    EXPECT_EQ(TipoLiquidacion(digito), esperado) << "'" << digito << "'";
  }
}

// The quick test of the amounts only ever says "legible" where the full reading agrees, so a
// record whose amounts it passes is never missing its notice.
TEST(ImporteLegible, SoloDondeLaLecturaCompletaLeeONoHayNada) {
  const std::pair<const char*, bool> casos[] = {
      {"", true},
      {"     ", true},
      {"  150", true},
      {"1 5", true},
      {"12.50", true},
      {".5", true},
      {"5.", true},
      {"9999999999999", true},
      {".", false},
      {"1.2.3", false},
      {"99999999999999", false},
      {"-5", false},
      {"5-", false},
      {"1,5", false},
      {"1A", false},
      {"\t5", false},
      {"99999999999999999999", false},
  };
  for (const auto& [texto, legible] : casos) {
    EXPECT_EQ(ImporteLegible(texto), legible) << "'" << texto << "'";
    auto lectura = Utilidades::LeeValorNumerico(texto).lectura;
    bool leida =
        lectura == Utilidades::LecturaNumero::Leido || lectura == Utilidades::LecturaNumero::Blanco;
    if (legible) {
      EXPECT_TRUE(leida) << "'" << texto << "'";
    }
  }
}

TEST(AjustaCuerpoConvenio, SoloLosCuerposDeMenosDe120SeCompletanA125) {
  EXPECT_EQ(AjustaCuerpoConvenio(std::string(119, 'x')), std::string(119, 'x') + "      ");
  EXPECT_EQ(AjustaCuerpoConvenio(std::string(120, 'x')), std::string(120, 'x'));
  EXPECT_EQ(AjustaCuerpoConvenio(""), std::string(125, ' '));
}

TEST(DirectorioDatos, SistemaNormalizadoMasSubdirectorio) {
  std::string sep = Utilidades::NormalizaPath("a").substr(1);
  ControlesCambioVersion c;
  c.directorio = "  /datos/DAROROVU  ";
  EXPECT_EQ(DirectorioDatos(c), "/datos/DAROROVU" + sep) << "empty subdirectory: the system";
  c.datos = "EMP1";
  EXPECT_EQ(DirectorioDatos(c), "/datos/DAROROVU" + sep + "EMP1" + sep);
  c.directorio = "/datos/DAROROVU/";
  EXPECT_EQ(DirectorioDatos(c), "/datos/DAROROVU" + sep + "EMP1" + sep);
}

// Table -> columns of the payroll schema (and the shared tables it relies on).
std::map<std::string, std::set<std::string>> ColumnasEsquema() {
  std::map<std::string, std::set<std::string>> tablas;
  for (const char* archivo : {"/db/esquema/10_sueldos.sql", "/db/esquema/20_comercial.sql"}) {
    std::ifstream f(std::string(ORBAMIG_SOURCE_DIR) + archivo);
    std::string linea, actual;
    std::regex crea(R"(CREATE TABLE IF NOT EXISTS (\w+))", std::regex::icase);
    std::regex columna(R"(^\s+(\w+)\s+(TEXT|REAL|INTEGER))");
    for (std::smatch m; std::getline(f, linea);) {
      if (std::regex_search(linea, m, crea)) actual = Utilidades::Mayusculas(m[1].str());
      if (!actual.empty() && std::regex_search(linea, m, columna)) {
        tablas[actual].insert(Utilidades::Mayusculas(m[1].str()));
      }
    }
  }
  return tablas;
}

TEST(FormatosRegistrados, PosicionesValidasSinSolaparseYColumnasDelEsquema) {
  auto esquema = ColumnasEsquema();
  for (const auto& f : FormatosRegistrados()) {
    SCOPED_TRACE(f.rutina);
    const auto& columnas = esquema[Utilidades::Mayusculas(f.tabla)];
    ASSERT_FALSE(columnas.empty()) << f.tabla << " is not in the schema";
    std::vector<legacy::Campo> campos(f.campos.begin(), f.campos.end());
    std::sort(campos.begin(), campos.end(),
              [](const auto& a, const auto& b) { return a.pos < b.pos; });
    for (size_t i = 0; i < campos.size(); ++i) {
      const auto& c = campos[i];
      EXPECT_GE(c.pos, 1) << c.columna;
      EXPECT_GE(c.largo, 1) << c.columna;
      // The concept file's DEVOL_GAN (871, 3) shares its last byte with TIPO_ANT (873, 1): that
      // is the file's own layout, kept as it is.
      bool solapeConocido = std::string_view(c.columna) == "TIPO_ANT";
      if (i > 0 && !solapeConocido) {
        EXPECT_GE(c.pos, campos[i - 1].pos + campos[i - 1].largo) << c.columna;
      }
      // the body of a slot is shorter than the slot by at least a comma and a line end
      if (f.ranura > 0) {
        EXPECT_LE(uint64_t(c.pos + c.largo - 1), f.ranura - 3) << c.columna;
      }
      EXPECT_TRUE(columnas.count(Utilidades::Mayusculas(c.columna))) << c.columna;
    }
  }
}

}  // namespace
}  // namespace orba::sueldos
