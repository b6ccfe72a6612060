// Reading the driver's diagnostic records.
#include "db/odbc/DiagnosticoOdbc.h"

#include <algorithm>
#include <vector>

#include "db/Texto.h"
#include "db/odbc/Ancho.h"

namespace orba::odbc {
namespace {

// True for SQL state 22001, for driver text saying the value would be truncated, or for a failed
// constraint whose name starts with largo_.
bool EsTruncado(std::string_view estado, std::string_view texto) {
  return estado == "22001" || ContieneSinCaso(texto, "would be truncated") ||
         ContieneSinCaso(texto, "constraint failed: largo_");
}

// Drivers that report every failure as HY000 (the SQLite driver) tell the class in the text.
std::string EstadoPorTexto(const std::string& estado, std::string_view texto) {
  // Only HY000 is reread from the text. Any other state the driver gives is kept as it is.
  if (estado != "HY000") return estado;
  if (ContieneSinCaso(texto, "constraint")) return "23000";
  if (ContieneSinCaso(texto, "no such table")) return "42S02";
  for (const char* s : {"syntax error", "no such column", "no such function", "incomplete input",
                        "unrecognized token"})
    if (ContieneSinCaso(texto, s)) return "42000";
  return estado;
}

}  // namespace

// 42S02 has to be tested before the general 42 prefix, or an unknown table would count as a syntax
// error.
long NumeroDeEstado(std::string_view estado) {
  if (estado.substr(0, 2) == "23") return kErrRestriccion;
  if (estado == "42S02") return kErrCancelado;
  if (estado.substr(0, 2) == "42" || estado.substr(0, 2) == "37") return kErrSintaxis;
  return kErrGeneral;
}

ErrorDB ErrorPropio(long numero, std::string_view estado, std::string descripcion) {
  ErrorDB e;
  e.numero = numero;
  e.estadoSql = std::string(estado);
  e.descripcion = std::move(descripcion);
  e.origen = "ODBC";
  return e;
}

void AnotaDiagnosticos(SQLSMALLINT tipo, SQLHANDLE handle, ListaErrores& lista, bool informativos) {
  // Records are numbered from 1. The loop stops at the first call that does not succeed, which is
  // normally SQL_NO_DATA after the last record.
  for (SQLSMALLINT i = 1;; ++i) {
    // Five characters of SQL state plus the terminator.
    SQLWCHAR estado[6] = {};
    SQLINTEGER nativo = 0;
    std::vector<SQLWCHAR> texto(1024);
    SQLSMALLINT largo = 0;
    SQLRETURN rc = SQLGetDiagRecW(tipo, handle, i, estado, &nativo, texto.data(),
                                  static_cast<SQLSMALLINT>(texto.size()), &largo);
    // If the message was cut short, largo holds its full length in characters, so the record is
    // read again with room for the terminator.
    if (rc == SQL_SUCCESS_WITH_INFO && largo >= static_cast<SQLSMALLINT>(texto.size())) {
      texto.resize(largo + 1);
      rc = SQLGetDiagRecW(tipo, handle, i, estado, &nativo, texto.data(),
                          static_cast<SQLSMALLINT>(texto.size()), &largo);
    }
    if (!SQL_SUCCEEDED(rc)) break;
    ErrorDB e;
    // The min keeps the length inside the buffer in case the text was cut short again.
    e.descripcion = Utf8(texto.data(), std::min<size_t>(largo, texto.size() - 1));
    e.estadoSql = EstadoPorTexto(Utf8(estado, 5), e.descripcion);
    e.nativo = nativo;
    e.numero = NumeroDeEstado(e.estadoSql);
    e.origen = "ODBC";
    // This replaces whatever native error the driver reported.
    if (EsTruncado(e.estadoSql, e.descripcion)) e.nativo = kNativoTruncado;
    // Informational records (01xxx: changed database, language...) are not errors.
    if (!informativos && e.estadoSql.rfind("01", 0) == 0) continue;
    lista.push_back(std::move(e));
  }
}

}  // namespace orba::odbc
