// Rows in batches on the ODBC backend (see Conexion::FilasPorLotes). Each prepared INSERT keeps
// its rows in a LoteOdbc; the connection lists the batches holding rows, in the order of their
// first row, and sends them all before any other statement, at a unit's boundary, before a
// commit, or when kFilasEnEspera rows are waiting. A batch is sent inside a savepoint: when the
// engine refuses any of its rows, the savepoint is rolled back and every row kept is sent again
// alone, in the order it was written, so each refused row is found with the engine's own reason
// and handed back (TomaRechazadas) while the others are stored. Without a savepoint (it could
// not be set) the rows go one by one from the start.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "db/odbc/ConexionOdbc.h"
#include "db/odbc/ResultadosOdbc.h"
#include "util/Texto.h"

namespace orba::odbc {
namespace {

// Rows waiting before the batches are sent: each round trip then carries this many rows.
constexpr size_t kFilasEnEspera = 1000;

// ORBAMIG_ODBC_LOTES chooses the way for measurements: "arreglos", "valores" or "no".
std::optional<ModoLote> ModoDelEntorno() {
  const char* v = std::getenv("ORBAMIG_ODBC_LOTES");
  if (!v) return std::nullopt;
  if (std::strcmp(v, "arreglos") == 0) return ModoLote::Arreglos;
  if (std::strcmp(v, "valores") == 0) return ModoLote::Valores;
  if (std::strcmp(v, "no") == 0) return ModoLote::Ninguno;
  return std::nullopt;
}

}  // namespace

// Arrays of parameters unless the driver says it has none (SQL_PARAM_ARRAY_ROW_COUNTS answers
// neither way for many, the SQLite driver's among them: those are tried, see EnviaLotes);
// INSERTs of many rows otherwise. FreeTDS (libtdsodbc) always gets INSERTs of many rows:
// nothing shows that it sends a whole array in one round trip, programs that gave it arrays
// have seen it fail, and one INSERT of many rows is one round trip through any driver.
void ConexionOdbc::DetectaModo(const std::string& controlador) {
  if (auto m = ModoDelEntorno()) {
    modo_ = *m;
    return;
  }
  SQLUINTEGER cuentas = 0;
  SQLSMALLINT largo = 0;
  SQLRETURN rc =
      Api().GetInfoW(dbc_.get(), SQL_PARAM_ARRAY_ROW_COUNTS, &cuentas, sizeof cuentas, &largo);
  bool sinArreglos = SQL_SUCCEEDED(rc) && cuentas != 0 && cuentas != SQL_PARC_BATCH &&
                     cuentas != SQL_PARC_NO_BATCH;
  bool freetds = ContieneSinCaso(controlador, "tdsodbc");
  modo_ = sinArreglos || freetds ? ModoLote::Valores : ModoLote::Arreglos;
}

void ConexionOdbc::FilasPorLotes(bool activo) {
  EnviaFilas();
  lotes_ = activo && modo_ != ModoLote::Ninguno && !unidad_.empty() && explicita_ == 0;
  nivelLotes_ = unidad_.size();
}

// Rows are kept only in the unit batching was enabled in (a unit begun inside it writes all or
// nothing, row by row), outside the system's own transactions and while the server still holds
// the transaction.
bool ConexionOdbc::LotesAbiertos() const {
  return lotes_ && !enviando_ && unidad_.size() == nivelLotes_ && explicita_ == 0 && !perdida_;
}

bool ConexionOdbc::GuardaFila(const std::shared_ptr<LoteOdbc>& lote,
                              const std::vector<Valor>& valores) {
  if (!lote || !LotesAbiertos()) return false;
  if (lote->Filas().empty()) lotesEnEspera_.push_back(lote);
  lote->Agrega(valores, marca_, guardadas_++);
  if (++enEspera_ >= kFilasEnEspera) EnviaFilas();
  return true;
}

void ConexionOdbc::EnviaFilas() {
  if (lotesEnEspera_.empty() || enviando_) return;
  enviando_ = true;
  ListaErrores propios = std::exchange(errores_, {});  // the caller's errors stay its own
  std::vector<std::shared_ptr<LoteOdbc>> lotes = std::exchange(lotesEnEspera_, {});
  enEspera_ = 0;
  if (!EnviaLotes(lotes)) UnaPorUna(lotes);
  for (const auto& l : lotes) l->Vacia();
  errores_ = std::move(propios);
  enviando_ = false;
}

// Every batch inside a savepoint; true when all their rows are stored. On false nothing of them
// is (the savepoint was rolled back, or never set).
bool ConexionOdbc::EnviaLotes(const std::vector<std::shared_ptr<LoteOdbc>>& lotes) {
  if (!Marca(Punto::Marca, puntos_ + 1)) return false;
  int nivel = puntos_;
  bool ok = true;
  ListaErrores errores;
  for (size_t i = 0; ok && i < lotes.size(); ++i) {
    LoteOdbc::Envio e = lotes[i]->Envia(modo_, errores);
    if (e == LoteOdbc::Envio::SinArreglos) {  // the driver does not take them after all
      modo_ = ModoLote::Valores;
      e = lotes[i]->Envia(modo_, errores);
    }
    if (e == LoteOdbc::Envio::ArreglosIgnorados) modo_ = ModoLote::Valores;
    ok = e == LoteOdbc::Envio::Hecho;
  }
  if (ok) return Marca(Punto::Libera, nivel);
  // The server may have rolled the whole transaction back (then the savepoint is gone with it).
  if (!errores.empty()) TrasFallo(errores.front());
  if (Marca(Punto::Vuelve, nivel)) Marca(Punto::Libera, nivel);
  return false;
}

// Each row alone, in the order written; a refused row is handed back with its reason. Once the
// connection is gone the rest are handed back with that reason, unsent.
void ConexionOdbc::UnaPorUna(const std::vector<std::shared_ptr<LoteOdbc>>& lotes) {
  std::vector<std::pair<LoteOdbc*, const FilaEnLote*>> filas;
  for (const auto& l : lotes)
    for (const FilaEnLote& f : l->Filas()) filas.emplace_back(l.get(), &f);
  std::sort(filas.begin(), filas.end(),
            [](const auto& a, const auto& b) { return a.second->orden < b.second->orden; });
  std::optional<ErrorDB> caida;
  for (const auto& [lote, fila] : filas) {
    std::optional<ErrorDB> error = caida ? caida : lote->EnviaFila(*fila);
    if (!error) continue;
    rechazadas_.push_back({fila->marca, *error});
    if (!caida) TrasFallo(*error);
    if (SinRespuesta(*error)) caida = error;
  }
}

void ConexionOdbc::DescartaFilas() {
  for (const auto& l : lotesEnEspera_) l->Vacia();
  lotesEnEspera_.clear();
  enEspera_ = 0;
}

std::vector<FilaRechazada> ConexionOdbc::TomaRechazadas() { return std::exchange(rechazadas_, {}); }

}  // namespace orba::odbc
