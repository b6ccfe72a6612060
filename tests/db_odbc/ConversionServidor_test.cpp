// A converter on the simulated server, through the converter core: what the report says when
// the server rolls the converter's transaction back by itself, or the connection drops.
#include <gtest/gtest.h>

#include "ServidorSimulado.h"
#include "conversion/Convertidor.h"
#include "corrida/Contexto.h"
#include "corrida/Informe.h"
#include "soporte/Registros.h"

namespace orba::prueba {
namespace {

class ConversionServidorTest : public BaseServidor {
 protected:
  void SetUp() override {
    BaseServidor::SetUp();
    Ejecuta("INSERT INTO P_TA_EstadoCivil (IDESTADOCIVIL, Descripcion) VALUES ('9', 'anterior')");
    std::string contenido;
    for (const char* c : {"1", "2", "3", "4", "5"})
      contenido += Linea(Cuerpo({{1, c}, {25, std::string("ESTADO ") + c}}));
    EscribeArchivo(dir / "ESTADOS.SEC", contenido);
  }
  // Reloads P_TA_EstadoCivil from ESTADOS.SEC, one INSERT per record.
  bool Convierte() {
    auto fuente =
        conversion::EnLineas("ImportaPrueba", "ESTADOS.SEC", {"truncate table P_TA_EstadoCivil"});
    return conversion::Convierte(
        ctx, dir.Ruta(), fuente, [&](std::string_view cuerpo, conversion::RegistroEnCurso& r) {
          std::string clave(cuerpo.substr(0, 1));
          r.Clave(clave);
          std::string sql =
              "INSERT INTO P_TA_EstadoCivil (IDESTADOCIVIL, "
              "Descripcion) VALUES ('" +
              clave + "', 'nuevo')";
          r.Escribe([&] { return conversion::EjecutaSentencia(ctx, sql); });
        });
  }
  std::string Descripciones() {
    Recordset rs;
    std::string sql = "SELECT Descripcion FROM P_TA_EstadoCivil ORDER BY IDESTADOCIVIL";
    db.AbrirRecordset(sql, rs);
    std::string r;
    for (; rs.Abierto() && !rs.Eof(); rs.MoveNext()) r += rs.Campo(0).Texto() + ";";
    return r;
  }
  ProgresoNulo progreso;
  Informe informe;
  Contexto ctx{db, operador, progreso, informe};
};

// A deadlock victim mid-reload: the server undid the emptying and the first rows, the driver
// would commit the rest one by one. Nothing counts as written; the table keeps its rows.
TEST_F(ConversionServidorTest, LaRecargaQueElServidorDeshizoNoCuentaComoEscrita) {
  // executions: the emptying, then one insert per record: the third record fails
  sim.FallaEjecucion(4, {"40001", 1205, "La transacción quedó en interbloqueo"}, true);
  EXPECT_TRUE(Convierte());
  const ResumenConvertidor& r = informe.Convertidores().back();
  EXPECT_EQ(r.leidos, 5u);
  EXPECT_EQ(r.escritos, 0u);
  EXPECT_EQ(r.rechazados, 5u);
  EXPECT_NE(informe.Estado(), 0);
  EXPECT_EQ(Descripciones(), "anterior;");
}

// A dropped connection is not asked about record by record: the converter is left with the
// reason, the run ends as abandoned (exit 3), and the table keeps its rows.
TEST_F(ConversionServidorTest, UnaConexionCaidaTerminaLaCorridaConSuMotivo) {
  operador.respuestasError = {kIgnorar, kIgnorar, kIgnorar, kIgnorar, kIgnorar};
  sim.FallaEjecucion(3, {"08S01", 20004, "Communication link failure"}, false);
  EXPECT_FALSE(Convierte());
  EXPECT_EQ(informe.Estado(), 3);
  int errores = 0;
  for (const auto& l : operador.llamadas) errores += l.tipo == "error" ? 1 : 0;
  EXPECT_EQ(errores, 0);
  ASSERT_FALSE(operador.Mensajes().empty());
  EXPECT_NE(operador.Mensajes().back().find("Communication link failure"), std::string::npos);
  EXPECT_EQ(informe.Convertidores().back().escritos, 0u);
}

}  // namespace
}  // namespace orba::prueba
