// Schema through the driver's catalog functions.
#include <map>
#include <set>

#include "db/ColumnasFecha.h"
#include "db/odbc/ConexionOdbc.h"
#include "db/odbc/DiagnosticoOdbc.h"
#include "util/Texto.h"

namespace orba::odbc {
namespace {

// The length comes from the indicator in bytes, converted to wide units and capped at 511, which
// leaves the last unit free. When the driver reports SQL_NO_TOTAL, 511 units are taken.
std::optional<std::string> Texto(SQLHSTMT s, SQLUSMALLINT col) {
  SQLWCHAR b[512] = {};
  SQLLEN ind = 0;
  if (!SQL_SUCCEEDED(Api().GetData(s, col, SQL_C_WCHAR, b, sizeof b, &ind)) || ind == SQL_NULL_DATA)
    return std::nullopt;
  size_t n = ind == SQL_NO_TOTAL ? 511 : std::min<size_t>(ind / sizeof(SQLWCHAR), 511);
  return Utf8(b, n);
}

// A failed read and a NULL column both give nothing.
std::optional<int64_t> Entero(SQLHSTMT s, SQLUSMALLINT col) {
  SQLINTEGER v = 0;
  SQLLEN ind = 0;
  if (!SQL_SUCCEEDED(Api().GetData(s, col, SQL_C_SLONG, &v, sizeof v, &ind)) ||
      ind == SQL_NULL_DATA)
    return std::nullopt;
  return v;
}

bool EsTablaOVista(const std::string& tipo) {
  return IgualesSinCaso(tipo, "TABLE") || IgualesSinCaso(tipo, "VIEW");
}

}  // namespace

// In the ODBC tables result set, column 3 is the name and column 4 the type. Only TABLE and VIEW
// rows are kept. On failure, the diagnostics are recorded and the list is empty.
std::vector<std::string> ConexionOdbc::Tablas() {
  std::vector<std::string> r;
  Manejador s = NuevaSentencia();
  if (!SQL_SUCCEEDED(Api().TablesW(s.get()))) {
    Anota(SQL_HANDLE_STMT, s.get());
    return r;
  }
  while (SQL_SUCCEEDED(Api().Fetch(s.get()))) {
    auto nombre = Texto(s.get(), 3);
    auto tipo = Texto(s.get(), 4);
    if (nombre && tipo && EsTablaOVista(*tipo)) r.push_back(*nombre);
  }
  return r;
}

// Column 4 of the ODBC columns result set is the column name.
std::vector<std::string> ConexionOdbc::Columnas(const std::string& tabla) {
  std::vector<std::string> r;
  Manejador s = NuevaSentencia();
  TextoAncho t = Ancho(tabla);
  if (!SQL_SUCCEEDED(Api().ColumnsW(s.get(), t.data()))) {
    Anota(SQL_HANDLE_STMT, s.get());
    return r;
  }
  while (SQL_SUCCEEDED(Api().Fetch(s.get())))
    if (auto c = Texto(s.get(), 4)) r.push_back(*c);
  return r;
}

std::optional<TipoColumna> ConexionOdbc::TipoDeColumna(const std::string& tabla,
                                                       const std::string& columna) {
  if (dialecto_ == Dialecto::SQLite || tabla.empty() || columna.empty()) return std::nullopt;
  // try_emplace stores an empty map on the first request, so the catalog is asked once per table,
  // even when it lists nothing. The cache is cleared when EjecutaUna runs CREATE, ALTER or DROP.
  auto [it, nueva] = tipos_.try_emplace(MayusculasAscii(tabla));
  // A synonym has no columns in the catalog: those of its table (SS_MA_CUENTAS: MA_CUENTAS).
  if (nueva && MayusculasAscii(tabla).rfind("SS_", 0) == 0) {
    // The recursive call fills the base table's entry. When the base has columns, its map is
    // copied to the synonym. When the base has none and the column was not found, the synonym
    // itself is asked.
    auto propia = TipoDeColumna(tabla.substr(3), columna);
    auto& base = tipos_[MayusculasAscii(tabla.substr(3))];
    if (!base.empty()) it->second = base;
    if (propia || !base.empty()) return propia;
  }
  if (nueva) {
    Manejador s = NuevaSentencia();
    TextoAncho t = Ancho(tabla);
    if (SQL_SUCCEEDED(Api().ColumnsW(s.get(), t.data()))) {
      while (SQL_SUCCEEDED(Api().Fetch(s.get()))) {
        auto nombre = Texto(s.get(), 4);
        // These are columns 5, 7 and 9: data type, size and decimal digits. A NULL or negative
        // size becomes 0, and a NULL scale becomes 0. Rows without a name or type are skipped.
        auto tipo = Entero(s.get(), 5), tamano = Entero(s.get(), 7), escala = Entero(s.get(), 9);
        if (!nombre || !tipo) continue;
        it->second[MayusculasAscii(*nombre)] = {
            static_cast<SQLSMALLINT>(*tipo),
            static_cast<SQLULEN>(std::max<int64_t>(tamano.value_or(0), 0)),
            static_cast<SQLSMALLINT>(escala.value_or(0))};
      }
    }
  }
  auto c = it->second.find(MayusculasAscii(columna));
  if (c == it->second.end()) return std::nullopt;
  return c->second;
}

bool ConexionOdbc::ClaveIndexada(const std::string& tabla, const std::vector<std::string>& claves) {
  Manejador s = NuevaSentencia();
  TextoAncho t = Ancho(tabla);
  // The statistics result set gives the index name in column 6, the position in column 8 and the
  // column in column 9. A failed call answers true and is not recorded.
  if (!SQL_SUCCEEDED(Api().StatisticsW(s.get(), t.data()))) return true;  // cannot tell
  std::map<std::string, std::vector<std::string>> indices;                // name -> leading columns
  while (SQL_SUCCEEDED(Api().Fetch(s.get()))) {
    auto nombre = Texto(s.get(), 6), columna = Texto(s.get(), 9);
    auto posicion = Entero(s.get(), 8);
    if (!nombre || !columna || !posicion || *posicion < 1) continue;
    auto& cols = indices[*nombre];
    // Rows may arrive out of order, so the vector grows to the position reported. Positions not
    // yet seen stay as empty strings.
    if (static_cast<size_t>(*posicion) > cols.size()) cols.resize(*posicion);
    cols[*posicion - 1] = MayusculasAscii(*columna);
  }
  std::set<std::string> buscadas;
  for (const auto& k : claves) buscadas.insert(MayusculasAscii(k));
  for (const auto& [nombre, cols] : indices) {
    // Keys match an index when its first N columns equal the keys as a set, order ignored, with N
    // the number of distinct keys. Keys {B,A} match index (A,B,C). With no keys, any listed index
    // answers true.
    if (cols.size() < buscadas.size()) continue;
    std::set<std::string> primeras(cols.begin(), cols.begin() + buscadas.size());
    if (primeras == buscadas) return true;
  }
  return false;
}

// TABLE -> its date COLUMNS, learnt once from the catalog (forgotten after a schema change).
// Declared DATE, DATETIME or TIME; or plain TEXT under a name the product treats as a date (the
// rule the embedded engine follows, so both backends read the same statements alike).
static bool EsColumnaFecha(const std::string& tipo, const std::string& columna) {
  // The type name is upper-cased. DATETIME, SMALLDATETIME and TIMESTAMP all match by substring.
  return tipo.find("DATE") != std::string::npos || tipo.find("TIME") != std::string::npos ||
         (tipo == "TEXT" &&
          (EsNombreColumnaFecha(columna) || MayusculasAscii(columna).rfind("FECHA", 0) == 0));
}

// Some drivers list columns only for a named table: one catalog call per table.
const FechasPorTabla& ConexionOdbc::MapaFechas() const {
  // The map is filled only while it is empty, so with no tables the catalog is read again on every
  // call. Each table gets an entry even when its column call fails.
  if (!fechas_.empty()) return fechas_;
  for (const std::string& tabla : const_cast<ConexionOdbc*>(this)->Tablas()) {
    auto& fechas = fechas_[MayusculasAscii(tabla)];
    // The statement is built directly rather than through NuevaSentencia. It therefore skips that
    // function's row flush and query timeout, which also keeps this method const.
    Manejador s(SQL_HANDLE_STMT, dbc_.get());
    TextoAncho t = Ancho(tabla);
    if (!SQL_SUCCEEDED(Api().ColumnsW(s.get(), t.data()))) continue;
    while (SQL_SUCCEEDED(Api().Fetch(s.get()))) {
      auto columna = Texto(s.get(), 4);
      std::string tipo = MayusculasAscii(Texto(s.get(), 6).value_or(""));
      if (columna && EsColumnaFecha(tipo, *columna)) fechas.insert(MayusculasAscii(*columna));
    }
  }
  return fechas_;
}

bool ConexionOdbc::EsTabla(std::string_view nombre) const {
  // A name counts as a table when Tablas listed it, whether or not it has date columns.
  return MapaFechas().count(MayusculasAscii(nombre)) > 0;
}

bool ConexionOdbc::EsFecha(const std::vector<std::string>& tablas, std::string_view columna) const {
  return orba::FechaEnTablas(MapaFechas(), tablas, columna);
}

}  // namespace orba::odbc
