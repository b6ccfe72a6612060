/*
 * Walks every result of one execution with MoreResults: it notes diagnostics, hands each result
 * set to the callback and keeps the last row count. SigueTrasError decides when an error ends the
 * walk.
 */
#include "db/odbc/ResultadosOdbc.h"

#include "db/odbc/DiagnosticoOdbc.h"

namespace orba::odbc {
namespace {

bool MismoError(const ErrorDB& a, const ErrorDB& b) {
  return a.estadoSql == b.estadoSql && a.nativo == b.nativo && a.descripcion == b.descripcion;
}

// Notes the diagnostics of an error result; false when reading must stop.
bool SigueTrasError(SQLHSTMT s, ListaErrores& errores) {
  size_t antes = errores.size();
  AnotaDiagnosticos(SQL_HANDLE_STMT, s, errores);
  // The walk stops when the error added no diagnostic, or repeated the last one noted, or shows
  // the connection is gone.
  bool nuevo =
      errores.size() > antes && (antes == 0 || !MismoError(errores[antes - 1], errores.back()));
  return nuevo && !SinRespuesta(errores.back());
}

}  // namespace

bool SinRespuesta(const ErrorDB& e) {
  return e.estadoSql.rfind("08", 0) == 0 || e.estadoSql == "HYT00" || e.estadoSql == "HYT01";
}

bool LeeResultados(SQLHSTMT s, SQLRETURN rc, ListaErrores& errores, SQLLEN& propia,
                   const std::function<void()>& conFilas) {
  bool ok = true;
  propia = -1;
  for (bool primera = true; rc != SQL_INVALID_HANDLE; primera = false) {
    // A SQL_NO_DATA on the first pass is the execution's own return and counts as zero rows.
    if (rc == SQL_NO_DATA && !primera) break;
    if (rc == SQL_ERROR) {
      ok = false;
      if (!SigueTrasError(s, errores)) return false;
    } else if (rc == SQL_SUCCESS_WITH_INFO) {
      AnotaDiagnosticos(SQL_HANDLE_STMT, s, errores);
    }
    SQLSMALLINT columnas = 0;
    SQLLEN filas = -1;
    if (rc == SQL_NO_DATA) propia = 0;
    if (SQL_SUCCEEDED(rc) && SQL_SUCCEEDED(Api().NumResultCols(s, &columnas)) && columnas > 0) {
      if (conFilas) conFilas();
    } else if (SQL_SUCCEEDED(rc) && SQL_SUCCEEDED(Api().RowCount(s, &filas)) && filas >= 0) {
      propia = filas;
    }
    rc = Api().MoreResults(s);
  }
  return ok;
}

}  // namespace orba::odbc
