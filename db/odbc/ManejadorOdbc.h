#pragma once
// Ownership of driver-manager handles, and values in and out of statements.
#include <sql.h>
#include <sqlext.h>

#include <deque>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "db/ErrorDB.h"
#include "db/Valor.h"
#include "db/odbc/Ancho.h"
#include "db/odbc/ApiOdbc.h"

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

// The bound values of one execution; the buffers stay put until the next Vincula.
class Parametros {
 public:
  // `fechasComoTexto`: dates go as ISO text (engines that keep dates as text).
  explicit Parametros(bool fechasComoTexto) : fechasComoTexto_(fechasComoTexto) {}
  void Pone(size_t i, const Valor& v);  // 1-based
  // Binds every value to the statement; false (with the error noted) when the driver refuses.
  bool Vincula(SQLHSTMT s, ListaErrores& errores);
  size_t Cantidad() const { return valores_.size(); }

 private:
  struct Buffer {
    std::variant<int64_t, double, unsigned char, TextoAncho, std::string, SQL_TIMESTAMP_STRUCT>
        dato;
    SQLLEN indicador = 0;
  };
  bool fechasComoTexto_;
  std::vector<Valor> valores_;
  std::deque<Buffer> buffers_;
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
