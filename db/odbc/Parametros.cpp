/*
 * Turns Valor values into ODBC parameters. FormaDe picks the C type, declared type, scale and
 * length from the value's kind and, when Declara gave one, its column's catalog type. Llena writes
 * the bytes and length indicator into a buffer that only ever grows. Vincula keeps one Ranura per
 * parameter set by Pone and calls BindParameter only when the form changes or the buffer grows.
 * ElementoDe gives one value's form and bytes for LoteOdbc's arrays.
 */
#include "db/odbc/Parametros.h"

#include <algorithm>
#include <cstring>

#include "db/odbc/Ancho.h"
#include "db/odbc/ApiOdbc.h"
#include "db/odbc/DiagnosticoOdbc.h"

namespace orba::odbc {
namespace {

// Texts of unknown column are declared as one fixed length, so their plan never changes.
constexpr SQLULEN kTextoComun = 4000;

bool EsTexto(SQLSMALLINT t) {
  return t == SQL_CHAR || t == SQL_VARCHAR || t == SQL_LONGVARCHAR || t == SQL_WCHAR ||
         t == SQL_WVARCHAR || t == SQL_WLONGVARCHAR;
}

bool EsNumero(SQLSMALLINT t) {
  return t == SQL_TINYINT || t == SQL_SMALLINT || t == SQL_INTEGER || t == SQL_BIGINT ||
         t == SQL_DECIMAL || t == SQL_NUMERIC || t == SQL_REAL || t == SQL_FLOAT || t == SQL_DOUBLE;
}

bool EsFecha(SQLSMALLINT t) {
  return t == SQL_TYPE_DATE || t == SQL_TYPE_TIMESTAMP || t == SQL_DATETIME;
}

// Copies a fixed-size value into the slot; true when the buffer had to grow.
template <typename T>
bool Copia(std::vector<unsigned char>& datos, SQLLEN& indicador, const T& x) {
  bool crece = datos.size() < sizeof(T);
  if (crece) datos.resize(sizeof(T));
  std::memcpy(datos.data(), &x, sizeof(T));
  indicador = 0;
  return crece;
}

// Copies `bytes` (and a terminating zero of `cero` bytes); true when the buffer had to grow.
bool CopiaTexto(std::vector<unsigned char>& datos, SQLLEN& indicador, const void* p, size_t bytes,
                size_t cero, size_t minimo) {
  bool crece = datos.size() < bytes + cero;
  // Growth at least doubles the buffer. Example: an empty buffer for 3 wide characters with a
  // minimum of 8002 becomes 8002 bytes.
  if (crece) datos.resize(std::max({bytes + cero, 2 * datos.size(), minimo}));
  std::memcpy(datos.data(), p, bytes);
  std::memset(datos.data() + bytes, 0, cero);
  // The indicator counts the text's bytes without the terminator.
  indicador = static_cast<SQLLEN>(bytes);
  return crece;
}

}  // namespace

void Parametros::Declara(size_t i, const TipoColumna& tipo) {
  // Positions are 1-based; a gap left by growing stays without a declared type.
  if (columnas_.size() < i) columnas_.resize(i);
  columnas_[i - 1] = tipo;
}

void Parametros::Pone(size_t i, const Valor& v) {
  if (valores_.size() < i) valores_.resize(i);
  valores_[i - 1] = v;
}

Parametros::Forma Parametros::FormaDe(const Valor& v, const std::optional<TipoColumna>& c) const {
  const auto& d = v.Dato_();
  bool numero = c && EsNumero(c->tipo), fecha = c && EsFecha(c->tipo);
  auto deColumna = [&](SQLSMALLINT tipoC) { return Forma{tipoC, c->tipo, c->escala, c->tamano}; };
  // A Null takes its column's declared type when one is known, otherwise a one-character nvarchar.
  if (v.EsNulo()) return c ? deColumna(SQL_C_WCHAR) : Forma{SQL_C_WCHAR, SQL_WVARCHAR, 0, 1};
  if (std::holds_alternative<int64_t>(d))
    return numero ? deColumna(SQL_C_SBIGINT) : Forma{SQL_C_SBIGINT, SQL_BIGINT, 0, 19};
  if (std::holds_alternative<double>(d))
    return numero ? deColumna(SQL_C_DOUBLE) : Forma{SQL_C_DOUBLE, SQL_DOUBLE, 0, 15};
  // A bool is always sent as a bit, whatever the column.
  if (std::holds_alternative<bool>(d)) return Forma{SQL_C_BIT, SQL_BIT, 0, 1};
  if (std::holds_alternative<Moneda>(d))
    return numero ? deColumna(SQL_C_CHAR) : Forma{SQL_C_CHAR, SQL_DECIMAL, 4, 19};
  // With fechasComoTexto_ set, a date goes on to the text forms below.
  if (std::holds_alternative<Fecha>(d) && !fechasComoTexto_)
    return fecha ? deColumna(SQL_C_TYPE_TIMESTAMP)
                 : Forma{SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 3, 23};
  // The length counts wide characters, not bytes.
  SQLULEN largo = Ancho(v.Texto()).size();
  // A text longer than its column is declared with its own length: the server then refuses it
  // as too long instead of the driver cutting it to the declared length.
  if (c && EsTexto(c->tipo))
    return Forma{SQL_C_WCHAR, c->tipo, 0, std::max<SQLULEN>({c->tamano, largo, 1})};
  if (largo <= kTextoComun) return Forma{SQL_C_WCHAR, SQL_WVARCHAR, 0, kTextoComun};
  return Forma{SQL_C_WCHAR, SQL_WLONGVARCHAR, 0, largo};
}

bool Parametros::Llena(std::vector<unsigned char>& datos, SQLLEN& indicador, const Valor& v,
                       const Forma& f) {
  const auto& d = v.Dato_();
  if (v.EsNulo()) {
    // The buffer keeps at least one wide character even for Null; its bytes are left as they were.
    bool crece = datos.size() < sizeof(SQLWCHAR);
    if (crece) datos.resize(sizeof(SQLWCHAR));
    indicador = SQL_NULL_DATA;
    return crece;
  }
  if (auto x = std::get_if<int64_t>(&d)) return Copia(datos, indicador, *x);
  if (auto y = std::get_if<double>(&d)) return Copia(datos, indicador, *y);
  if (auto z = std::get_if<bool>(&d))
    return Copia(datos, indicador, static_cast<unsigned char>(*z ? 1 : 0));
  if (auto m = std::get_if<Moneda>(&d)) {
    std::string t = m->Texto();
    // A Moneda goes as narrow text with a 1-byte terminator, in a buffer of at least 32 bytes.
    return CopiaTexto(datos, indicador, t.data(), t.size(), 1, 32);
  }
  if (f.tipoC == SQL_C_TYPE_TIMESTAMP) {
    const Fecha& g = std::get<Fecha>(d);
    SQL_TIMESTAMP_STRUCT ts{};
    ts.year = static_cast<SQLSMALLINT>(g.anio);
    ts.month = static_cast<SQLUSMALLINT>(g.mes);
    ts.day = static_cast<SQLUSMALLINT>(g.dia);
    return Copia(datos, indicador, ts);
  }
  TextoAncho t = Ancho(v.Texto());
  // Room for the declared length (at most 4000) plus a terminator, so shorter values never grow
  // the buffer. Example: nvarchar(50) gives 102 bytes.
  size_t minimo = (std::min<SQLULEN>(f.tamano, kTextoComun) + 1) * sizeof(SQLWCHAR);
  return CopiaTexto(datos, indicador, t.data(), t.size() * sizeof(SQLWCHAR), sizeof(SQLWCHAR),
                    minimo);
}

Parametros::Elemento Parametros::ElementoDe(size_t i, const Valor& v) const {
  Elemento e;
  // Each element gets a fresh buffer, so Llena's growth result does not matter here.
  e.forma = FormaDe(v, i <= columnas_.size() ? columnas_[i - 1] : std::nullopt);
  Llena(e.datos, e.indicador, v, e.forma);
  return e;
}

bool Parametros::Vincula(SQLHSTMT s, ListaErrores& errores) {
  while (ranuras_.size() < valores_.size()) ranuras_.emplace_back();
  for (size_t i = 0; i < valores_.size(); ++i) {
    Ranura& r = ranuras_[i];
    const Valor& v = valores_[i];
    // The slot's form is kept; only the indicator marks Null for this execution.
    if (v.EsNulo() && r.vinculada) {  // a null fits any binding
      r.indicador = SQL_NULL_DATA;
      continue;
    }
    std::optional<TipoColumna> columna = i < columnas_.size() ? columnas_[i] : std::nullopt;
    Forma f = FormaDe(v, columna);
    bool crece = Llena(r.datos, r.indicador, v, f);
    // The bound buffer already holds the new bytes, so a binding with the same form and an unmoved
    // buffer needs nothing more.
    if (r.vinculada && !crece && f == r.forma) continue;
    r.forma = f;
    // Marked unbound first, so a refused binding is tried again on the next call. Parameters after
    // it stay unbound for this execution.
    r.vinculada = false;
    SQLRETURN rc = Api().BindParameter(s, static_cast<SQLUSMALLINT>(i + 1), f.tipoC, f.tipoSql,
                                       f.tamano, f.escala, r.datos.data(),
                                       static_cast<SQLLEN>(r.datos.size()), &r.indicador);
    if (!SQL_SUCCEEDED(rc)) {
      AnotaDiagnosticos(SQL_HANDLE_STMT, s, errores);
      return false;
    }
    r.vinculada = true;
  }
  return true;
}

}  // namespace orba::odbc
