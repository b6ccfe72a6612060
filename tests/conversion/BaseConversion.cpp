/*
 * Sets up a test database file in the temporary directory, opens it, and puts a ConexionFallida
 * wrapper in front of the open connection so a test can make a chosen statement or commit fail.
 * Fuente writes ESTADOS.SEC, Recarga describes that file together with the statement that empties
 * P_TA_EstadoCivil first, Convierte runs the core with a record handler that inserts one row, and
 * Claves and Cantidad read the table back.
 */
#include "conversion/BaseConversion.h"

#include <algorithm>

#include "soporte/ConsultasPrueba.h"
#include "soporte/Registros.h"

namespace orba::prueba {

void BaseConversion::SetUp() {
  db.AsignaOperador(&operador);
  std::string archivo = (dir / "orba.db").string();
  ASSERT_FALSE(DB_Dll::CreaBase(archivo, "prueba").has_value());
  ASSERT_TRUE(db.OpenLocalADODB(DB_Dll::CadenaSQLite(archivo), "", ""));
  fallas = std::make_shared<ConexionFallida>(db.gCnn);
  // The wrapper replaces the connection only after it is open, so every later statement goes
  // through it.
  db.gCnn = fallas;
  std::filesystem::create_directories(Datos());
}

void BaseConversion::Fuente(const std::vector<std::string>& claves) {
  std::string contenido;
  // Key at column 1 and description "ESTADO <key>" at column 25.
  for (const auto& c : claves) contenido += Linea(Cuerpo({{1, c}, {25, "ESTADO " + c}}));
  EscribeArchivo(Datos() / "ESTADOS.SEC", contenido);
}

conversion::Fuente BaseConversion::Recarga() const {
  return conversion::EnLineas("ImportaPrueba", "ESTADOS.SEC", {"truncate table P_TA_EstadoCivil"});
}

bool BaseConversion::Convierte(const conversion::Fuente& fuente) {
  return conversion::Convierte(
      ctx, Datos(), fuente, [&](std::string_view cuerpo, conversion::RegistroEnCurso& r) {
        std::string clave(cuerpo.substr(0, 4));
        // The key is the first four characters without trailing blanks; for an all-blank key
        // find_last_not_of gives npos, and npos + 1 is 0, so the key becomes empty.
        clave.erase(clave.find_last_not_of(' ') + 1);
        r.Clave(clave);
        std::string sql =
            "INSERT INTO P_TA_EstadoCivil (IDESTADOCIVIL, Descripcion) VALUES (" +
            db.SQLValue(Valor(clave), "'") + "," +
            db.SQLValue(Valor(std::string(cuerpo.substr(std::min<size_t>(24, cuerpo.size())))),
                        "'") +
            ")";
        // The insert runs inside Escribe, so the core decides whether a failing statement counts
        // as written or rejected.
        r.Escribe([&] { return conversion::EjecutaSentencia(ctx, sql); });
      });
}

std::vector<std::string> BaseConversion::Claves() {
  std::vector<std::string> claves;
  for (const auto& fila : FilasDe(db, "SELECT IDESTADOCIVIL FROM P_TA_EstadoCivil ORDER BY 1"))
    claves.push_back(fila[0]);
  return claves;
}

int BaseConversion::Cantidad() { return static_cast<int>(Claves().size()); }

}  // namespace orba::prueba
