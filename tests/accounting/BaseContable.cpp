/*
 * Each accounting test gets a fresh SQLite file in its temporary directory, with a recording spy
 * placed between the database object and its engine connection, so tests can check the exact
 * statements sent. The helpers write fiscal years, entry lines and settings as literal SQL. A
 * builds the entry rules object lazily, after the test has written its settings, and empties the
 * spy's record so that only the statements of the call under test remain.
 */
#include "BaseContable.h"

#include <fmt/format.h>

#include "soporte/ConsultasPrueba.h"

namespace orba::prueba {

void BaseContable::SetUp() {
  db.AsignaOperador(&operador);
  ASSERT_TRUE(db.OpenLocalADODB(DB_Dll::CadenaSQLite((dir / "orba.db").string()), "", ""));
  db.gEsAdmin = true;  // statements reach the tables as written
  // The engine connection is saved in real before gCnn is replaced by the spy that wraps it. After
  // that swap, gCnn names the spy, so this order is needed.
  real = db.gCnn;
  espia = std::make_shared<ConexionEspia>(db.gCnn);
  db.gCnn = espia;
}

void BaseContable::TearDown() {
  asiento.reset();
  db.Cierra();
}

void BaseContable::Ejecuta(std::string sql) { EjecutaSinErrores(db, std::move(sql)); }

std::vector<std::vector<std::string>> BaseContable::Filas(std::string sql) {
  return FilasDe(db, std::move(sql));
}

void BaseContable::Configura(const std::string& clave, const std::string& valor) {
  Ejecuta("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('" + clave + "', '" + valor + "')");
}

void BaseContable::Ejercicio(const std::string& periodo, const std::string& desde,
                             const std::string& hasta, bool cerrado, bool cancelacion,
                             bool cierre) {
  Ejecuta(fmt::format(
      "INSERT INTO MV_EJERCICIOS (PERIODO, [FECHA DESDE], [FECHA HASTA], Cerrado, Cancelacion, "
      "Cierre) VALUES ('{}', '{}', '{}', {}, {}, {})",
      periodo, desde, hasta, int(cerrado), int(cancelacion), int(cierre)));
}

void BaseContable::Asiento(const Linea& l) {
  // CabImporte gets the line's own importe, so the header amount and the line amount always match.
  Ejecuta(fmt::format(
      "INSERT INTO MV_ASIENTOS (Periodo, Mes_Operativo, [NUMERO ASIENTO], Fecha, [Debe-Haber], "
      "Cuenta, Importe, Tipo_Reg, TC, Sucursal, Numero, Letra, Detalle, CabImporte) VALUES "
      "('{}', {}, {}, '{}', '{}', '{}', {}, '{}', '{}', '{}', '{}', '{}', '{}', {})",
      l.periodo, l.mes, l.numero, l.fecha, l.dh, l.cuenta, l.importe, l.tipoReg, l.tc, l.sucursal,
      l.nro, l.letra, l.detalle, l.importe));
}

BaseContable::Linea BaseContable::L(int numero, const std::string& dh, const std::string& cuenta,
                                    double importe) {
  Linea l;
  l.numero = numero;
  l.dh = dh;
  l.cuenta = cuenta;
  l.importe = importe;
  return l;
}

std::vector<std::string> BaseContable::Enviadas() {
  // A moved-from vector is valid but unspecified, so the explicit clear is what guarantees the
  // next call starts empty.
  std::vector<std::string> r = std::move(espia->enviadas);
  espia->enviadas.clear();
  return r;
}

Lbc_Asiento& BaseContable::A() {
  if (!asiento) asiento = std::make_unique<Lbc_Asiento>(db);
  Enviadas();
  return *asiento;
}

}  // namespace orba::prueba
