/*
 * Writes an updatable recordset's rows back over ODBC by building INSERT and UPDATE text with "?"
 * markers and running it through EjecutaConValores, which binds the values, executes the statement
 * and reads its results. Inserta re-reads the stored row by its given key, by SCOPE_IDENTITY() on
 * SQL Server, or by last_insert_rowid() when rows are known by rowid. It then merges the given and
 * re-read values into the recordset's column order. Actualiza finds the row through Donde and
 * treats zero rows changed as an error. Both call AntesDeEscribir and OlvidaClaves on the
 * connection first, and every execution failure goes through Fallo.
 */
#include "db/odbc/AlmacenOdbc.h"

#include <algorithm>

#include "db/odbc/ConexionOdbc.h"
#include "db/odbc/DiagnosticoOdbc.h"
#include "db/odbc/ResultadosOdbc.h"
#include "util/Texto.h"

namespace orba::odbc {
namespace {

std::string Corchetes(const std::string& n) { return "[" + n + "]"; }

// With an empty list a generic HY000 error is returned, so a failure always carries an error.
ErrorDB Primero(const ListaErrores& e) {
  return e.empty() ? ErrorPropio(kErrGeneral, "HY000", "Error del controlador ODBC") : e.front();
}

// Only the first row is fetched. The result is nullopt when the statement returned no columns or
// no row, and each value keeps its column name.
std::optional<FilaLeida> LeePrimera(SQLHSTMT s) {
  std::vector<ColumnaOdbc> cols = DescribeColumnas(s);
  if (cols.empty() || !SQL_SUCCEEDED(Api().Fetch(s))) return std::nullopt;
  FilaLeida fila;
  for (size_t i = 0; i < cols.size(); ++i)
    fila.emplace_back(cols[i].nombre, LeeColumna(s, static_cast<int>(i), cols[i]));
  return fila;
}

}  // namespace

bool EjecutaConValores(ConexionOdbc& con, const std::string& sql, const std::vector<Valor>& v,
                       ListaErrores& errores, int64_t* filas, std::optional<FilaLeida>* primera) {
  // Each call uses a fresh statement handle, so no state carries between calls.
  Manejador s = con.NuevaSentencia();
  Parametros p(con.FechasComoTexto());
  for (size_t i = 0; i < v.size(); ++i) p.Pone(i + 1, v[i]);
  // When preparing or binding fails, the statement's diagnostics are appended to errores and
  // nothing is executed.
  if (!SQL_SUCCEEDED(con.PreparaTexto(s.get(), sql)) || !p.Vincula(s.get(), errores)) {
    AnotaDiagnosticos(SQL_HANDLE_STMT, s.get(), errores);
    return false;
  }
  // Every result is read and checked: an error may follow the rows.
  SQLLEN n = -1;
  // Since *primera stays empty until a read finds a row, the callback keeps the first row found
  // and ignores any later ones.
  bool ok = LeeResultados(s.get(), Api().Execute(s.get()), errores, n, [&] {
    if (primera && !*primera) *primera = LeePrimera(s.get());
  });
  // The count is handed back even when execution failed, and it stays -1 if LeeResultados never
  // set it.
  if (filas) *filas = n;
  return ok;
}

// COLUMN_NAME is the fourth column (index 3) of the driver's primary-key result. A failed call, or
// a result with fewer than four columns, yields an empty list rather than an error.
std::vector<std::string> ClavePrimaria(ConexionOdbc& con, const std::string& tabla) {
  std::vector<std::string> r;
  Manejador s = con.NuevaSentencia();
  TextoAncho t = Ancho(tabla);
  if (!SQL_SUCCEEDED(Api().PrimaryKeysW(s.get(), t.data()))) return r;
  std::vector<ColumnaOdbc> cols = DescribeColumnas(s.get());
  while (cols.size() >= 4 && SQL_SUCCEEDED(Api().Fetch(s.get()))) {
    Valor c = LeeColumna(s.get(), 3, cols[3]);
    if (!c.EsNulo()) r.push_back(c.Texto());
  }
  return r;
}

std::optional<ErrorDB> AlmacenOdbc::Inserta(const std::vector<std::string>& columnas,
                                            const std::vector<Valor>& valores,
                                            std::vector<Valor>& fila, int64_t& identidad) {
  con_->AntesDeEscribir();
  con_->OlvidaClaves(tabla_);
  std::string cols, marcas;
  for (size_t i = 0; i < columnas.size(); ++i) {
    cols += (i ? "," : "") + Corchetes(columnas[i]);
    marcas += i ? ",?" : "?";
  }
  // With no assigned columns the text is "INSERT INTO [t] DEFAULT VALUES"; with {a,b} it is
  // "INSERT INTO [t] ([a],[b]) VALUES (?,?)".
  std::string sql =
      "INSERT INTO " + Corchetes(tabla_) +
      (columnas.empty() ? " DEFAULT VALUES" : " (" + cols + ") VALUES (" + marcas + ")");
  ListaErrores errores;
  std::optional<FilaLeida> leida;
  // A key re-read is possible only when every key column was assigned a non-NULL value; otherwise
  // a single key column on SQL Server falls to the SCOPE_IDENTITY() batch.
  auto clave = RelecturaPorClave(columnas, valores);
  // A key the row does not give is the server's identity: read back in the same batch, the
  // only scope where SCOPE_IDENTITY() names this row (none when the table has no identity).
  std::string identidadServidor =
      !clave && con_->Dialecto_() == Dialecto::SqlServer && id_.claves.size() == 1
          ? "; SELECT * FROM " + Corchetes(tabla_) + " WHERE " + Corchetes(id_.claves[0]) +
                " = SCOPE_IDENTITY()"
          : "";
  // The INSERT and the appended SELECT run as one batch, and a read-back row is requested only
  // when the SELECT is present.
  if (!EjecutaConValores(*con_, sql + identidadServidor, valores, errores, nullptr,
                         identidadServidor.empty() ? nullptr : &leida))
    return Fallo(errores);
  // The identity stays -1 unless the rowid re-read below yields one.
  identidad = -1;
  if (clave) {
    // The stored row (defaults and computed values included), found again by its key; a
    // failed re-read leaves the values given (the row is stored all the same).
    ListaErrores sinFila;
    // A failed re-read is not reported: its errors go to a list that is then dropped, and leida
    // may stay empty.
    EjecutaConValores(*con_, "SELECT * FROM " + Corchetes(tabla_) + clave->first, clave->second,
                      sinFila, nullptr, &leida);
  } else if (id_.rowid) {
    // The stored row (defaults and computed values included), by the rowid just given.
    EjecutaConValores(*con_,
                      "SELECT rowid AS orba_fila_, * FROM " + Corchetes(tabla_) +
                          " WHERE rowid = last_insert_rowid()",
                      {}, errores, nullptr, &leida);
    // The rowid comes first because of "rowid AS orba_fila_", so front() holds it.
    if (leida && !leida->empty()) identidad = static_cast<int64_t>(leida->front().second.Numero());
  }
  // Each recordset column starts as NULL, takes its assigned value, and is then overridden by the
  // re-read value (names compared ignoring case). For example, columns {id,nombre,alta} with only
  // nombre assigned and no re-read give {NULL,nombre,NULL}.
  fila.assign(columnasRs_.size(), Valor());
  for (size_t i = 0; i < columnasRs_.size(); ++i) {
    for (size_t k = 0; k < columnas.size(); ++k)
      if (IgualesSinCaso(columnas[k], columnasRs_[i])) fila[i] = valores[k];
    if (!leida) continue;
    for (const auto& [n, v] : *leida)
      if (IgualesSinCaso(n, columnasRs_[i])) fila[i] = v;
  }
  return std::nullopt;
}

// The first error is also passed to the connection's TrasFallo before being returned.
ErrorDB AlmacenOdbc::Fallo(const ListaErrores& errores) const {
  ErrorDB e = Primero(errores);
  con_->TrasFallo(e);
  return e;
}

// "WHERE" on the primary key and its values, when the inserted row gives every key column.
std::optional<std::pair<std::string, std::vector<Valor>>> AlmacenOdbc::RelecturaPorClave(
    const std::vector<std::string>& columnas, const std::vector<Valor>& valores) const {
  // For key {a,b} assigned a=1 and b=2, the result is " WHERE [a]=? AND [b]=?" with {1,2}. A
  // missing or NULL key column gives nullopt.
  if (id_.rowid || id_.claves.empty()) return std::nullopt;
  std::pair<std::string, std::vector<Valor>> r;
  for (const auto& k : id_.claves) {
    auto it = std::find_if(columnas.begin(), columnas.end(),
                           [&](const std::string& c) { return IgualesSinCaso(c, k); });
    if (it == columnas.end() || valores[it - columnas.begin()].EsNulo()) return std::nullopt;
    r.first += (r.first.empty() ? " WHERE " : " AND ") + Corchetes(k) + "=?";
    r.second.push_back(valores[it - columnas.begin()]);
  }
  return r;
}

std::string AlmacenOdbc::Donde(int64_t identidad, const std::vector<std::string>& todas,
                               const std::vector<Valor>& original,
                               std::vector<Valor>& parametros) const {
  // A known rowid identifies the row by itself, with a single parameter.
  if (id_.rowid && identidad >= 0) {
    parametros.emplace_back(identidad);
    return " WHERE rowid = ?";
  }
  std::string donde;
  // Otherwise the condition uses the key columns, or every column when the table has no key. A
  // NULL original is matched with IS NULL and no parameter, since "=NULL" never matches; for
  // example, key {id} with original 7 gives " WHERE [id]=?" with 7.
  for (size_t i = 0; i < todas.size(); ++i) {
    bool clave = id_.claves.empty();
    for (const auto& k : id_.claves) clave = clave || IgualesSinCaso(k, todas[i]);
    if (!clave) continue;
    donde += (donde.empty() ? " WHERE " : " AND ") + Corchetes(todas[i]);
    if (original[i].EsNulo()) {
      donde += " IS NULL";
    } else {
      donde += "=?";
      parametros.push_back(original[i]);
    }
  }
  return donde;
}

std::optional<ErrorDB> AlmacenOdbc::Actualiza(int64_t identidad,
                                              const std::vector<std::string>& todas,
                                              const std::vector<Valor>& original,
                                              const std::vector<std::string>& columnas,
                                              const std::vector<Valor>& valores) {
  con_->AntesDeEscribir();
  con_->OlvidaClaves(tabla_);
  std::string sql = "UPDATE " + Corchetes(tabla_) + " SET ";
  for (size_t i = 0; i < columnas.size(); ++i)
    sql += (i ? "," : "") + Corchetes(columnas[i]) + "=?";
  // The parameters follow the order of the markers: the SET values first, then the WHERE values
  // that Donde appends.
  std::vector<Valor> parametros = valores;
  sql += Donde(identidad, todas, original, parametros);
  ListaErrores errores;
  int64_t filas = 0;
  if (!EjecutaConValores(*con_, sql, parametros, errores, &filas)) return Fallo(errores);
  // When no row matched (changed or deleted since it was read, or its original values no longer
  // match), the method returns an error with this fixed number, so Update fails.
  if (filas == 0)
    return ErrorPropio(static_cast<long>(0x80040E38), "HY000",
                       "No se encuentra la fila para actualizar. Algunos valores pueden haber "
                       "cambiado desde la última lectura.");
  return std::nullopt;
}

}  // namespace orba::odbc
