/*
 * Helpers shared by the commercial converters: messages shown to the operator and kept in the
 * report, the report entry of a converter that never starts, running prepared statements to their
 * end, and turning fields into zero-padded numbers or NULL-able codes.
 */
#include "commercial/Comun.h"

#include <fmt/format.h>

#include <cmath>

#include "db/Conexion.h"
#include "db/DB_Dll.h"
#include "util/Utilidades.h"

namespace orba::comercial {

std::string ConCeros(std::string_view campo, int ancho) {
  // The numeric value is rounded half away from zero and padded: "7" at width 4 gives "0007"; a
  // wider value is not cut.
  return fmt::format("{:0{}d}", std::llround(Utilidades::ValorInicial(campo)), ancho);
}

void MensajeCorrida(Contexto& ctx, const std::string& texto) {
  ctx.operador.Mensaje(texto, {});
  ctx.informe.Mensaje(texto);
}

bool NoComienza(Contexto& ctx, std::string_view rutina, const std::string& motivo) {
  ctx.informe.Comienza(std::string(rutina), {});
  ctx.informe.Aviso(motivo);
  ctx.informe.Abandonado();
  ctx.informe.Termina();
  return false;
}

std::optional<ErrorDB> NoPreparada(const std::optional<ErrorDB>& alPreparar, const Sentencia* s) {
  // An error from preparing wins; with none and no statement, a general error stands for the
  // missing connection.
  if (alPreparar || s) return alPreparar;
  ErrorDB e;
  e.numero = kErrGeneral;
  e.descripcion = "sin conexión con la base";
  return e;
}

std::optional<ErrorDB> CorreSentencia(Sentencia& s) {
  std::optional<ErrorDB> e;
  // Steps until Paso returns false; the error it last set is returned, and Reinicia makes the
  // statement ready for the next run.
  while (s.Paso(e)) {
  }
  s.Reinicia();
  return e;
}

std::string Texto(const std::optional<Valor>& v) { return v ? v->Texto() : std::string(); }

Valor CodigoONulo(std::string_view codigo, int ancho) {
  std::string t = Utilidades::Trim(codigo);
  if (t.empty()) return Valor();
  return Valor(Utilidades::FormatoCodigo(t, ancho));
}

bool TablaVacia(DB_Dll& db, const std::string& tabla) {
  std::string sql = "select count(*) from " + tabla;
  Recordset rs;
  db.AbrirRecordset(sql, rs);
  // A query that does not open or returns no row counts as not empty.
  bool vacia = rs.Abierto() && !rs.Eof() && rs.Campo(0).Numero() == 0;
  db.CierraRecordset(rs);
  return vacia;
}

void Mensaje(Contexto& ctx, std::string_view texto) {
  ctx.operador.Mensaje(texto, {});
  ctx.informe.Mensaje(std::string(texto));
}

}  // namespace orba::comercial
