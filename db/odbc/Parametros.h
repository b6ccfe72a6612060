#pragma once
// The bound values of a prepared statement. Each parameter is bound once, to a buffer that
// stays put, and declared with its column's type when the catalog tells it (a varchar key
// bound as nvarchar makes the server convert the column and scan instead of seek); before each
// execution only the data and their length change. A parameter is bound again only when its
// value changes kind or outgrows its buffer: a driver may prepare the statement again on every
// binding (FreeTDS does), and each new declared length is a new plan on the server.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "db/ErrorDB.h"
#include "db/odbc/CabecerasOdbc.h"
#include "util/Valor.h"

namespace orba::odbc {

// A column's declared type, as the catalog gives it.
struct TipoColumna {
  SQLSMALLINT tipo = 0;
  SQLULEN tamano = 0;
  SQLSMALLINT escala = 0;
};

class Parametros {
 public:
  // `fechasComoTexto`: dates go as ISO text (engines that keep dates as text).
  explicit Parametros(bool fechasComoTexto) : fechasComoTexto_(fechasComoTexto) {}
  // The column parameter i (1-based) stands for.
  void Declara(size_t i, const TipoColumna& tipo);
  void Pone(size_t i, const Valor& v);  // 1-based
  // Makes the statement see every value; false (with the error noted) when the driver refuses.
  bool Vincula(SQLHSTMT s, ListaErrores& errores);
  size_t Cantidad() const { return valores_.size(); }
  const std::vector<Valor>& Valores() const { return valores_; }

  // How a value goes to the driver: its C type, its declared type and length.
  struct Forma {
    SQLSMALLINT tipoC = 0, tipoSql = 0, escala = 0;
    SQLULEN tamano = 0;
    bool operator==(const Forma&) const = default;
  };
  // A value as parameter i (1-based) would send it: its form, its bytes and its length
  // indicator (SQL_NULL_DATA for Null), for a column of values bound as one array.
  struct Elemento {
    Forma forma;
    std::vector<unsigned char> datos;
    SQLLEN indicador = 0;
  };
  Elemento ElementoDe(size_t i, const Valor& v) const;

 private:
  struct Ranura {
    Forma forma;
    bool vinculada = false;
    std::vector<unsigned char> datos;  // the bound buffer; its size is its capacity
    SQLLEN indicador = 0;
  };
  Forma FormaDe(const Valor& v, const std::optional<TipoColumna>& columna) const;
  static bool Llena(std::vector<unsigned char>& datos, SQLLEN& indicador, const Valor& v,
                    const Forma& f);

  bool fechasComoTexto_;
  std::vector<Valor> valores_;
  std::vector<std::optional<TipoColumna>> columnas_;
  std::deque<Ranura> ranuras_;  // a deque: binding addresses stay put as it grows
};

}  // namespace orba::odbc
