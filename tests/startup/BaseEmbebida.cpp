/*
 * Resets the start-up's shared values and names the database file in SetUp. Tests then call Abre
 * before Ejecuta, and TearDown closes the connection.
 */
#include "BaseEmbebida.h"

#include "startup/Configuracion.h"
#include "startup/Consultas.h"
#include "startup/IniciaSistema.h"

namespace orba::prueba {

void BaseEmbebida::SetUp() {
  Globales() = GlobalesSistema{};
  Configuracion() = ValoresConfiguracion{};
  Lib_ClsCons3() = ControladorConsultas{};
  archivo = (dir / "orbaplus.db").string();
  db.AsignaOperador(&operador);
}

void BaseEmbebida::TearDown() { db.Cierra(); }

void BaseEmbebida::Abre() {
  db.gUsuario = "soporte";
  ASSERT_TRUE(db.OpenServerADODB(false, 3, DB_Dll::CadenaSQLite(archivo), true));
}

void BaseEmbebida::Ejecuta(std::string sql) {
  int64_t filas = 0;
  db.EjecutaConsultaSQL(sql, filas);
  // Errores().front() is read only when the list is not empty, because gtest evaluates the
  // streamed message only when the assertion fails.
  ASSERT_TRUE(db.Errores().empty()) << sql << "\n" << db.Errores().front().descripcion;
}

}  // namespace orba::prueba
