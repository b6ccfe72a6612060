#pragma once
// Ownership of driver-manager handles, and values in and out of statements.
#include <memory>
#include <string>
#include <vector>

#include "db/ErrorDB.h"
#include "db/odbc/Ancho.h"
#include "db/odbc/ApiOdbc.h"
#include "db/odbc/CabecerasOdbc.h"
#include "db/odbc/Parametros.h"
#include "util/Valor.h"

namespace orba::odbc {

class Manejador {
 public:
  Manejador() = default;
  Manejador(SQLSMALLINT tipo, SQLHANDLE padre);
  ~Manejador();
  Manejador(const Manejador&) = delete;
  Manejador& operator=(const Manejador&) = delete;
  Manejador(Manejador&& o) noexcept : tipo_(o.tipo_), h_(o.h_) { o.h_ = SQL_NULL_HANDLE; }
  Manejador& operator=(Manejador&& o) noexcept {
    std::swap(tipo_, o.tipo_);
    std::swap(h_, o.h_);
    return *this;
  }

  SQLHANDLE get() const { return h_; }
  SQLSMALLINT tipo() const { return tipo_; }
  explicit operator bool() const { return h_ != SQL_NULL_HANDLE; }

 private:
  SQLSMALLINT tipo_ = 0;
  SQLHANDLE h_ = SQL_NULL_HANDLE;
};

// The columns of the current result: names and how to read each.
struct ColumnaOdbc {
  std::string nombre;
  SQLSMALLINT tipo = 0;
  SQLSMALLINT escala = 0;
};
std::vector<ColumnaOdbc> DescribeColumnas(SQLHSTMT s);
// Value of column i (0-based) of the current row.
Valor LeeColumna(SQLHSTMT s, int i, const ColumnaOdbc& c);

}  // namespace orba::odbc
