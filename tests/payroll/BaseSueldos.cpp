/*
 * Implements the payroll test fixture. SetUp creates an SQLite database in the test directory,
 * attaches the scripted operator and opens the database, and the helpers forward to shared file
 * and query functions. Ranuras builds fixed-length slot files from record bodies.
 */
#include "BaseSueldos.h"

#include "soporte/ConsultasPrueba.h"
#include "util/Utilidades.h"

namespace orba::prueba {

std::string Ranuras(const std::vector<std::string>& cuerpos, size_t largo) {
  std::string archivo;
  for (const auto& cuerpo : cuerpos) {
    // The body length shrinks until digits, comma, body and CRLF fit. For largo 79, 76 gives
    // 2+1+76+2 = 81, so it steps down to 74, which gives exactly 79.
    size_t largoCuerpo = largo - 3;
    while (std::to_string(largoCuerpo).size() + 1 + largoCuerpo + 2 > largo) --largoCuerpo;
    std::string c = cuerpo;
    // A longer body is reported and then cut by resize; a shorter one is padded with spaces.
    EXPECT_LE(c.size(), largoCuerpo) << "body does not fit the slot";
    c.resize(largoCuerpo, ' ');
    archivo += std::to_string(largoCuerpo) + "," + c + "\r\n";
  }
  return archivo;
}

void BaseSueldos::SetUp() {
  corrida.dirDatos = Utilidades::NormalizaPath(dir.Ruta().string());
  db.AsignaOperador(&operador);
  std::string archivo = (dir / "orba.db").string();
  // CreaBase must return no value before the file is opened through its SQLite connection string.
  ASSERT_FALSE(DB_Dll::CreaBase(archivo, "prueba").has_value());
  ASSERT_TRUE(db.OpenLocalADODB(DB_Dll::CadenaSQLite(archivo), "", ""));
}

void BaseSueldos::TearDown() { db.Cierra(); }

void BaseSueldos::Archivo(const std::string& nombre, const std::string& contenido) {
  EscribeArchivo(Datos() / nombre, contenido);
}

std::vector<std::string> BaseSueldos::Lineas(const std::string& nombre) {
  return LeeLineas(Datos() / nombre);
}

std::vector<std::vector<std::string>> BaseSueldos::Filas(std::string sql) {
  return FilasDe(db, std::move(sql));
}

std::string BaseSueldos::Uno(std::string sql) { return UnoDe(db, std::move(sql)); }

void BaseSueldos::Ejecuta(std::string sql) { EjecutaSinErrores(db, std::move(sql)); }

const ResumenConvertidor& BaseSueldos::Resumen(std::string_view rutina) {
  const auto& c = informe.Convertidores();
  // The search runs from the end, so the latest entry wins when a routine ran more than once.
  for (auto it = c.rbegin(); it != c.rend(); ++it) {
    if (it->nombre == rutina) return *it;
  }
  // When nothing matches, the test fails and a static empty summary is returned, so callers still
  // get a valid reference.
  static const ResumenConvertidor vacio;
  ADD_FAILURE() << "no report entry for " << rutina;
  return vacio;
}

}  // namespace orba::prueba
