/*
 * Fixture for the commercial tests: SetUp creates the data directory, hands the scripted operator
 * to the database object and opens orba.db in the test's directory, and TearDown closes it. Tests
 * either call converters in process through `ctx` or run the orbamig binary through the shell with
 * Corre, whose output and JSON report are kept for the test to inspect. Filas, Uno and Ejecuta
 * send SQL to the same open database.
 */
#include "BaseComercial.h"

#include <fmt/format.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "soporte/ConsultasPrueba.h"

namespace orba::prueba {

std::string Ranura(const std::string& cuerpo, size_t largo) {
  // The number written is `largo` minus 6: with largo 20 the prefix is "14,", and the text is
  // padded with spaces or cut to 18 bytes, so the slot with its "\r\n" is exactly 20 bytes; a long
  // body loses its tail.
  std::string prefijo = std::to_string(largo - 2 - 4) + ",";
  std::string r = prefijo + cuerpo;
  r.resize(largo - 2, ' ');
  return r + "\r\n";
}

std::string Citado(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

int BaseComercial::Corre(const std::string& orden, const std::string& opciones) {
  std::filesystem::path orbamig = std::filesystem::path(ORBAMIG_BINARY_DIR) / "orbamig";
  std::string cmd = fmt::format("{} {} --base {} --ante-error ignorar --informe {} {} >{} 2>&1",
                                Citado(orbamig), orden, Citado(dir / "orba.db"),
                                Citado(dir / "informe.json"), opciones, Citado(dir / "salida.txt"));
  // std::system returns a wait status, not the exit code; a run ended by a signal gives -1.
  int r = std::system(cmd.c_str());
  salida = LeeArchivo(dir / "salida.txt");
  std::ifstream in(dir / "informe.json");
  // A missing report leaves a null JSON; a malformed one parses, without throwing, to nlohmann's
  // discarded value.
  informeJson = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
}

void BaseComercial::SetUp() {
  std::filesystem::create_directories(Datos());
  db.AsignaOperador(&operador);
  std::string cadena = "Provider=SQLite;Data Source=" + (dir / "orba.db").string();
  // If the database fails to open, the ASSERT ends SetUp and the test does not run.
  ASSERT_TRUE(db.OpenLocalADODB(cadena, "", ""));
}

void BaseComercial::TearDown() { db.Cierra(); }

void BaseComercial::Archivo(const std::string& nombre, const std::string& contenido) {
  EscribeArchivo(Datos() / nombre, contenido);
}

std::vector<std::vector<std::string>> BaseComercial::Filas(std::string sql) {
  return FilasDe(db, std::move(sql));
}

std::string BaseComercial::Uno(std::string sql) { return UnoDe(db, std::move(sql)); }

void BaseComercial::Ejecuta(std::string sql) { EjecutaSinErrores(db, std::move(sql)); }

}  // namespace orba::prueba
