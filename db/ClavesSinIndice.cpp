#include "db/ClavesSinIndice.h"

#include "db/odbc/ConexionOdbc.h"
#include "util/Texto.h"

namespace orba {
namespace {

std::string Corchetes(const std::string& n) { return "[" + n + "]"; }

// A text as the server compares it, erring towards equal: ASCII letters in upper case, every
// other character as "?", trailing blanks dropped.
std::string Comparable(std::string_view t) {
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  std::string r;
  for (unsigned char c : t) {
    if (c < 0x80) r += MayusculaAscii(static_cast<char>(c));
    if (c >= 0xC0) r += '?';  // the first byte of a UTF-8 sequence
  }
  return r;
}

odbc::ConexionOdbc* Servidor(DB_Dll& db) {
  auto* c = dynamic_cast<odbc::ConexionOdbc*>(db.gCnn.get());
  return c && c->Dialecto_() == odbc::Dialecto::SqlServer ? c : nullptr;
}

}  // namespace

std::string ClaveComparable(std::span<const Valor> clave) {
  std::string r;
  for (const Valor& v : clave) {
    const auto* t = std::get_if<std::string>(&v.Dato_());
    if (!t) return "";
    r += Comparable(*t) + '\x1f';
  }
  return r;
}

std::unique_ptr<ClavesSinIndice> ClavesSinIndice::Para(DB_Dll& db, const std::string& tabla,
                                                       const std::string& escrita,
                                                       const std::vector<std::string>& claves) {
  odbc::ConexionOdbc* servidor = Servidor(db);
  if (!servidor || servidor->ClaveIndexada(tabla, claves)) return nullptr;
  std::string lista;
  for (const auto& k : claves) lista += (lista.empty() ? "" : ", ") + k;
  db.Avisa("La tabla " + tabla + " no tiene un índice sobre " + lista +
           ": sus claves se leyeron una vez para no recorrerla en cada registro");
  return std::unique_ptr<ClavesSinIndice>(new ClavesSinIndice(db, escrita, claves));
}

bool ClavesSinIndice::Carga() {
  odbc::ConexionOdbc* servidor = Servidor(db_);
  if (!servidor || inutil_) return false;
  if (servidor->ClavesGuardadas(escrita_)) return true;
  std::string sql;
  for (const auto& k : claves_) sql += (sql.empty() ? "SELECT " : ",") + Corchetes(k);
  std::optional<ErrorDB> error;
  auto s = servidor->Prepara(sql + " FROM " + Corchetes(escrita_), error);
  if (!s) return false;
  std::set<std::string> leidas;
  std::vector<Valor> fila(claves_.size());
  while (s->Paso(error)) {
    for (size_t i = 0; i < fila.size(); ++i) fila[i] = s->Columna(static_cast<int>(i));
    std::string c = ClaveComparable(fila);
    inutil_ = inutil_ || c.empty();
    leidas.insert(std::move(c));
  }
  if (error || inutil_) return false;
  servidor->ClavesGuardadas(escrita_, std::move(leidas));
  return true;
}

bool ClavesSinIndice::Falta(std::span<const Valor> clave) {
  std::string c = ClaveComparable(clave);
  if (c.empty() || !Carga()) return false;
  return Servidor(db_)->ClavesGuardadas(escrita_)->count(c) == 0;
}

void ClavesSinIndice::Agrega(std::span<const Valor> clave) {
  odbc::ConexionOdbc* servidor = Servidor(db_);
  std::set<std::string>* guardadas = servidor ? servidor->ClavesGuardadas(escrita_) : nullptr;
  std::string c = ClaveComparable(clave);
  if (guardadas && !c.empty()) guardadas->insert(std::move(c));
}

}  // namespace orba
