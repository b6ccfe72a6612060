/*
 * Answers, for a keyed writer on an ODBC server connection, whether a record's key is surely not
 * stored yet. Para decides whether the check is worth building. Falta reduces the key with
 * ClaveComparable and, through Carga, reads the table's keys once into a collection of hashes that
 * the connection keeps under the written table's name. Agrega adds to that collection each key
 * just written. A key that cannot be reduced makes Falta answer false, which means "look it up".
 */
#include "db/ClavesSinIndice.h"

#include <cmath>
#include <functional>
#include <optional>

#include "db/odbc/ConexionOdbc.h"
#include "util/Texto.h"

namespace orba {
namespace {

std::string Corchetes(const std::string& n) { return "[" + n + "]"; }

// A text as the server compares it, erring towards equal: ASCII letters in upper case, every
// other character as "?", trailing blanks dropped.
std::string Comparable(std::string_view t) {
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  // Bytes 0x80-0xBF continue a UTF-8 sequence and add nothing, so each non-ASCII character gives
  // one "?": "año  " becomes "A?O".
  std::string r;
  for (unsigned char c : t) {
    if (c < 0x80) r += MayusculaAscii(static_cast<char>(c));
    if (c >= 0xC0) r += '?';  // the first byte of a UTF-8 sequence
  }
  return r;
}

// Null for any other backend; then Para returns null, Carga fails and Agrega records nothing.
odbc::ConexionOdbc* Servidor(DB_Dll& db) {
  return dynamic_cast<odbc::ConexionOdbc*>(db.gCnn.get());
}

std::string Numeral(int64_t n) {
  std::string r(1, '#');
  r += std::to_string(n);
  return r;
}

// A whole number as "#" and its digits; nothing for a fraction or a value of another kind.
std::optional<std::string> Entero(const Valor& v) {
  const auto& d = v.Dato_();
  if (auto i = std::get_if<int64_t>(&d)) return Numeral(*i);
  if (auto m = std::get_if<Moneda>(&d)) {
    if (m->Diezmilesimos() % Moneda::kEscala != 0) return std::nullopt;
    return Numeral(m->Diezmilesimos() / Moneda::kEscala);
  }
  auto x = std::get_if<double>(&d);
  // The 9e15 bound keeps the cast within int64_t and within the range where doubles are exact. The
  // round trip then rejects fractions: 3.0 gives "#3", and 3.5 gives nothing.
  if (!x || std::abs(*x) > 9e15 || *x != static_cast<double>(static_cast<int64_t>(*x)))
    return std::nullopt;
  return Numeral(static_cast<int64_t>(*x));
}

uint64_t Huella(const std::string& clave) { return std::hash<std::string>{}(clave); }

}  // namespace

std::string ClaveComparable(std::span<const Valor> clave) {
  std::string r;
  for (const Valor& v : clave) {
    if (const auto* t = std::get_if<std::string>(&v.Dato_())) {
      // The 0x1f after each field keeps ("AB","C") apart from ("A","BC"). The "#" on numbers keeps
      // the number 3 apart from the text "3".
      r += Comparable(*t) + '\x1f';
    } else if (auto n = Entero(v)) {
      r += *n + '\x1f';
    } else {
      return "";
    }
  }
  // An empty span also gives "", so it counts as a key that cannot be compared.
  return r;
}

std::unique_ptr<ClavesSinIndice> ClavesSinIndice::Para(DB_Dll& db, const std::string& tabla,
                                                       const std::string& escrita,
                                                       const std::vector<std::string>& claves) {
  odbc::ConexionOdbc* servidor = Servidor(db);
  if (!servidor) return nullptr;
  bool indexada = servidor->ClaveIndexada(tabla, claves);
  // With an index and no batching, a lookup per record is cheap enough, so no check is built.
  if (indexada && servidor->Modo() == odbc::ModoLote::Ninguno) return nullptr;
  auto r = std::unique_ptr<ClavesSinIndice>(new ClavesSinIndice(db, escrita, claves));
  if (indexada || servidor->Dialecto_() != odbc::Dialecto::SqlServer) return r;
  std::string lista;
  for (const auto& k : claves) lista += (lista.empty() ? "" : ", ") + k;
  db.Avisa("La tabla " + tabla + " no tiene un índice sobre " + lista +
           ": sus claves se leyeron una vez para no recorrerla en cada registro");
  return r;
}

bool ClavesSinIndice::Carga() {
  odbc::ConexionOdbc* servidor = Servidor(db_);
  if (!servidor || inutil_) return false;
  // Another writer of the same connection may already have read this table; its keys are reused.
  if (servidor->ClavesGuardadas(escrita_)) return true;
  std::string sql;
  // Key columns {"A","B"} on table "T" give "SELECT [A],[B] FROM [T]".
  for (const auto& k : claves_) sql += (sql.empty() ? "SELECT " : ",") + Corchetes(k);
  std::optional<ErrorDB> error;
  auto s = servidor->Prepara(sql + " FROM " + Corchetes(escrita_), error);
  if (!s) return false;
  odbc::ClavesConocidas leidas;
  std::vector<Valor> fila(claves_.size());
  while (s->Paso(error)) {
    for (size_t i = 0; i < fila.size(); ++i) fila[i] = s->Columna(static_cast<int>(i));
    std::string c = ClaveComparable(fila);
    // Once set, inutil_ stays set, so later calls return false without reading the table again.
    inutil_ = inutil_ || c.empty();
    leidas.insert(Huella(c));
  }
  // Nothing is stored after a read error, so the next call reads the table again.
  if (error || inutil_) return false;
  servidor->ClavesGuardadas(escrita_, std::move(leidas));
  return true;
}

bool ClavesSinIndice::Falta(std::span<const Valor> clave) {
  std::string c = ClaveComparable(clave);
  if (c.empty() || !Carga()) return false;
  // Carga returning true means a collection exists under escrita_, so the pointer here is not
  // null.
  return Servidor(db_)->ClavesGuardadas(escrita_)->count(Huella(c)) == 0;
}

void ClavesSinIndice::Agrega(std::span<const Valor> clave) {
  odbc::ConexionOdbc* servidor = Servidor(db_);
  odbc::ClavesConocidas* guardadas = servidor ? servidor->ClavesGuardadas(escrita_) : nullptr;
  std::string c = ClaveComparable(clave);
  // Before the first Carga nothing is kept; that later read will find this row in the table
  // instead.
  if (guardadas && !c.empty()) guardadas->insert(Huella(c));
}

}  // namespace orba
