/*
 * Collects the rows of one prepared INSERT and sends them together. Para accepts only an INSERT
 * whose VALUES is a single tuple of markers and splits its text at VALUES. Agrega stores rows
 * until Vacia, and Envia tries one array execution (Columnas builds one buffer per parameter, and
 * the statement held in arreglos_ is prepared on first use and kept for later batches). When the
 * arrays cannot be used, Envia falls back to EnviaValores, which sends multi-row INSERTs.
 * EnviaFila sends a single row with the full statement.
 */
#include "db/odbc/LoteOdbc.h"

#include <algorithm>
#include <cstring>

#include "db/LexicoSQL.h"
#include "db/odbc/AlmacenOdbc.h"
#include "db/odbc/ConexionOdbc.h"
#include "db/odbc/DiagnosticoOdbc.h"
#include "db/odbc/ResultadosOdbc.h"

namespace orba::odbc {
namespace {

// Parameters one statement may carry: SQL Server takes 2100, SQLite (older builds) 999.
size_t MaximoParametros(const ConexionOdbc& con) {
  // Every other dialect gets 999; SQL Server gets 2000, which is under its 2100.
  return con.Dialecto_() == Dialecto::SqlServer ? 2000 : 999;
}
constexpr size_t kFilasPorSentencia = 1000;  // SQL Server's limit for a VALUES list

// For these C types Columnas measures an element by its length indicator plus a terminator, not by
// the size of its buffer.
bool EsTexto(SQLSMALLINT tipoC) { return tipoC == SQL_C_WCHAR || tipoC == SQL_C_CHAR; }

// "VALUES" followed by "(?, ?, ...)" and nothing else: the position of VALUES and the markers.
std::optional<size_t> ValuesDeMarcas(const std::vector<Token>& t, size_t& marcas) {
  std::vector<size_t> s;
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i].Significativo()) s.push_back(i);
  if (s.size() < 4 || !t[s[0]].Es("INSERT")) return std::nullopt;
  size_t v = 0;
  while (v < s.size() && !t[s[v]].Es("VALUES")) ++v;
  if (v + 4 > s.size() || !t[s[v + 1]].EsSimbolo("(") || !t[s.back()].EsSimbolo(")"))
    return std::nullopt;
  marcas = 0;
  for (size_t k = v + 2; k + 1 < s.size(); ++k) {
    bool marca = (k - v) % 2 == 0;
    if (marca ? !t[s[k]].EsSimbolo("?") : !t[s[k]].EsSimbolo(",")) return std::nullopt;
    marcas += marca ? 1 : 0;
  }
  // The parity check rejects a trailing comma: "VALUES (?, )" leaves 5 significant tokens from
  // VALUES.
  if ((s.size() - v) % 2 != 0 || marcas == 0) return std::nullopt;
  // The answer is VALUES's index in the full token list `t`, including non-significant tokens, so
  // Para can cut `t` there.
  return s[v];
}

}  // namespace

// One parameter's column of values, bound as an array.
struct LoteOdbc::Columna {
  Parametros::Forma forma;
  // The largest element over all rows; every row's slot in `datos` is this wide.
  size_t ancho = 0;  // bytes per element
  std::vector<Parametros::Elemento> elementos;
  std::vector<unsigned char> datos;
  std::vector<SQLLEN> indicadores;
};

LoteOdbc::LoteOdbc(ConexionOdbc& con, std::string sql, std::string prefijo, std::string tupla,
                   size_t columnas, Parametros tipos)
    : con_(con),
      sql_(std::move(sql)),
      prefijo_(std::move(prefijo)),
      tupla_(std::move(tupla)),
      columnas_(columnas),
      tipos_(std::move(tipos)) {}

std::shared_ptr<LoteOdbc> LoteOdbc::Para(ConexionOdbc& con, const std::string& sql,
                                         const Parametros& tipos) {
  std::vector<Token> t = Tokeniza(sql);
  size_t marcas = 0;
  std::optional<size_t> v = ValuesDeMarcas(t, marcas);
  if (!v) return nullptr;
  // The prefix ends with the VALUES token, and the tuple text is everything after it.
  std::vector<Token> antes(t.begin(), t.begin() + static_cast<long>(*v) + 1);
  std::vector<Token> despues(t.begin() + static_cast<long>(*v) + 1, t.end());
  return std::make_shared<LoteOdbc>(con, sql, Une(antes) + " ", Une(despues), marcas, tipos);
}

void LoteOdbc::Agrega(std::vector<Valor> valores, uint64_t marca, uint64_t orden) {
  // Each row ends up with exactly columnas_ values: missing ones are default-constructed and extra
  // ones are dropped. Columnas and EnviaValores rely on this.
  valores.resize(columnas_);
  filas_.push_back({std::move(valores), marca, orden});
}

std::optional<ErrorDB> LoteOdbc::EnviaFila(const FilaEnLote& f) {
  ListaErrores errores;
  if (EjecutaConValores(con_, sql_, f.valores, errores)) return std::nullopt;
  // The caller always gets an error back on failure: a general one when the driver noted none,
  // otherwise only the first one noted.
  return errores.empty() ? ErrorPropio(kErrGeneral, "HY000", "Error del controlador ODBC")
                         : errores.front();
}

LoteOdbc::Envio LoteOdbc::Envia(ModoLote modo, ListaErrores& errores) {
  if (filas_.empty()) return Envio::Hecho;
  // A single row never goes as arrays. If EnviaArreglos answers SinArreglos, the batch is sent
  // again as VALUES lists; any other answer is returned unchanged.
  if (modo == ModoLote::Arreglos && filas_.size() > 1) {
    Envio e = EnviaArreglos(errores);
    if (e != Envio::SinArreglos) return e;
  }
  return EnviaValores(errores) ? Envio::Hecho : Envio::Fallido;
}

// INSERTs of as many rows as one statement may carry.
bool LoteOdbc::EnviaValores(ListaErrores& errores) {
  // Example: SQL Server with 3 columns gives 2000/3 = 666 rows per statement. With 1 column the
  // 2000 is cut to 1000. With 2500 columns the 0 is raised to 1.
  size_t porSentencia = std::clamp<size_t>(MaximoParametros(con_) / std::max<size_t>(columnas_, 1),
                                           1, kFilasPorSentencia);
  // Example: 1500 rows at 666 per statement become statements of 666, 666 and 168 rows.
  for (size_t desde = 0; desde < filas_.size(); desde += porSentencia) {
    size_t hasta = std::min(filas_.size(), desde + porSentencia);
    std::string sql = prefijo_;
    std::vector<Valor> valores;
    valores.reserve((hasta - desde) * columnas_);
    for (size_t i = desde; i < hasta; ++i) {
      sql += (i > desde ? "," : "") + tupla_;
      valores.insert(valores.end(), filas_[i].valores.begin(), filas_[i].valores.end());
    }
    // Earlier statements have already run, so their rows may be stored.
    if (!EjecutaConValores(con_, sql, valores, errores)) return false;
  }
  return true;
}

// Each parameter's values as one array; false when a column mixes kinds of values (a number
// and a text) that cannot share one binding.
bool LoteOdbc::Columnas(std::vector<Columna>& columnas) const {
  columnas.resize(columnas_);
  for (size_t j = 0; j < columnas_; ++j) {
    Columna& c = columnas[j];
    bool conForma = false;
    for (const FilaEnLote& f : filas_) {
      // Example of widths (2-byte SQLWCHAR): values "ab", Null and "abcd" give 6, 2 and 10 bytes,
      // so ancho is 10. A text's buffer can be far larger than this, which is why its indicator is
      // used instead.
      Parametros::Elemento e = tipos_.ElementoDe(j + 1, f.valores[j]);
      size_t bytes = EsTexto(e.forma.tipoC) && e.indicador >= 0
                         ? static_cast<size_t>(e.indicador) + sizeof(SQLWCHAR)
                         : e.datos.size();
      c.ancho = std::max(c.ancho, bytes);
      if (!f.valores[j].EsNulo()) {
        Parametros::Forma g = e.forma;
        // The first non-Null value fixes the C type, SQL type and scale. A Null seen before it
        // only sets a provisional form, and the declared length grows to the largest seen.
        if (conForma && (g.tipoC != c.forma.tipoC || g.tipoSql != c.forma.tipoSql ||
                         g.escala != c.forma.escala))
          return false;
        g.tamano = std::max(g.tamano, c.forma.tamano);
        c.forma = g;
        conForma = true;
      } else if (!conForma) {
        c.forma = e.forma;
      }
      c.elementos.push_back(std::move(e));
    }
  }
  return true;
}

LoteOdbc::Envio LoteOdbc::EnviaArreglos(ListaErrores& errores) {
  std::vector<Columna> columnas;
  if (!Columnas(columnas)) return Envio::SinArreglos;
  ApiOdbc& api = Api();
  if (!arreglos_) {
    arreglos_ = con_.NuevaSentencia();
    if (!arreglos_ || !SQL_SUCCEEDED(con_.PreparaTexto(arreglos_.get(), sql_))) {
      // Assigning an empty handle swaps the failed one into the temporary, whose destructor frees
      // it; the next batch then tries to prepare again.
      arreglos_ = Manejador();
      return Envio::SinArreglos;
    }
  }
  SQLHSTMT s = arreglos_.get();
  size_t n = filas_.size();
  std::vector<SQLUSMALLINT> estados(n, SQL_PARAM_DIAG_UNAVAILABLE);
  SQLULEN procesadas = 0;
  auto atributo = [&](SQLINTEGER a, SQLPOINTER v) {
    return SQL_SUCCEEDED(api.SetStmtAttr(s, a, v, 0));
  };
  // With column-wise binding, row i of parameter j is at i*ancho in that column's buffer. The
  // status array and the processed count are filled in by Execute.
  if (!atributo(SQL_ATTR_PARAM_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_PARAM_BIND_BY_COLUMN)) ||
      !atributo(SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(n))) ||
      !atributo(SQL_ATTR_PARAM_STATUS_PTR, estados.data()) ||
      !atributo(SQL_ATTR_PARAMS_PROCESSED_PTR, &procesadas))
    return Envio::SinArreglos;
  for (size_t j = 0; j < columnas.size(); ++j) {
    Columna& c = columnas[j];
    // The zero fill ends shorter texts. The copy is capped at ancho because a text's buffer may
    // hold thousands of unused bytes.
    c.datos.assign(n * c.ancho, 0);
    c.indicadores.resize(n);
    for (size_t i = 0; i < n; ++i) {
      const Parametros::Elemento& e = c.elementos[i];
      std::memcpy(c.datos.data() + i * c.ancho, e.datos.data(), std::min(c.ancho, e.datos.size()));
      c.indicadores[i] = e.indicador;
    }
    const Parametros::Forma& f = c.forma;
    if (!SQL_SUCCEEDED(api.BindParameter(s, static_cast<SQLUSMALLINT>(j + 1), f.tipoC, f.tipoSql,
                                         f.tamano, f.escala, c.datos.data(),
                                         static_cast<SQLLEN>(c.ancho), c.indicadores.data())))
      return Envio::SinArreglos;
  }
  // Every set stored: the execution succeeded without a word (a set's error makes it answer
  // with info or an error), or each set's status says so (a driver may leave them unset).
  SQLLEN filas = -1;
  SQLRETURN rc = api.Execute(s);
  // Any entry in `errores`, including a warning noted for SQL_SUCCESS_WITH_INFO or one present
  // before the call, makes the batch count as failed.
  bool ok = LeeResultados(s, rc, errores, filas) && procesadas == n && errores.empty();
  for (SQLUSMALLINT e : estados)
    ok = ok && (e == SQL_PARAM_SUCCESS || e == SQL_PARAM_SUCCESS_WITH_INFO ||
                (rc == SQL_SUCCESS && e == SQL_PARAM_DIAG_UNAVAILABLE));
  // The bound buffers belong to `columnas`, which dies on return, so the parameters are unbound
  // and the set size is put back to 1.
  api.FreeStmt(s, SQL_CLOSE);
  api.FreeStmt(s, SQL_RESET_PARAMS);
  atributo(SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(1)));
  if (ok) return Envio::Hecho;
  // Example: the driver returns SQL_SUCCESS but reports 1 of 50 sets processed, which is
  // ArreglosIgnorados.
  return rc == SQL_SUCCESS && procesadas < n ? Envio::ArreglosIgnorados : Envio::Fallido;
}

}  // namespace orba::odbc
