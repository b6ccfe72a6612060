/*
 * Helpers shared by the accounting-entry operations: they quote values for SQL text, convert text
 * to numbers and dates under the platform's rules, read fields by name and turn failures into
 * ErrorContable. Conversion failures and unknown fields throw with the error not yet shown, so a
 * surrounding ConConvencion shows it; a recordset that fails to open throws marked as already
 * shown.
 */
#include "accounting/Apoyo.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "util/Texto.h"
#include "util/Utilidades.h"

namespace orba {

namespace {

constexpr long kErrTipos = 13;  // the platform's "type mismatch"

// Accepts an optional sign, then digits with at most one point and at least one digit: "+1.5" and
// "7." pass, while "", "-", "1.2.3" and "1e5" fail.
bool EsNumeroSimple(std::string_view s) {
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
  bool digitos = false;
  bool punto = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      digitos = true;
    } else if (c == '.' && !punto) {
      punto = true;
    } else {
      return false;
    }
  }
  return digitos;
}

}  // namespace

std::string Esc(std::string_view v) { return ReemplazaSinCaso(v, "'", "''"); }

void FallaConversion(std::string_view valor) {
  ErrorEjecucion e;
  e.numero = kErrTipos;
  e.descripcion = "No coinciden los tipos: '" + std::string(valor) + "'";
  throw ErrorContable(std::move(e), false);
}

std::string NumeroSQL(std::string_view texto) {
  std::string t = Utilidades::Trim(texto);
  // The trimmed text is checked and returned, but the error quotes the text as it came in.
  if (!EsNumeroSimple(t)) FallaConversion(texto);
  return t;
}

double Val(std::string_view texto) { return Utilidades::ValorInicial(texto); }

std::string NumeroTexto(double v) {
  // Whole values below 1e15 in size print as integers, so 12.0 gives "12"; 12.5 goes through fmt.
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<int64_t>(v));
  return fmt::format("{}", v);  // the shortest text that reads back the same
}

int32_t EnteroLargo(std::string_view texto) {
  std::string t = Utilidades::Trim(texto);
  if (!EsNumeroSimple(t)) FallaConversion(texto);
  double v = std::nearbyint(std::stod(t));  // half to even, as the platform rounds
  // The range is checked on the double because converting an out-of-range double to int32_t is
  // undefined.
  if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
    FallaConversion(texto);
  return static_cast<int32_t>(v);
}

std::optional<Fecha> FechaDe(const Valor& v) {
  if (const Fecha* f = std::get_if<Fecha>(&v.Dato_())) return *f;
  const std::string* s = std::get_if<std::string>(&v.Dato_());
  if (!s) return std::nullopt;
  std::string t = Utilidades::Trim(*s);
  // Only the first ten characters are tried as ISO, so a time after the date does not stop it;
  // otherwise the whole trimmed text is read as day/month/year.
  if (auto iso = FechaDesdeIso(std::string_view(t).substr(0, 10))) return iso;
  return FechaDesdeDma(t);
}

Fecha FechaTexto(std::string_view texto) {
  auto f = FechaDe(Valor(std::string(texto)));
  if (!f) FallaConversion(texto);
  return *f;
}

std::string FechaLiteral(const DB_Dll& db, const Fecha& f) { return db.SQLValue(Valor(f), "'"); }

Valor Campo(const Recordset& rs, std::string_view nombre) {
  try {
    return rs.Campo(nombre);
  } catch (const std::out_of_range&) {
    ErrorEjecucion e;
    e.numero = 3265;  // the platform's "item not found in the collection"
    e.descripcion = "No se encontró el campo " + std::string(nombre);
    throw ErrorContable(std::move(e), false);
  }
}

std::string Texto(const Recordset& rs, std::string_view nombre) {
  return Campo(rs, nombre).Texto();
}

bool Verdadero(const Recordset& rs, std::string_view nombre) {
  return Campo(rs, nombre).Numero() != 0;
}

void Abre(DB_Dll& db, std::string sql, Recordset& rs, int cursor, int bloqueo) {
  db.AbrirRecordset(sql, rs, cursor, bloqueo);
  // A closed recordset means failure: the error is the connection's first queued one, or a default
  // one when the list is empty.
  if (rs.Abierto()) return;
  ErrorEjecucion e;
  if (!db.Errores().empty()) e = db.Errores().front();
  throw ErrorContable(std::move(e), true);
}

}  // namespace orba
