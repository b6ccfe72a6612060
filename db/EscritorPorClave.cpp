// The keyed writer: update the first row with the key, or insert one; prepared statements are
// cached per set of columns given, values are always bound. On the embedded database, when a
// unique index covers exactly the key, a record takes one statement: a plain INSERT (what a
// migration into emptied tables almost always needs, at the cost of a raw insert) or, while the
// keys keep turning up already written, INSERT ... ON CONFLICT DO UPDATE (which costs the
// engine a statement journal on every record, so it is not the default). Should that statement
// fail (the key is there, or any other error), the record is written the general way, which
// updates the existing row or reports the error as it always did (the failed statement stored
// nothing). Which statement goes first changes only the time taken, never what is written.
#include "db/EscritorPorClave.h"

#include <unordered_map>

#include "db/ClavesSinIndice.h"
#include "db/Conexion.h"
#include "db/sqlite/ConexionSQLite.h"
#include "util/Texto.h"
#include "util/Utilidades.h"

namespace orba {

namespace {

std::string Corchetes(const std::string& n) { return "[" + n + "]"; }

const std::optional<Valor> kNinguno;

// A record's values in column order: the values themselves, or a row and the position of each
// column's value in it.
struct Vista {
  std::span<const std::optional<Valor>> fila;
  std::span<const int> posiciones;
  bool indirecta = false;

  size_t size() const { return indirecta ? posiciones.size() : fila.size(); }
  const std::optional<Valor>& operator[](size_t i) const {
    if (!indirecta) return fila[i];
    int p = posiciones[i];
    return p < 0 ? kNinguno : fila[static_cast<size_t>(p)];
  }
};

// Chooses the single statement: INSERT while few keys are already there; after a window of
// INSERTs in which many failed, the combined statement for a stretch of records, then INSERTs
// again.
class Eleccion {
 public:
  bool UsaCombinada() const { return combinadas_ > 0; }
  void TrasCombinada() { --combinadas_; }
  void TrasInsercion(bool fallo) {
    fallos_ += fallo ? 1 : 0;
    if (++intentos_ < kVentana) return;
    if (fallos_ * 4 > kVentana) combinadas_ = kTramoCombinada;
    intentos_ = fallos_ = 0;
  }

 private:
  static constexpr int kVentana = 64;
  static constexpr int kTramoCombinada = 1024;
  int intentos_ = 0, fallos_ = 0, combinadas_ = 0;
};

struct Sentencias {
  std::unique_ptr<Sentencia> combina;    // insert or update in one; null when not usable
  Eleccion eleccion;                     // INSERT or `combina` first
  std::unique_ptr<Sentencia> actualiza;  // null when no column is set
  std::unique_ptr<Sentencia> existe;     // used when no column is set
  std::unique_ptr<Sentencia> inserta;
  std::vector<size_t> columnasInsert;  // indexes into columnas, set ones
  std::vector<size_t> clavesInsert;    // key indexes not among the set columns
  // (key index, column index) of the key columns among the set ones
  std::vector<std::pair<size_t, size_t>> clavesFijadas;
};

// The single statement finds the row by the key values it inserts: a key column also set must
// get the very value the record is looked up by.
bool UnaSentencia(const Sentencias& s, std::span<const Valor> clave, const Vista& valores) {
  if (!s.combina) return false;
  for (auto [k, i] : s.clavesFijadas)
    if (!(*valores[i] == clave[k])) return false;
  return true;
}

}  // namespace

struct EscritorPorClave::Impl {
  DB_Dll& db;
  std::string tabla;
  std::vector<std::string> claves, columnas;
  // Keyed by which columns a record sets: one byte per column, 1 when set.
  std::unordered_map<std::string, Sentencias> cache;
  // The columns the record being written sets (kept to reuse its storage), and those of the
  // entry of `cache` used last: records in a row usually set the same columns.
  std::string fijadas{};
  std::string ultimas{};
  Sentencias* ultima = nullptr;
  const Conexion* conexion = nullptr;            // the statements of `cache` belong to it
  bool claveUnica = false;                       // a unique index of the connection covers the key
  std::string escrita{};                         // the table as the statements name it
  std::unique_ptr<ClavesSinIndice> sinIndice{};  // the keys stored, when no index finds them

  std::optional<ErrorDB> Prepara(Sentencias& s);
  void PreparaCombinada(Sentencias& s);
  std::optional<ErrorDB> Escribe(Sentencias& s, std::span<const Valor> clave, const Vista& valores);
  std::optional<ErrorDB> Escribe(std::span<const Valor> clave, const Vista& valores);
};

// The statements for the columns `fijadas` marks.
std::optional<ErrorDB> EscritorPorClave::Impl::Prepara(Sentencias& s) {
  Conexion& c = *db.gCnn;
  std::vector<std::string> set;
  for (size_t i = 0; i < columnas.size(); ++i) {
    if (!fijadas[i]) continue;
    set.push_back(columnas[i]);
    s.columnasInsert.push_back(i);
  }
  for (size_t k = 0; k < claves.size(); ++k) {
    bool fijada = false;
    for (size_t i : s.columnasInsert) {
      if (!IgualesSinCaso(columnas[i], claves[k])) continue;
      if (!fijada) s.clavesFijadas.emplace_back(k, i);
      fijada = true;
    }
    if (!fijada) s.clavesInsert.push_back(k);
  }
  std::optional<ErrorDB> error;
  if (!set.empty()) {
    s.actualiza = db.Prepara(c.SqlActualizaPrimera(escrita, set, claves), error);
  } else {
    std::string sql = "SELECT 1 FROM " + Corchetes(escrita);
    for (size_t k = 0; k < claves.size(); ++k)
      sql += (k ? " AND " : " WHERE ") + Corchetes(claves[k]) + "=?";
    s.existe = db.Prepara(sql, error);
  }
  if (error) return error;
  if (s.actualiza) s.actualiza->MantieneClaves();
  PreparaCombinada(s);
  std::string cols, marcas;
  auto agrega = [&](const std::string& n) {
    cols += (cols.empty() ? "" : ",") + Corchetes(n);
    marcas += marcas.empty() ? "?" : ",?";
  };
  for (size_t k : s.clavesInsert) agrega(claves[k]);
  for (size_t i : s.columnasInsert) agrega(columnas[i]);
  s.inserta = db.Prepara(
      "INSERT INTO " + Corchetes(escrita) + " (" + cols + ") VALUES (" + marcas + ")", error);
  if (s.inserta) s.inserta->MantieneClaves();
  return error;
}

void EscritorPorClave::Impl::PreparaCombinada(Sentencias& s) {
  if (!claveUnica) return;
  std::vector<std::string> clavesInsert, set;
  for (size_t k : s.clavesInsert) clavesInsert.push_back(claves[k]);
  for (size_t i : s.columnasInsert) set.push_back(columnas[i]);
  std::optional<ErrorDB> error;
  s.combina = db.Prepara(
      sqlite::ConexionSQLite::SqlInsertaOActualiza(tabla, claves, clavesInsert, set), error);
}

std::optional<ErrorDB> EscritorPorClave::Impl::Escribe(Sentencias& s, std::span<const Valor> clave,
                                                       const Vista& valores) {
  std::optional<ErrorDB> error;
  auto corre = [&](Sentencia& sentencia) {
    int n = 1;
    for (size_t k : s.clavesInsert) sentencia.VinculaPrestado(n++, clave[k]);
    for (size_t i : s.columnasInsert) sentencia.VinculaPrestado(n++, *valores[i]);
    sentencia.Paso(error);
    sentencia.Reinicia();
  };
  if (sinIndice && sinIndice->Falta(clave)) {  // surely new: no lookup
    corre(*s.inserta);
    if (!error) sinIndice->Agrega(clave);
    return error;
  }
  if (UnaSentencia(s, clave, valores)) {
    if (s.eleccion.UsaCombinada()) {
      corre(*s.combina);
      s.eleccion.TrasCombinada();
    } else {
      corre(*s.inserta);
      s.eleccion.TrasInsercion(error.has_value());
    }
    if (!error) return error;
    error.reset();
  }
  bool existe = false;
  if (s.actualiza) {
    int n = 1;
    for (size_t i : s.columnasInsert) s.actualiza->VinculaPrestado(n++, *valores[i]);
    for (const Valor& v : clave) s.actualiza->VinculaPrestado(n++, v);
    s.actualiza->Paso(error);
    existe = !error && s.actualiza->Cambios() > 0;
    s.actualiza->Reinicia();
  } else {
    int n = 1;
    for (const Valor& v : clave) s.existe->VinculaPrestado(n++, v);
    existe = s.existe->Paso(error);
    s.existe->Reinicia();
  }
  if (error || existe) return error;
  corre(*s.inserta);
  if (!error && sinIndice) sinIndice->Agrega(clave);
  return error;
}

EscritorPorClave::EscritorPorClave(DB_Dll& db, std::string tabla,
                                   std::vector<std::string> columnasClave,
                                   std::vector<std::string> columnas)
    : impl_(new Impl{db, std::move(tabla), std::move(columnasClave), std::move(columnas), {}}) {}

EscritorPorClave::~EscritorPorClave() = default;

std::optional<ErrorDB> EscritorPorClave::Escribe(std::span<const Valor> clave,
                                                 std::span<const std::optional<Valor>> valores) {
  return impl_->Escribe(clave, Vista{valores, {}, false});
}

std::optional<ErrorDB> EscritorPorClave::Escribe(std::span<const Valor> clave,
                                                 std::span<const std::optional<Valor>> fila,
                                                 std::span<const int> posiciones) {
  for (int p : posiciones)
    if (p >= static_cast<int>(fila.size()))
      return ErrorDB{kErrGeneral, "Posición fuera de la fila en " + impl_->tabla, 0, "07002",
                     "EscritorPorClave"};
  return impl_->Escribe(clave, Vista{fila, posiciones, true});
}

std::optional<ErrorDB> EscritorPorClave::Impl::Escribe(std::span<const Valor> clave,
                                                       const Vista& valores) {
  if (!db.gCnn)
    return ErrorDB{3704, "La conexión a la base de datos está cerrada.", 0, "08003", "DB_Dll"};
  if (clave.size() != claves.size() || valores.size() != columnas.size())
    return ErrorDB{kErrGeneral, "Cantidad de valores distinta de la de columnas en " + tabla, 0,
                   "07002", "EscritorPorClave"};
  ListaErrores& errores = db.gCnn->Errores();
  errores.clear();
  if (conexion != db.gCnn.get()) {  // the connection was opened again
    cache.clear();
    ultimas.clear();
    ultima = nullptr;
    conexion = db.gCnn.get();
    auto* embebida = dynamic_cast<sqlite::ConexionSQLite*>(db.gCnn.get());
    claveUnica = embebida && embebida->ClaveUnica(tabla, claves);
    // On the server a user who is not an administrator may only have rights on the synonym, as
    // the recordset would name it. The embedded database has no rights, and its synonyms are
    // views whose triggers do not report the rows they change: there the table itself.
    escrita = embebida ? tabla : Utilidades::Trim(db.SS_TSinonimos(" " + tabla + " "));
    sinIndice = ClavesSinIndice::Para(db, tabla, escrita, claves);
  }
  fijadas.resize(valores.size());
  for (size_t i = 0; i < valores.size(); ++i) fijadas[i] = valores[i].has_value() ? 1 : 0;
  if (!ultima || fijadas != ultimas) {
    auto it = cache.find(fijadas);
    if (it == cache.end()) {
      Sentencias s;
      if (auto e = Prepara(s)) {
        errores.push_back(*e);
        return e;
      }
      it = cache.emplace(fijadas, std::move(s)).first;
    }
    ultimas = fijadas;
    ultima = &it->second;
  }
  db.gCnn->AntesDeEscribir();
  auto error = Escribe(*ultima, clave, valores);
  if (error) errores.push_back(*error);
  return error;
}

}  // namespace orba
