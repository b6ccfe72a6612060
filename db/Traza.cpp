// The statement trace: entries, literals in place of bound values, masked passwords.
#include "db/Traza.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>

#include "db/Conexion.h"
#include "db/odbc/CadenaOdbc.h"
#include "util/Texto.h"

namespace orba {

// The "%S" field of a time_t holds whole seconds only, so the milliseconds come from the epoch
// count modulo 1000; for example, 52123 ms past the epoch gives ".123".
std::string traza::Ahora() {
  auto t = std::chrono::system_clock::now();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()) % 1000;
  return fmt::format("{:%Y-%m-%d %H:%M:%S}.{:03d}",
                     fmt::localtime(std::chrono::system_clock::to_time_t(t)), ms.count());
}

namespace {

// An error takes precedence over the row count. Without one, a negative count reads "recordset"
// and any other count reads, for example, "3 filas".
std::string Resultado(int64_t filas, const ErrorDB* error) {
  if (error)
    return fmt::format("error {} [{}] {}", error->numero, error->estadoSql, error->descripcion);
  return filas < 0 ? "recordset" : fmt::format("{} filas", filas);
}

// A comment line never ends early: line breaks of a description become blanks.
std::string UnaLinea(std::string s) {
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  return s;
}

// Where a quoted text ('...', quotes doubled inside) or a bracketed name ends, from its opening.
size_t FinCitado(std::string_view s, size_t i) {
  // A single or double quote closes with itself, and a bracket closes with ']'. Inside quotes a
  // doubled closing character is skipped as an escaped one, so 'it''s' ends at its last quote.
  // Inside brackets the first ']' ends the name.
  char cierra = s[i] == '[' ? ']' : s[i];
  for (size_t j = i + 1; j < s.size(); ++j) {
    if (s[j] != cierra) continue;
    if (cierra != ']' && j + 1 < s.size() && s[j + 1] == cierra) {
      ++j;
      continue;
    }
    return j;
  }
  // An unclosed span runs to the last character, so the caller copies the rest as quoted text and
  // stops.
  return s.size() - 1;
}

bool AbreCitado(char c) { return c == '\'' || c == '"' || c == '['; }

}  // namespace

namespace traza {

// Numbers, money and booleans are written unquoted through Texto(). Every other kind of value is
// quoted, with its single quotes doubled; for example, O'Neil becomes 'O''Neil'.
std::string Literal(const Valor& v) {
  if (v.EsNulo()) return "NULL";
  const auto& d = v.Dato_();
  if (std::holds_alternative<int64_t>(d) || std::holds_alternative<double>(d) ||
      std::holds_alternative<Moneda>(d) || std::holds_alternative<bool>(d))
    return v.Texto();
  std::string r = "'";
  for (char c : v.Texto()) r += c == '\'' ? std::string("''") : std::string(1, c);
  return r + "'";
}

// Quoted and bracketed spans are copied whole, so a '?' inside them is not a marker. Each '?'
// outside them takes the next value in order, and markers beyond the values become NULL; for
// example, "a=? AND b='?'" with {5} gives "a=5 AND b='?'".
std::string ConValores(std::string_view sql, const std::vector<Valor>& valores) {
  std::string r;
  size_t n = 0;
  for (size_t i = 0; i < sql.size(); ++i) {
    if (AbreCitado(sql[i])) {
      size_t fin = FinCitado(sql, i);
      r.append(sql.substr(i, fin - i + 1));
      i = fin;
    } else if (sql[i] == '?') {
      r += n < valores.size() ? Literal(valores[n]) : "NULL";
      ++n;
    } else {
      r += sql[i];
    }
  }
  return r;
}

// Only a statement that contains PASSWORD or PWD, in any letter case, is masked. Every
// single-quoted text in it then becomes '****', not just the password; double-quoted texts and
// bracketed names stay as they are.
std::string OcultaSentencia(std::string_view sql) {
  if (!ContieneSinCaso(sql, "PASSWORD") && !ContieneSinCaso(sql, "PWD")) return std::string(sql);
  std::string r;
  for (size_t i = 0; i < sql.size(); ++i) {
    if (sql[i] != '\'') {
      r += sql[i];
      continue;
    }
    r += "'****'";
    i = FinCitado(sql, i);
  }
  return r;
}

}  // namespace traza

std::shared_ptr<Traza> Traza::Abre(const std::string& archivo, std::string& error) {
  // The trace must be owned by a shared_ptr, because Envuelve calls shared_from_this so that
  // wrapped statements keep the trace alive.
  auto t = std::shared_ptr<Traza>(new Traza());
  t->archivo_ = archivo;
  // trunc empties any earlier trace, and binary mode writes each "\n" exactly as given.
  t->salida_.open(archivo, std::ios::binary | std::ios::trunc);
  if (!t->salida_) {
    error = "no se pudo crear la traza " + archivo;
    return nullptr;
  }
  t->Escribe("-- Traza de sentencias de orbamig, iniciada " + traza::Ahora() + "\n");
  return t;
}

void Traza::Escribe(const std::string& bloque) {
  // Once a warning is set, every later block is dropped, so the trace ends at the first failed
  // write and Aviso reports why.
  if (!aviso_.empty()) return;
  salida_ << bloque;
  // Flushing after each block keeps the file complete up to the last entry even if the process
  // stops afterwards.
  salida_.flush();
  if (!salida_) aviso_ = "no se pudo escribir la traza " + archivo_ + "; se dejó de escribir";
}

void Traza::Comentario(std::string_view texto) {
  Escribe("-- " + UnaLinea(std::string(texto)) + "\n");
}

void Traza::Conexion(std::string_view cadena) {
  Escribe("-- " + traza::Ahora() + " | conexión: " + UnaLinea(odbc::OcultaClave(cadena)) + "\n");
}

void Traza::Sentencia(std::string_view sql, double ms, int64_t filas, const ErrorDB* error,
                      std::string_view dialecto) {
  // The converter is asked again at each entry; when none is set or it returns empty, the entry
  // shows "-".
  std::string conv = convertidor_ ? convertidor_() : "";
  std::string b =
      fmt::format("-- {} | {} | {} | {:.3f} ms\n", traza::Ahora(),
                  conv.empty() ? "-" : UnaLinea(conv), UnaLinea(Resultado(filas, error)), ms);
  if (!dialecto.empty()) b += fmt::format("-- dialecto: {}\n", dialecto);
  // The statement text is masked before writing, and the GO line makes each block a separate
  // batch.
  Escribe(b + traza::OcultaSentencia(sql) + "\nGO\n");
}

}  // namespace orba
