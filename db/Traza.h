#pragma once
// The statement trace for support staff (--traza): every statement the tool sends, in the
// system's own form (before any rewrite for the engine), with bound values written as literals.
// Each entry is a block that a query window or sqlcmd can run as it stands:
//   -- 2026-12-13 08:41:52.123 | ImportaLegajos | 3 filas | 0.412 ms
//   INSERT INTO p_ma_legajos (...) VALUES (...)
//   GO
// An error replaces the rows ("error 8152 [22001] descripción"). A prepared statement is written
// in full on its first run and on every failed run; its other runs are counted and written once,
// as a comment, when the statement ends. Entries of prepared statements in the engine's own
// dialect carry "-- dialecto: ..." before the statement. Passwords never reach the file.
// The file is flushed after every entry; a failed write stops the trace and leaves a warning.
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/ErrorDB.h"
#include "util/Valor.h"

namespace orba {

class Sentencia;

class Traza : public std::enable_shared_from_this<Traza> {
 public:
  // Opens (empties) the trace file; nullptr with `error` set when it cannot be created.
  static std::shared_ptr<Traza> Abre(const std::string& archivo, std::string& error);

  // Tells, at each entry, the converter the statement belongs to (empty: none).
  void OrigenConvertidor(std::function<std::string()> origen) { convertidor_ = std::move(origen); }
  // The connection in use (its password items masked).
  void Conexion(std::string_view cadena);
  // One statement run: the rows affected (negative: a recordset) or the first error.
  void Sentencia(std::string_view sql, double ms, int64_t filas, const ErrorDB* error,
                 std::string_view dialecto = {});
  // A prepared statement traced run by run (bindings replace its "?" markers).
  std::unique_ptr<orba::Sentencia> Envuelve(std::unique_ptr<orba::Sentencia> s, std::string sql,
                                            std::string dialecto);

  // A comment line of the trace (the summary of a repeated statement).
  void Comentario(std::string_view texto);

  // Why the trace stopped being written, or empty.
  const std::string& Aviso() const { return aviso_; }
  const std::string& Archivo() const { return archivo_; }

 private:
  void Escribe(const std::string& bloque);

  std::string archivo_;
  std::ofstream salida_;
  std::function<std::string()> convertidor_;
  std::string aviso_;
};

// Text helpers of the trace (exposed for the tests).
namespace traza {
std::string Ahora();  // local date and time with milliseconds
// A value as a T-SQL literal: NULL, a number, or a quoted text (quotes doubled).
std::string Literal(const Valor& v);
// Puts the literals in place of the "?" markers that stand outside quotes and brackets.
std::string ConValores(std::string_view sql, const std::vector<Valor>& valores);
// A statement that names a password keeps none of its quoted texts ("'****'").
std::string OcultaSentencia(std::string_view sql);
}  // namespace traza

}  // namespace orba
