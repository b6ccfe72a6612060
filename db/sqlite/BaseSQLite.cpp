/*
 * Maps SQLite result codes to the platform's error records, binds Valor values to statement
 * parameters, and reads columns back into Valor. The declared type of each column is used to
 * recover dates, Booleans and currency, which SQLite stores as text, integers or reals. Prepara
 * reports failure through a null Stmt plus the error out-parameter. EjecutaSimple builds on it to
 * run a statement to completion and discard any rows.
 */
#include "db/sqlite/BaseSQLite.h"

#include <cmath>

#include "util/Moneda.h"
#include "util/Texto.h"

namespace orba::sqlite {

// Every error built here has the origin "SQLite"; the caller chooses the platform number, native
// code and SQL state, as Error does below.
ErrorDB ErrorTexto(long numero, long nativo, std::string_view estado, std::string descripcion) {
  ErrorDB e;
  e.numero = numero;
  e.nativo = nativo;
  e.estadoSql = std::string(estado);
  e.descripcion = std::move(descripcion);
  e.origen = "SQLite";
  return e;
}

ErrorDB Error(sqlite3* db, int rc) {
  // With a handle, the engine's last message and extended code describe the failure. Without one,
  // only the generic text for rc is available, and rc itself is reported as the native code.
  std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  int ext = db ? sqlite3_extended_errcode(db) : rc;
  // Only the primary code in the low byte decides the class, so extended constraint codes still
  // count as constraint violations.
  if ((rc & 0xff) == SQLITE_CONSTRAINT) {
    // A failing CHECK named largo_... is reported as string truncation rather than as a plain
    // violation; the match is on the message text and ignores case.
    if (ContieneSinCaso(msg, "constraint failed: largo_"))
      return ErrorTexto(kErrRestriccion, kNativoTruncado, "22001",
                        "Se truncarían los datos de cadena o binarios (" + msg + ")");
    return ErrorTexto(kErrRestriccion, ext, "23000", msg);
  }
  // A generic SQLITE_ERROR is classified by its message: first a missing table, then the phrases
  // of syntax and name-resolution errors; any other message falls through to the general error.
  if ((rc & 0xff) == SQLITE_ERROR) {
    if (ContieneSinCaso(msg, "no such table")) return ErrorTexto(kErrCancelado, ext, "42S02", msg);
    if (ContieneSinCaso(msg, "syntax error") || ContieneSinCaso(msg, "no such column") ||
        ContieneSinCaso(msg, "no such function") || ContieneSinCaso(msg, "incomplete input") ||
        ContieneSinCaso(msg, "unrecognized token") || ContieneSinCaso(msg, "values for"))
      return ErrorTexto(kErrSintaxis, ext, "42000", msg);
  }
  return ErrorTexto(kErrGeneral, ext, "HY000", msg);
}

// Texts are bound with SQLITE_TRANSIENT, so the engine copies them and the Valor may be destroyed
// right after the call.
void Vincula(sqlite3_stmt* s, int i, const Valor& v) {
  struct V {
    sqlite3_stmt* s;
    int i;
    void operator()(std::monostate) const { sqlite3_bind_null(s, i); }
    void operator()(int64_t x) const { sqlite3_bind_int64(s, i, x); }
    void operator()(double x) const { sqlite3_bind_double(s, i, x); }
    void operator()(const std::string& x) const {
      sqlite3_bind_text(s, i, x.data(), static_cast<int>(x.size()), SQLITE_TRANSIENT);
    }
    void operator()(const Fecha&) const {}
    void operator()(const Moneda& m) const {
      // Currency is bound as a real: the stored count divided by Moneda::kEscala, which Lee
      // reverses for columns declared MONEY or CURRENCY.
      sqlite3_bind_double(s, i, static_cast<double>(m.Diezmilesimos()) / Moneda::kEscala);
    }
    // Booleans are stored as 1 or 0; Lee turns them back into bool when the column is declared BIT
    // or BOOL.
    void operator()(bool b) const { sqlite3_bind_int(s, i, b ? 1 : 0); }
  };
  // Dates are bound as the text Valor::Texto gives them, copied by the engine.
  if (std::holds_alternative<Fecha>(v.Dato_())) {
    std::string iso = v.Texto();
    sqlite3_bind_text(s, i, iso.data(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
    return;
  }
  std::visit(V{s, i}, v.Dato_());
}

namespace {

enum class Clase { Otra, Fecha, Booleano, Moneda };

// Matching is by substring of the upper-cased declared type, so DATETIME, SMALLDATETIME and
// TIMESTAMP are all dates. Dates are tested first. An expression column has no declared type and
// gives Otra.
Clase ClaseDeclarada(const char* tipo) {
  if (!tipo) return Clase::Otra;
  std::string t = MayusculasAscii(tipo);
  if (t.find("DATE") != std::string::npos || t.find("TIME") != std::string::npos)
    return Clase::Fecha;
  if (t.find("BIT") != std::string::npos || t.find("BOOL") != std::string::npos)
    return Clase::Booleano;
  if (t.find("MONEY") != std::string::npos || t.find("CURRENCY") != std::string::npos)
    return Clase::Moneda;
  return Clase::Otra;
}

std::optional<Fecha> FechaIso(std::string_view s) {
  // Only the exact form YYYY-MM-DD is accepted, so a text with a time part stays text. The day is
  // checked against 1..31, not against the month; "2024-13-01" is refused because of its month.
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  Fecha f;
  f.anio = std::atoi(std::string(s.substr(0, 4)).c_str());
  f.mes = std::atoi(std::string(s.substr(5, 2)).c_str());
  f.dia = std::atoi(std::string(s.substr(8, 2)).c_str());
  if (f.mes < 1 || f.mes > 12 || f.dia < 1 || f.dia > 31) return std::nullopt;
  return f;
}

}  // namespace

Valor Lee(sqlite3_stmt* s, int i) {
  int tipo = sqlite3_column_type(s, i);
  // A stored NULL is an empty Valor whatever the declared type.
  if (tipo == SQLITE_NULL) return Valor();
  Clase clase = ClaseDeclarada(sqlite3_column_decltype(s, i));
  // Under BIT or BOOL, any nonzero integer is true; under MONEY or CURRENCY the integer goes
  // through DesdeEntero; a date column holding an integer stays an integer.
  if (tipo == SQLITE_INTEGER) {
    int64_t v = sqlite3_column_int64(s, i);
    if (clase == Clase::Booleano) return Valor(v != 0);
    if (clase == Clase::Moneda) return Valor(Moneda::DesdeEntero(v));
    return Valor(v);
  }
  if (tipo == SQLITE_FLOAT) {
    double d = sqlite3_column_double(s, i);
    if (clase == Clase::Moneda)
      return Valor(Moneda::DesdeDiezmilesimos(std::llround(d * Moneda::kEscala)));
    return Valor(d);
  }
  // Text is read with its byte length, so embedded zero bytes are kept. A date column gives a
  // Fecha only when its text parses; otherwise the text is returned as it is.
  const char* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
  std::string texto(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(s, i)));
  if (clase == Clase::Fecha) {
    if (auto f = FechaIso(texto)) return Valor(*f);
  }
  return Valor(std::move(texto));
}

Stmt Prepara(sqlite3* db, std::string_view sql, std::optional<ErrorDB>& error) {
  sqlite3_stmt* s = nullptr;
  // The view is passed with its length, so it need not be zero-terminated. Only the first
  // statement is compiled; any text after it is ignored.
  int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &s, nullptr);
  if (rc != SQLITE_OK) {
    error = Error(db, rc);
    sqlite3_finalize(s);
    return nullptr;
  }
  // SQLITE_OK with no statement means the text held only whitespace or comments. Reporting it as a
  // syntax error means callers always get either a statement or an error.
  if (!s) {
    error = ErrorTexto(kErrSintaxis, 0, "42000", "sentencia vacía");
    return nullptr;
  }
  return Stmt(s);
}

std::optional<ErrorDB> EjecutaSimple(sqlite3* db, const std::string& sql) {
  std::optional<ErrorDB> error;
  Stmt s = Prepara(db, sql, error);
  if (!s) return error;
  int rc;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) return Error(db, rc);
  return std::nullopt;
}

}  // namespace orba::sqlite
