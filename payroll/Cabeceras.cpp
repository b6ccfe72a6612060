#include "payroll/Cabeceras.h"

#include <algorithm>
#include <memory>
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
    if (x == y) continue;
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Company, employee, then run: the order of the payroll file, so the triples come sorted and
// the lines of one employee's runs share the employee's values.
int Compara(const Valor& empresaA, const Valor& nroA, const Valor& legajoA, const Valor& empresaB,
            const Valor& nroB, const Valor& legajoB) {
  if (int c = ComparaSinCaso(Texto(empresaA), Texto(empresaB))) return c;
  if (int c = ComparaSinCaso(Texto(legajoA), Texto(legajoB))) return c;
  const auto *m = std::get_if<Moneda>(&nroA.Dato_()), *n = std::get_if<Moneda>(&nroB.Dato_());
  if (m && n) return *m == *n ? 0 : (*m < *n ? -1 : 1);
  double x = nroA.Numero(), y = nroB.Numero();
  return x == y ? 0 : (x < y ? -1 : 1);
}

}  // namespace

std::string SentenciaDatosLegajo() {
  return "SELECT CAST(Jornalizado AS INTEGER), IdSindicato, IdSind_Categoria, IdSind_Cargo, "
         "SueldoBasico, SueldoNeto, FechaIngreso FROM P_MA_Legajos "
         "WHERE IdEmpresa = ? AND Legajo = ?";
}

std::string SentenciaCabecera() {
  return "INSERT INTO P_MV_LIQUIDACIONESCAB VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
}

void CabecerasLiquidacion::Anota(const Valor& empresa, const Valor& nroLiq, const Valor& legajo) {
  // The lines of a triple usually follow one another, in order: then only a new one is kept and
  // nothing is left to sort.
  bool enOrden = ordenadas_ == ternas_.size();
  if (!ternas_.empty()) {
    const Terna& u = ternas_.back();
    int c = Compara(u.empresa, u.nroLiq, u.legajo, empresa, nroLiq, legajo);
    if (c == 0) return;
    enOrden = enOrden && c < 0;
  }
  ternas_.push_back({empresa, nroLiq, legajo});
  if (enOrden) {
    ordenadas_ = ternas_.size();
  } else if (ternas_.size() - ordenadas_ >= std::max(ordenadas_, kTramoMinimo)) {
    Ordena();
  }
}

size_t CabecerasLiquidacion::Distintas() {
  Ordena();
  return ternas_.size();
}

// Sorts the triples gathered since the last sort, merges them into the sorted ones and keeps the
// first of each triple (stable throughout: the earliest line gives the texts).
void CabecerasLiquidacion::Ordena() {
  if (ordenadas_ == ternas_.size()) return;
  auto menor = [](const Terna& a, const Terna& b) {
    return Compara(a.empresa, a.nroLiq, a.legajo, b.empresa, b.nroLiq, b.legajo) < 0;
  };
  auto medio = ternas_.begin() + static_cast<std::ptrdiff_t>(ordenadas_);
  std::stable_sort(medio, ternas_.end(), menor);
  std::inplace_merge(ternas_.begin(), medio, ternas_.end(), menor);
  auto igual = [](const Terna& a, const Terna& b) {
    return Compara(a.empresa, a.nroLiq, a.legajo, b.empresa, b.nroLiq, b.legajo) == 0;
  };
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

namespace {

// The employee's header values, read when the employee changes: the triples come in employee
// order, so each employee is read once.
class DatosLegajos {
 public:
  DatosLegajos(DB_Dll& db, std::optional<ErrorDB>& error)
      : consulta_(db.Prepara(SentenciaDatosLegajo(), error)) {}
  // The values of the employee (nothing when missing); `error` set when the lookup failed.
  const std::vector<Valor>* Busca(const Valor& empresa, const Valor& legajo,
                                  std::optional<ErrorDB>& error) {
    if (!leido_ || ComparaSinCaso(Texto(empresa), Texto(empresa_)) != 0 ||
        ComparaSinCaso(Texto(legajo), Texto(legajo_)) != 0) {
      Lee(empresa, legajo, error);
    }
    return datos_.empty() ? nullptr : &datos_;
  }

 private:
  void Lee(const Valor& empresa, const Valor& legajo, std::optional<ErrorDB>& error) {
    leido_ = true;
    empresa_ = empresa;
    legajo_ = legajo;
    datos_.clear();
    consulta_->VinculaPrestado(1, empresa);
    consulta_->VinculaPrestado(2, legajo);
    if (consulta_->Paso(error)) {
      for (int i = 0; i < kDatos; ++i) datos_.push_back(consulta_->Columna(i));
    }
    consulta_->Reinicia();
  }
  static constexpr int kDatos = 7;
  std::unique_ptr<Sentencia> consulta_;
  bool leido_ = false;
  Valor empresa_, legajo_;
  std::vector<Valor> datos_;
};

}  // namespace

int64_t CabecerasLiquidacion::Inserta(Contexto& ctx, std::optional<ErrorEjecucion>& error) {
  std::optional<ErrorDB> e;
  DatosLegajos legajos(ctx.db, e);
  std::unique_ptr<Sentencia> inserta;
  if (!e) inserta = ctx.db.Prepara(SentenciaCabecera(), e);
  int64_t filas = 0;
  for (size_t i = 0; !e && i < ternas_.size(); ++i) {
    const Terna& t = ternas_[i];
    ctx.progreso.Avance(i + 1);
    const std::vector<Valor>* datos = legajos.Busca(t.empresa, t.legajo, e);
    if (!datos) continue;
    ctx.db.Conexion_()->AntesDeEscribir();
    inserta->VinculaPrestado(1, t.empresa);
    inserta->VinculaPrestado(2, t.nroLiq);
    inserta->VinculaPrestado(3, t.legajo);
    for (size_t d = 0; d < datos->size(); ++d)
      inserta->VinculaPrestado(static_cast<int>(d) + 4, (*datos)[d]);
    inserta->Paso(e);
    if (!e) filas += inserta->Cambios();
    inserta->Reinicia();
  }
  if (e) error = std::move(e);
  return filas;
}

}  // namespace orba::sueldos
