// Handles, bound values and reading columns.
#include "db/odbc/ManejadorOdbc.h"

#include <cstring>

#include "db/odbc/DiagnosticoOdbc.h"
#include "util/Utilidades.h"

namespace orba::odbc {

Manejador::Manejador(SQLSMALLINT tipo, SQLHANDLE padre) : tipo_(tipo) {
  // A failed allocation leaves the null handle, so operator bool reports false and the destructor
  // frees nothing.
  if (!SQL_SUCCEEDED(Api().AllocHandle(tipo, padre, &h_))) h_ = SQL_NULL_HANDLE;
}

Manejador::~Manejador() {
  if (h_ != SQL_NULL_HANDLE) Api().FreeHandle(tipo_, h_);
}

std::vector<ColumnaOdbc> DescribeColumnas(SQLHSTMT s) {
  SQLSMALLINT n = 0;
  std::vector<ColumnaOdbc> r;
  if (!SQL_SUCCEEDED(Api().NumResultCols(s, &n))) return r;
  for (SQLSMALLINT i = 1; i <= n; ++i) {
    SQLWCHAR nombre[512] = {};
    SQLSMALLINT largo = 0, tipo = 0, escala = 0, nulos = 0;
    SQLULEN tamano = 0;
    // Its return code is not checked: a failed call leaves type 0, which LeeColumna reads as text.
    // The length is capped at 511 because a cut name reports its full length.
    Api().DescribeColW(s, i, nombre, 511, &largo, &tipo, &tamano, &escala, &nulos);
    r.push_back({Utf8(nombre, std::min<size_t>(largo, 511)), tipo, escala});
  }
  return r;
}

namespace {

// Reads in pieces of up to 2047 characters (one slot is left for the terminator), until a piece
// returns SQL_SUCCESS or SQL_NO_DATA. Example: 5000 characters arrive as 2047, 2047 and 906. Null
// and failure both give nullopt.
std::optional<std::string> LeeTexto(SQLHSTMT s, SQLUSMALLINT col) {
  TextoAncho total;
  SQLWCHAR trozo[2048];
  for (;;) {
    SQLLEN ind = 0;
    SQLRETURN rc = Api().GetData(s, col, SQL_C_WCHAR, trozo, sizeof trozo, &ind);
    if (rc == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(rc)) return std::nullopt;
    if (ind == SQL_NULL_DATA) return std::nullopt;
    size_t cab = sizeof trozo / sizeof(SQLWCHAR) - 1;
    size_t n = (ind == SQL_NO_TOTAL ||
                ind / static_cast<SQLLEN>(sizeof(SQLWCHAR)) > static_cast<SQLLEN>(cab))
                   ? cab
                   : static_cast<size_t>(ind) / sizeof(SQLWCHAR);
    total.append(trozo, n);
    if (rc == SQL_SUCCESS) break;
  }
  return Utf8(total);
}

template <typename T>
std::optional<T> LeeFijo(SQLHSTMT s, SQLUSMALLINT col, SQLSMALLINT tipoC) {
  T v{};
  SQLLEN ind = 0;
  SQLRETURN rc = Api().GetData(s, col, tipoC, &v, sizeof v, &ind);
  if (!SQL_SUCCEEDED(rc) || ind == SQL_NULL_DATA) return std::nullopt;
  return v;
}

}  // namespace

Valor LeeColumna(SQLHSTMT s, int i, const ColumnaOdbc& c) {
  auto col = static_cast<SQLUSMALLINT>(i + 1);
  switch (c.tipo) {
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
      // Every integer type is read as a 64-bit integer.
      if (auto v = LeeFijo<int64_t>(s, col, SQL_C_SBIGINT)) return Valor(*v);
      return Valor();
    case SQL_BIT:
      if (auto v = LeeFijo<unsigned char>(s, col, SQL_C_BIT)) return Valor(*v != 0);
      return Valor();
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
      if (auto v = LeeFijo<double>(s, col, SQL_C_DOUBLE)) return Valor(*v);
      return Valor();
    case SQL_DECIMAL:
    case SQL_NUMERIC: {
      auto t = LeeTexto(s, col);
      if (!t) return Valor();
      // Scale 0 gives an integer, scale up to 4 goes through ValorNumerico, and any larger scale
      // is parsed as a double.
      if (c.escala == 0)
        return Valor(static_cast<int64_t>(Utilidades::ValorNumerico(*t).ComoDouble()));
      if (c.escala <= 4) return Valor(Utilidades::ValorNumerico(*t));
      return Valor(std::stod(*t));
    }
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATETIME: {
      auto v = LeeFijo<SQL_TIMESTAMP_STRUCT>(s, col, SQL_C_TYPE_TIMESTAMP);
      if (!v) return Valor();
      // Only year, month and day are kept; any time of day is dropped.
      return Valor(Fecha{v->year, v->month, v->day});
    }
    default:
      if (auto t = LeeTexto(s, col)) return Valor(std::move(*t));
      return Valor();
  }
}

}  // namespace orba::odbc
