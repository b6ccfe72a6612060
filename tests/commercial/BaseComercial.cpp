#include "BaseComercial.h"

#include "soporte/ConsultasPrueba.h"

namespace orba::prueba {

std::string Cuerpo(const std::vector<std::pair<int, std::string>>& campos, size_t largo) {
  std::string c(largo, ' ');
  for (const auto& [pos, texto] : campos) {
    size_t desde = static_cast<size_t>(pos - 1);
    if (c.size() < desde + texto.size()) c.resize(desde + texto.size(), ' ');
    c.replace(desde, texto.size(), texto);
  }
  return c;
}

std::string Linea(const std::string& cuerpo) {
  return std::to_string(cuerpo.size()) + "," + cuerpo + "\r\n";
}

std::string Ranura(const std::string& cuerpo, size_t largo) {
  std::string prefijo = std::to_string(largo - 2 - 4) + ",";
  std::string r = prefijo + cuerpo;
  r.resize(largo - 2, ' ');
  return r + "\r\n";
}

void BaseComercial::SetUp() {
  std::filesystem::create_directories(Datos());
  db.AsignaOperador(&operador);
  std::string cadena = "Provider=SQLite;Data Source=" + (dir / "orba.db").string();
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
