#include "payroll/Cabeceras.h"

#include <algorithm>
#include <string_view>

#include "db/Conexion.h"
#include "db/DB_Dll.h"

namespace orba::sueldos {

namespace {

// Beyond this many triples gathered since the last sort, the list is sorted and made distinct
// again, so it stays within about twice the distinct triples whatever the order of the lines.
constexpr size_t kTramoMinimo = 65536;

std::string_view Texto(const Valor& v) {
  const auto* t = std::get_if<std::string>(&v.Dato_());
  return t ? std::string_view(*t) : std::string_view();
}

// Texts compared as the tables' NOCASE columns compare them (ASCII letters folded to lower case).
int ComparaSinCaso(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

template <typename T>
int Compara(const T& a, const T& b) {
  if (int c = ComparaSinCaso(Texto(a.empresa), Texto(b.empresa))) return c;
  double x = a.nroLiq.Numero(), y = b.nroLiq.Numero();
  if (x != y) return x < y ? -1 : 1;
  return ComparaSinCaso(Texto(a.legajo), Texto(b.legajo));
}

}  // namespace

std::string SentenciaCabecera() {
  return "INSERT INTO P_MV_LIQUIDACIONESCAB "
         "SELECT ?, ?, ?, CAST(Jornalizado AS INTEGER), IdSindicato, IdSind_Categoria, "
         "IdSind_Cargo, SueldoBasico, SueldoNeto, FechaIngreso "
         "FROM P_MA_Legajos WHERE IdEmpresa = ? AND Legajo = ?";
}

void CabecerasLiquidacion::Anota(const Valor& empresa, const Valor& nroLiq, const Valor& legajo) {
  Terna t{empresa, nroLiq, legajo};
  // The lines of a triple usually follow one another: only a new one is kept.
  if (!ternas_.empty() && Compara(ternas_.back(), t) == 0) return;
  ternas_.push_back(std::move(t));
  if (ternas_.size() - ordenadas_ >= std::max(ordenadas_, kTramoMinimo)) Ordena();
}

size_t CabecerasLiquidacion::Distintas() {
  Ordena();
  return ternas_.size();
}

// Sorts the triples gathered since the last sort, merges them into the sorted ones and keeps the
// first of each triple (stable throughout: the earliest line gives the texts).
void CabecerasLiquidacion::Ordena() {
  if (ordenadas_ == ternas_.size()) return;
  auto menor = [](const Terna& a, const Terna& b) { return Compara(a, b) < 0; };
  auto medio = ternas_.begin() + static_cast<std::ptrdiff_t>(ordenadas_);
  std::stable_sort(medio, ternas_.end(), menor);
  std::inplace_merge(ternas_.begin(), medio, ternas_.end(), menor);
  auto igual = [](const Terna& a, const Terna& b) { return Compara(a, b) == 0; };
  ternas_.erase(std::unique(ternas_.begin(), ternas_.end(), igual), ternas_.end());
  ordenadas_ = ternas_.size();
}

int64_t CabecerasLiquidacion::Escribe(Contexto& ctx, std::optional<ErrorEjecucion>& error) {
  Ordena();
  ctx.db.LimpiaErrores();
  ctx.db.EjecutaConsultaSQL("BEGIN TRANSACTION");
  int64_t filas = 0;
  if (!ctx.db.Errores().empty()) {
    error = ctx.db.Errores().front();
    return 0;
  }
  filas = Inserta(ctx, error);
  ctx.db.LimpiaErrores();
  if (error) {
    ctx.db.EjecutaConsultaSQL("rollback transaction");
    return 0;
  }
  ctx.db.EjecutaConsultaSQL("commit transaction");
  if (!ctx.db.Errores().empty()) error = ctx.db.Errores().front();
  return error ? 0 : filas;
}

int64_t CabecerasLiquidacion::Inserta(Contexto& ctx, std::optional<ErrorEjecucion>& error) {
  std::optional<ErrorDB> e;
  auto sentencia = ctx.db.Prepara(SentenciaCabecera(), e);
  int64_t filas = 0;
  for (size_t i = 0; !e && i < ternas_.size(); ++i) {
    const Terna& t = ternas_[i];
    ctx.progreso.Avance(i + 1);
    ctx.db.Conexion_()->AntesDeEscribir();
    sentencia->VinculaPrestado(1, t.empresa);
    sentencia->VinculaPrestado(2, t.nroLiq);
    sentencia->VinculaPrestado(3, t.legajo);
    sentencia->VinculaPrestado(4, t.empresa);
    sentencia->VinculaPrestado(5, t.legajo);
    sentencia->Paso(e);
    if (!e) filas += sentencia->Cambios();
    sentencia->Reinicia();
  }
  if (e) error = std::move(e);
  return filas;
}

}  // namespace orba::sueldos
