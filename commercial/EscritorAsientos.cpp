/*
 * Numbers and writes sales entries. NumeradorAsientos asks Lbc_Asiento once per period and month,
 * then answers from its map; the caller must report each stored number through Usado, because
 * Siguiente alone keeps returning the same number. EscritorAsientos prepares three statements in
 * its constructor and keeps the first preparation error for every later call. Existe, Linea and
 * Aplica bind values that are borrowed, not copied, so each keeps its values alive until its
 * statement has run. Ejercicio instead runs plain SQL through DB_Dll.
 */
#include "commercial/EscritorAsientos.h"

#include <fmt/format.h>

#include <array>

#include "commercial/Comun.h"

namespace orba::comercial {

// A positive table answer n is cached as n - 1, so Siguiente keeps returning n until Usado raises
// it. Example: the table answers 41, the map holds 40 and Siguiente returns 41; after
// Usado(periodo, mes, 41) it returns 42. An answer of 0 is not cached, so the table is asked again
// on the next call.
int32_t NumeradorAsientos::Siguiente(const std::string& periodo, int mes) {
  auto it = ultimo_.find({periodo, mes});
  if (it != ultimo_.end()) return it->second + 1;
  int32_t n = asiento_.UltimoNumeroAsiento(std::to_string(mes), std::string(), periodo);
  if (n > 0) ultimo_[{periodo, mes}] = n - 1;
  return n;
}

// An unseen period and month starts at 0, so storing a number also seeds the map when Siguiente
// never cached one.
void NumeradorAsientos::Usado(const std::string& periodo, int mes, int32_t numero) {
  int32_t& u = ultimo_[{periodo, mes}];
  u = std::max(u, numero);
}

namespace {

// This column order fixes Linea's bind positions: the first 18 columns take the voucher values,
// and CabCuenta (19) through LIVA_ALICIVAREC (34) take the VAT-book values.
constexpr const char* kColumnasLinea =
    "Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, CabImporte, [Debe-Haber], "
    "Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, Detalle, Moneda, Vencimiento, "
    "IdVendedor, CabCuenta, CabNombre, CabCuit, CabCondIVA, LIVA_TIPO, LIVA_TOTAL, "
    "LIVA_IMPNETOGRAV, LIVA_IMPNETONGRAV, LIVA_IMPIVA, LIVA_IMPIVAREC, LIVA_EXENTO, "
    "LIVA_RET_GANANCIAS, LIVA_RET_IBTOS, LIVA_RET_PERC, LIVA_ALICIVA, LIVA_ALICIVAREC";
constexpr int kParametrosLinea = 34;
constexpr int kPrimeraDelLibro = 19;  // CabCuenta

// Builds n placeholders; for example, n = 3 gives "?, ?, ?". Any n below 1 still gives one "?".
std::string Marcas(int n) {
  std::string r = "?";
  for (int i = 1; i < n; ++i) r += ", ?";
  return r;
}

// Returns sixteen values (34 - 19 + 1) in the order CabCuenta to LIVA_ALICIVAREC. LIVA_TIPO is
// always "Ventas".
std::array<Valor, kParametrosLinea - kPrimeraDelLibro + 1> Libro(const LibroIva& l) {
  return {Valor(l.cuenta),         Valor(l.nombre),        Valor(l.cuit),
          Valor(l.condicionIva),   Valor("Ventas"),        Valor(l.total),
          Valor(l.netoGravado),    Valor(l.netoNoGravado), Valor(l.iva),
          Valor(l.ivaRecargo),     Valor(Moneda()),        Valor(l.ganancias),
          Valor(l.ingresosBrutos), Valor(l.percepcion),    Valor(l.alicuota),
          Valor(l.alicuotaRecargo)};
}

}  // namespace

// Without a connection, all three statements stay null and no error is recorded. Each later
// prepare runs only while error_ is empty.
EscritorAsientos::EscritorAsientos(DB_Dll& db) : db_(db) {
  Conexion* c = db.Conexion_();
  if (!c) return;
  existe_ = c->Prepara(
      "SELECT 1 FROM MV_ASIENTOS WHERE TC = ? AND Sucursal = ? AND Numero = ? AND Letra = ?",
      error_);
  if (!error_)
    linea_ = c->Prepara(fmt::format("INSERT INTO MV_ASIENTOS ({}) VALUES ({})", kColumnasLinea,
                                    Marcas(kParametrosLinea)),
                        error_);
  if (!error_)
    aplica_ = c->Prepara(
        "INSERT INTO mv_aplicacion (cuenta, tc, sucursal, numero, letra, tco_origen, "
        "sucursal_origen, numero_origen, letra_origen, importe) VALUES (" +
            Marcas(10) + ")",
        error_);
}

EscritorAsientos::~EscritorAsientos() = default;

// Paso's result says whether a row came back. Reinicia readies the statement to be bound for the
// next voucher.
std::optional<ErrorDB> EscritorAsientos::Existe(const AsientoVenta& a, bool& existe) {
  if (auto e = NoPreparada(error_, existe_.get())) return e;
  const Valor clave[] = {Valor(a.tc), Valor(a.sucursal), Valor(a.numero), Valor(a.letra)};
  for (int i = 0; i < 4; ++i) existe_->VinculaPrestado(i + 1, clave[i]);
  std::optional<ErrorDB> e;
  existe = existe_->Paso(e);
  existe_->Reinicia();
  return e;
}

std::optional<ErrorDB> EscritorAsientos::Ejercicio(const std::string& periodo) {
  if (!db_.ExisteEnTabla("MV_EJERCICIOS", periodo, "PERIODO")) {
    db_.EjecutaConsultaSQL(
        "INSERT INTO MV_EJERCICIOS (PERIODO,[FECHA DESDE],DESCRIPCION,[FECHA HASTA]) VALUES ('" +
        periodo + "','01/01/" + periodo + "','EJERCIOCIO ECONOMICO FINANCIERO AÑO " + periodo +
        "' ,'31/12/" + periodo + "')");
    if (!db_.Errores().empty()) return db_.Errores().front();
  }
  return std::nullopt;
}

std::optional<ErrorDB> EscritorAsientos::Linea(const AsientoVenta& a, size_t i, int32_t numero) {
  if (auto e = NoPreparada(error_, linea_.get())) return e;
  const LineaAsiento& l = a.lineas[i];
  // CabImporte and Importe both take the line amount. Secuencia counts from 1. A missing due date
  // binds an empty Valor.
  const Valor valores[] = {Valor(a.fecha),
                           Valor(a.fecha.mes),
                           Valor(numero),
                           Valor(l.cuenta),
                           Valor(static_cast<int>(i + 1)),
                           Valor(l.importe),
                           Valor(std::string(1, l.lado)),
                           Valor(l.importe),
                           Valor(a.periodo),
                           Valor(a.tc),
                           Valor(a.sucursal),
                           Valor(a.numero),
                           Valor(a.letra),
                           Valor(""),
                           Valor(a.detalle),
                           Valor("   1"),
                           a.vencimiento ? Valor(*a.vencimiento) : Valor(),
                           Valor(a.vendedor)};
  int p = 1;
  // The values outlive the statement's run: texts are bound where they lie.
  for (const Valor& v : valores) linea_->VinculaPrestado(p++, v);
  std::optional<std::array<Valor, kParametrosLinea - kPrimeraDelLibro + 1>> libro;
  if (i == 0 && a.libro) {
    libro = Libro(*a.libro);
    for (const Valor& v : *libro) linea_->VinculaPrestado(p++, v);
  } else {
    while (p <= kParametrosLinea) linea_->Vincula(p++, Valor());
  }
  db_.Conexion_()->AntesDeEscribir();
  return CorreSentencia(*linea_);
}

std::optional<ErrorDB> EscritorAsientos::Aplica(const Aplicacion& ap) {
  if (auto e = NoPreparada(error_, aplica_.get())) return e;
  const Valor valores[] = {Valor(ap.cuenta),         Valor(ap.tc),           Valor(ap.sucursal),
                           Valor(ap.numero),         Valor(ap.letra),        Valor(ap.tcOrigen),
                           Valor(ap.sucursalOrigen), Valor(ap.numeroOrigen), Valor(ap.letraOrigen),
                           Valor(ap.importe)};
  int p = 1;
  for (const Valor& v : valores) aplica_->VinculaPrestado(p++, v);
  db_.Conexion_()->AntesDeEscribir();
  return CorreSentencia(*aplica_);
}

}  // namespace orba::comercial
