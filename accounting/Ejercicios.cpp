// Fiscal years and operative dates: the range of a year, whether the current year may still
// take entries, collisions of a new year's dates, entries outside a year, the last adjustment
// entry and whether a typed date is operative. None of these writes.
#include <vector>

#include "accounting/Apoyo.h"
#include "accounting/FormatosAsiento.h"
#include "accounting/Lbc_Asiento.h"
#include "startup/Configuracion.h"
#include "util/Utilidades.h"

namespace orba {

namespace {

constexpr const char* kSinEjercicios =
    "No se han creado Ejercicios!!!\rPara crear un Ejercicio debe hacerlo desde la configuración "
    "del sistema";
constexpr const char* kEjerciciosOrdenados = "SELECT * FROM MV_EJERCICIOS ORDER BY PERIODO";

// One row of MV_EJERCICIOS; a date field that holds no date leaves its bound empty.
struct Ejercicio {
  std::string periodo;
  std::optional<Fecha> desde;
  std::optional<Fecha> hasta;
  bool cerrado = false;
  bool cancelacion = false;
  bool cierre = false;
};

// Every row of a statement on MV_EJERCICIOS, in its order.
std::vector<Ejercicio> LeeEjercicios(DB_Dll& db, const std::string& sql) {
  // Rows are read into memory so callers can look at a year's neighbour or at the last one.
  Recordset rs;
  Abre(db, sql, rs);
  std::vector<Ejercicio> r;
  for (; !rs.Eof(); rs.MoveNext()) {
    r.push_back({Texto(rs, "Periodo"), FechaDe(Campo(rs, "Fecha Desde")),
                 FechaDe(Campo(rs, "fecha hasta")), Verdadero(rs, "Cerrado"),
                 Verdadero(rs, "Cancelacion"), Verdadero(rs, "Cierre")});
  }
  return r;
}

std::string Dma(const std::optional<Fecha>& f) { return f ? f->Dma() : std::string(); }

bool Dentro(const Ejercicio& e, const Fecha& f) {
  // Both bounds are inclusive, and a year missing either bound contains no date.
  return e.desde && e.hasta && *e.desde <= f && f <= *e.hasta;
}

// Why the year may not take entries (empty when it may), the year before deciding last.
std::string MotivoCerrado(const Ejercicio& e, const Ejercicio* anterior) {
  // Checks in this order: closed and cancelled, closed, cancelled, then the previous year not
  // closed; the first year has no previous one and passes on its own flags.
  if (e.cerrado && e.cancelacion)
    return "El Periodo tiene realizado el Cierre y la Cancelacion de saldos de cuentas de "
           "resultados";
  if (e.cerrado) return "El Periodo tiene realizado el Cierre de libros contables ";
  if (e.cancelacion)
    return "El Periodo tiene realizada la Cancelacion de saldos de cuentas de resultados";
  if (!anterior || anterior->cerrado) return "";
  return "El Periodo anterior (" + anterior->periodo + ") no tiene realizado el cierre";
}

int16_t PeriodoCorto(const std::string& texto) {
  int32_t v = EnteroLargo(texto);
  // The period must fit 16 bits: "40000" throws as a type mismatch.
  if (v < INT16_MIN || v > INT16_MAX) FallaConversion(texto);
  return static_cast<int16_t>(v);
}

}  // namespace

void Lbc_Asiento::EjercicioRango(std::string& FhDesde, std::string& FhHasta,
                                 std::optional<int16_t> Periodo) {
  // Outputs are emptied first, so a missing year leaves them empty after the message.
  FhDesde.clear();
  FhHasta.clear();
  auto anios = LeeEjercicios(db_, "SELECT * FROM MV_EJERCICIOS WHERE PERIODO = " +
                                      std::to_string(Periodo.value_or(PeriodoActual)));
  if (anios.empty()) {
    db_.Operador_().Mensaje(kSinEjercicios);
    return;
  }
  // Only the first row of the period is used.
  FhDesde = Dma(anios.front().desde);
  FhHasta = Dma(anios.front().hasta);
}

bool Lbc_Asiento::ValidaEstadoPeriodoActual(std::string& Mensaje, const std::string& Periodo,
                                            bool* lCierre, bool* lCancelacion, bool* lNoCreado) {
  return ConConvencion<bool>(db_.Operador_(), "ValidaEstadoPeriodoActual", false, [&] {
    // A given period replaces PeriodoActual for this object, and it stays replaced even when the
    // answer is false.
    if (!Periodo.empty()) PeriodoActual = PeriodoCorto(Periodo);
    auto anios = LeeEjercicios(db_, kEjerciciosOrdenados);
    if (anios.empty()) {
      Mensaje = kSinEjercicios;
      if (lNoCreado) *lNoCreado = true;
      return false;
    }
    for (size_t i = 0; i < anios.size(); ++i) {
      // Periods compare by value, so "0042" matches 42.
      if (Val(anios[i].periodo) != PeriodoActual) continue;
      if (lCierre) *lCierre = anios[i].cerrado;
      if (lCancelacion) *lCancelacion = anios[i].cancelacion;
      // The previous year is the row before in PERIODO order, which may be more than one period
      // back.
      std::string motivo = MotivoCerrado(anios[i], i > 0 ? &anios[i - 1] : nullptr);
      if (!motivo.empty()) Mensaje = motivo;
      return motivo.empty();
    }
    // A current period with no row counts as open.
    return true;
  });
}

Fecha Lbc_Asiento::FechaHastaUltimoPeriodo() {
  return ConConvencion<Fecha>(db_.Operador_(), "FechaHastaUltimoPeriodo", Fecha{}, [&] {
    auto anios = LeeEjercicios(db_, kEjerciciosOrdenados);
    // Fecha{} when there is no year, the last one has no end date, or reading fails.
    if (anios.empty() || !anios.back().hasta) return Fecha{};
    return *anios.back().hasta;
  });
}

bool Lbc_Asiento::ValidaRangoFechaEjercicio(const std::string& Fecha_Desde,
                                            const std::string& Fecha_Hasta,
                                            const std::optional<std::string>& lPeriodo) {
  auto anios = LeeEjercicios(db_, kEjerciciosOrdenados);
  for (const Ejercicio& e : anios) {
    for (const std::string* t : {&Fecha_Desde, &Fecha_Hasta}) {
      // Each date inside some year must belong to lPeriodo: a date in another year's range, or any
      // in-range date when lPeriodo is absent, refuses; dates outside every year pass, and with no
      // years the dates are never read.
      if (!Dentro(e, FechaTexto(*t))) continue;
      if (!lPeriodo || Val(e.periodo) != Val(*lPeriodo)) return false;
    }
  }
  return true;
}

bool Lbc_Asiento::EjercicioAnteriorCerrado(std::string& QueEjercicio) {
  // -1 stands for the current period and is written back into QueEjercicio.
  if (Val(QueEjercicio) == -1) QueEjercicio = std::to_string(PeriodoActual);
  auto anios = LeeEjercicios(db_, "SELECT * FROM MV_EJERCICIOS WHERE PERIODO < " +
                                      NumeroTexto(Val(QueEjercicio)) + " ORDER BY PERIODO");
  if (anios.empty()) return true;
  // No earlier year counts as closed; otherwise the latest earlier year must be marked Cerrado or
  // Cierre.
  return anios.back().cerrado || anios.back().cierre;
}

bool Lbc_Asiento::ExistenMovFueraPeriodo(const std::string& Periodo,
                                         const std::string& NFecha_Desde,
                                         const std::string& NFecha_Hasta) {
  return ConConvencion<bool>(db_.Operador_(), "ExistenMovFueraPeriodo", false, [&] {
    // CAST rather than the desktop engine's VAL, which the server does not know.
    std::string sql =
        "SELECT * FROM MV_ASIENTOS WHERE CAST(PERIODO AS INTEGER) = " + NumeroTexto(Val(Periodo)) +
        " AND (FECHA <= " + FechaLiteral(db_, FechaTexto(NFecha_Desde)) +
        " OR FECHA >= " + FechaLiteral(db_, FechaTexto(NFecha_Hasta)) + " )";
    Recordset rs;
    Abre(db_, sql, rs);
    // Rows dated on or before the start or on or after the end match, the boundary days themselves
    // included.
    bool hay = !rs.Eof();
    db_.CierraRecordset(rs);
    return hay;
  });
}

void Lbc_Asiento::UltimoAjuste(std::string& Fecha, std::string& Periodo, int32_t& NroAsiento) {
  // Outputs are reset first, so no adjustment entry leaves "", "" and 0.
  Fecha.clear();
  Periodo.clear();
  NroAsiento = 0;
  Recordset rs;
  Abre(db_,
       "SELECT top 1  * FROM MV_ASIENTOS WHERE PERIODO = " + std::to_string(PeriodoActual) +
           " AND EsAjuste = 1",
       rs);
  if (rs.Eof()) return;
  Fecha = Dma(FechaDe(Campo(rs, "Fecha")));
  Periodo = Texto(rs, "Ajuste_Hasta");
  NroAsiento = static_cast<int32_t>(Campo(rs, "numero asiento").Numero());
  db_.CierraRecordset(rs);
}

std::string Lbc_Asiento::FechaValidada(const std::string& Campo, std::string& Mensaje,
                                       bool& lhayError) {
  std::string t = Utilidades::Trim(Campo);
  std::optional<Fecha> f = FechaDesdeDma(t);
  // lhayError is only set here, never cleared, so it must come in false; the returned text is
  // empty on every path and the result is in Mensaje and lhayError.
  if (t.empty() || !f) {
    lhayError = true;
    Mensaje = t.empty() ? "Debe ingresar una fecha" : "La fecha ingresada no es correcta!!";
  }
  if (lhayError) return "";
  std::string aux;
  // The operative range comes from the settings and includes both ends; a setting that is no date
  // throws ErrorContable out of this method.
  Fecha desde = FechaTexto(LeeConfiguracion(db_, "FECHAOPERDESDE", aux));
  Fecha hasta = FechaTexto(LeeConfiguracion(db_, "FECHAOPERHASTA", aux));
  if (*f < desde || *f > hasta) {
    Mensaje = "La fecha ingresada No es una Fecha Operativa posible!";
    lhayError = true;
  }
  return "";
}

}  // namespace orba
