/*
 * Turns stock balance records into V_MV_STOCK rows. LeeSaldo cuts a record and fills in defaults.
 * EscritorStock prepares the article lookup and the insert once, and on SQLite it may load all
 * articles beforehand. For each record, a caller gets the article's data with Articulo and writes
 * it with Movimiento. Movimiento takes its voucher kind and number from NumeracionStock and
 * advances the count only on success. Anteriores counts the rows already stored for the motive.
 */
#include "commercial/SaldoStock.h"

#include "commercial/Comun.h"
#include "legacy/Campos.h"
#include "util/Utilidades.h"

namespace orba::comercial {

namespace U = Utilidades;

namespace {

// Record layout of AR_STOCK.SEC.
constexpr legacy::Campo kArticulo{1, 24, "IdArticulo", legacy::Conv::Codigo, 25};
constexpr legacy::Campo kDeposito{25, 3, "IdDeposito", legacy::Conv::Codigo, 4};
constexpr legacy::Campo kFecha{29, 8, "Fecha", legacy::Conv::FechaA};  // YYYYMMDD
constexpr legacy::Campo kCantidad{37, 12, "Cantidad", legacy::Conv::Texto};

// Empty text becomes a NULL value.
Valor Texto(std::string t) { return t.empty() ? Valor() : Valor(std::move(t)); }

// Articles read at once when the table holds at most this many (one scan instead of one search
// per record); a larger table is searched record by record, so memory stays bounded.
constexpr double kArticulosEnMemoria = 200000;

// The data of an article from its columns DESCRIPCION, IDUNIDAD and CUENTAPROVEEDOR.
DatosArticulo Datos(const Sentencia& s, int desde) {
  // Reads three consecutive columns starting at `desde`: 0 for the single-article search, and 1
  // for the full scan, whose first column is the code.
  DatosArticulo d;
  d.descripcion = U::Trim(s.Columna(desde).Texto());
  d.unidad = U::FormatoCodigo(s.Columna(desde + 1).Texto(), 4);
  d.cuentaProveedor = Texto(U::Trim(s.Columna(desde + 2).Texto()));
  return d;
}

}  // namespace

SaldoStock LeeSaldo(std::string_view cuerpo, const std::string& deposito, const Fecha& hoy) {
  SaldoStock s;
  s.articulo = legacy::ConvierteTexto(cuerpo, kArticulo);
  s.deposito = legacy::ConvierteTexto(cuerpo, kDeposito);
  if (U::Trim(s.deposito).empty()) s.deposito = deposito;
  auto fecha = legacy::Convierte(cuerpo, kFecha);
  s.fecha = fecha ? std::get<Fecha>(fecha->Dato_()) : hoy;
  s.cantidad = U::ValorImporte(legacy::ConvierteTexto(cuerpo, kCantidad));
  return s;
}

std::pair<const char*, int> NumeracionStock::Proximo(Moneda cantidad) const {
  // Zero counts as an entry. The number is the count so far plus one: after two stored entries and
  // one exit, -3 gives {"VS", 2}.
  if (cantidad < Moneda()) return {"VS", salidas_ + 1};
  return {"IR", entradas_ + 1};
}

EscritorStock::EscritorStock(DB_Dll& db, std::string motivo) : db_(db), motivo_(std::move(motivo)) {
  Conexion* c = db.Conexion_();
  // Without a connection nothing is prepared, and later calls find no prepared statement.
  if (!c) return;
  articulo_ = c->Prepara(
      "SELECT DESCRIPCION, IDUNIDAD, CUENTAPROVEEDOR FROM V_MA_ARTICULOS WHERE IDARTICULO = ?",
      error_);
  // Each step runs only when the step before it prepared without error.
  if (!error_)
    inserta_ = c->Prepara(
        "INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdArticulo, "
        "Descripcion, Cantidad, IdUnidad, IdUnidadBase, IdDeposito, CuentaProveedor, "
        "IdMotivostock) VALUES (?, '00000000', 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        error_);
  if (!error_) CargaArticulos(*c);
}

EscritorStock::~EscritorStock() = default;

// On the embedded engine, whose article code is a unique key: a code found here as stored is the
// one row the search finds; any other code is still searched (another letter case, a code
// missing).
void EscritorStock::CargaArticulos(Conexion& c) {
  if (c.Motor() != "SQLite") return;
  std::optional<ErrorDB> e;
  auto cuenta = c.Prepara("SELECT COUNT(*) FROM V_MA_ARTICULOS", e);
  // Any failure, or more than kArticulosEnMemoria rows, leaves the map empty, so every article is
  // searched.
  if (!cuenta || !cuenta->Paso(e) || e || cuenta->Columna(0).Numero() > kArticulosEnMemoria) return;
  auto todos =
      c.Prepara("SELECT IDARTICULO, DESCRIPCION, IDUNIDAD, CUENTAPROVEEDOR FROM V_MA_ARTICULOS", e);
  if (!todos) return;
  std::unordered_map<std::string, DatosArticulo> articulos;
  while (todos->Paso(e)) {
    Valor codigo = todos->Columna(0);
    // Rows with a NULL code are skipped; emplace keeps the first row of a repeated code.
    if (!codigo.EsNulo()) articulos.emplace(codigo.Texto(), Datos(*todos, 1));
  }
  // An error during the scan discards the partial map.
  if (!e) articulos_ = std::move(articulos);
}

std::optional<ErrorDB> EscritorStock::Articulo(const std::string& articulo, DatosArticulo& d) {
  if (auto e = NoPreparada(error_, articulo_.get())) return e;
  if (auto it = articulos_.find(articulo); it != articulos_.end()) {
    d = it->second;
    return std::nullopt;
  }
  articulo_->Vincula(1, Valor(articulo));
  std::optional<ErrorDB> e;
  // Cleared first, so a missing article yields empty data and no error.
  d = {};
  if (articulo_->Paso(e)) d = Datos(*articulo_, 0);
  articulo_->Reinicia();
  return e;
}

std::optional<ErrorDB> EscritorStock::Movimiento(const SaldoStock& s, const DatosArticulo& d) {
  if (auto e = NoPreparada(error_, inserta_.get())) return e;
  auto [tc, secuencia] = numeros_.Proximo(s.cantidad);
  // Bound in the order of the INSERT's placeholders, eleven values; the unit fills both IdUnidad
  // and IdUnidadBase.
  const Valor valores[] = {Valor(tc),         Valor(secuencia),     Valor(s.fecha),
                           Valor(s.articulo), Valor(d.descripcion), Valor(s.cantidad),
                           Valor(d.unidad),   Valor(d.unidad),      Valor(s.deposito),
                           d.cuentaProveedor, Valor(motivo_)};
  int p = 1;
  // The valores array lives until CorreSentencia returns, within this call.
  for (const Valor& v : valores) inserta_->VinculaPrestado(p++, v);
  db_.Conexion_()->AntesDeEscribir();
  std::optional<ErrorDB> e = CorreSentencia(*inserta_);
  // A failed insert leaves its number free for the next movement of the same kind.
  if (!e) numeros_.Usado(s.cantidad);
  return e;
}

int64_t EscritorStock::Anteriores() {
  std::string sql =
      "SELECT COUNT(*) AS N FROM V_MV_STOCK WHERE IdComprobante = '00000000' AND "
      "IdMotivoStock = '" +
      U::Reemplaza(motivo_, "'", "''") + "'";
  Recordset rs;
  db_.AbrirRecordset(sql, rs);
  // 0 when the recordset did not open or has no row.
  int64_t n = rs.Abierto() && !rs.Eof() ? static_cast<int64_t>(rs.Campo("N").Numero()) : 0;
  db_.CierraRecordset(rs);
  return n;
}

}  // namespace orba::comercial
