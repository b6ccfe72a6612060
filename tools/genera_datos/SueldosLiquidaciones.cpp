// Payroll files of run control (SUEACTRL), run lines (SUEALIQ), company concepts (SUEACNAD)
// and subsidies (SUEASUB).
#include <fmt/format.h>

#include "tools/genera_datos/Azar.h"
#include "tools/genera_datos/Sueldos.h"
#include "tools/genera_datos/SueldosArchivos.h"

namespace orba::genera::sueldos {

namespace {

constexpr auto D = Alinea::Derecha;
std::string FechaA(const Fecha& f) { return f.Vacia() ? "" : FechaAmdCorta(f.anio, f.mes, f.dia); }

// Holds borrowed pointers, which must outlive the Arma call that reads them.
struct Control {
  const Empresa* empresa;
  const Liquidacion* liq;
};
using K = Control;
// Fits the 844-byte body of an 850 slot, since the last field ends at 839. The deposit period
// comes from the deposit date: {2006, 7, 5} gives "06" and "07", while an empty date gives "00"
// twice and leaves the date fields blank.
constexpr Campo<K> kControl[] = {
    {1, 4, "Empresa", [](const K& k) { return Numero(k.empresa->codigo); }, D},
    {5, 3, "Nro_Liq", [](const K& k) { return Numero(k.liq->numero); }, D},
    {8, 2, "Periodo_Liq (year)", [](const K& k) { return k.liq->anioTexto; }},
    {10, 2, "Periodo_Liq (month)", [](const K& k) { return k.liq->mesTexto; }},
    {12, 6, "Fecha_Pago (AAMMDD)", [](const K& k) { return FechaA(k.liq->pago); }},
    {18, 6, "Fecha_Deposito (AAMMDD)", [](const K& k) { return FechaA(k.liq->deposito); }},
    {24, 2, "Periodo_Deposito (year)",
     [](const K& k) { return fmt::format("{:02}", k.liq->deposito.anio % 100); }},
    {26, 2, "Periodo_Deposito (month)",
     [](const K& k) { return fmt::format("{:02}", k.liq->deposito.mes); }},
    {48, 20, "Lugar_Pago", [](const K& k) { return k.empresa->localidad; }},
    {68, 1, "Tipo_Liq", [](const K& k) { return Numero(k.liq->tipo); }},
    {75, 20, "Descripcion", [](const K& k) { return k.liq->descripcion; }},
    {106, 6, "Imp_Red_Recibo", [](const K&) { return std::string("0.50"); }, D},
    {112, 6, "Imp_Red_Concepto", [](const K&) { return std::string("0.01"); }, D},
    {718, 120, "Observaciones", [](const K& k) { return "Liquidación de " + k.empresa->nombre; }},
    {838, 2, "Cerrado", [](const K& k) { return k.liq->cerrado; }},
};

struct LineaLiq {
  int empresa, liq, legajo;
  std::string concepto;
  // In hundredths: 3000 is 30.00 days, written by Importe as "30.00".
  int64_t cantidad;           // hundredths
  int64_t unitario, importe;  // cents
};
using Q = LineaLiq;
// The body is 64 bytes for a 69 slot. Right-aligned amounts that overflow their slot throw:
// Cantidad holds up to "999.99", so 200 hours (20000) gives "200.00" and fits.
constexpr Campo<Q> kLinea[] = {
    {1, 4, "Empresa", [](const Q& q) { return Numero(q.empresa); }, D},
    {5, 3, "Nro_Liq", [](const Q& q) { return Numero(q.liq); }, D},
    {8, 8, "Legajo", [](const Q& q) { return Numero(q.legajo); }, D},
    {16, 2, "prioridad", [](const Q& q) { return Numero(BuscaConcepto(q.concepto).prioridad); }, D},
    {18, 3, "Concepto", [](const Q& q) { return q.concepto; }},
    {25, 6, "Cantidad", [](const Q& q) { return Importe(q.cantidad); }, D},
    {31, 10, "Importe", [](const Q& q) { return Importe(q.importe); }, D},
    {41, 10, "Valor_Unitario", [](const Q& q) { return Importe(q.unitario); }, D},
};

// Months are compared as year * 12 + month: an employee who leaves in June 2006 is still in a June
// 2006 run but not in July's.
bool Activo(const Legajo& l, const Liquidacion& q) {
  return l.egreso.Vacia() || l.egreso.anio * 12 + l.egreso.mes >= q.anio * 12 + q.mes;
}

// The lines of one employee in one run.
std::vector<LineaLiq> Lineas(const Legajo& l, const Liquidacion& q) {
  std::vector<LineaLiq> v;
  auto pon = [&](std::string c, int64_t cant, int64_t unit, int64_t imp) {
    v.push_back({l.empresa, q.numero, l.numero, std::move(c), cant, unit, imp});
  };
  // Run type 1 pays half the basic. Type 5 pays only the SAC line, at half of that base, and that
  // half is also what the contributions are computed on.
  const int64_t base = q.tipo == 1 ? l.basico / 2 : l.basico;
  int64_t remunerativo = base;
  if (q.tipo == 5) {
    pon("150", 100, base / 2, base / 2);
    remunerativo = base / 2;
  } else {
    // Both "SI" and "si" mean paid by the hour: the quantity is the union's hours and the unit
    // price is base / hours.
    if (l.jornalizado == "SI" || l.jornalizado == "si") {
      pon("110", l.convenio->horas * 100, base / l.convenio->horas, base);
    } else {
      pon("101", 3000, base / 30, base);
    }
    // Presentismo is 8.33 % in integer cents: a base of 100000 gives 8330, so remunerativo becomes
    // 108330.
    pon("103", 100, base * 833 / 10000, base * 833 / 10000);
    remunerativo += base * 833 / 10000;
    // Fixed concepts get lines but add nothing to remunerativo, so the contributions ignore them.
    for (const auto& f : l.fijos) {
      pon(f.concepto, f.cantidad * 100, f.importe / f.cantidad, f.importe);
    }
  }
  // Percentages truncate: a remunerativo of 108330 gives 11916 for 501 and 3249 for 502.
  pon("501", 100, remunerativo * 11 / 100, remunerativo * 11 / 100);
  pon("502", 100, remunerativo * 3 / 100, remunerativo * 3 / 100);
  if (l.aportaSindicato == "SI") {
    pon("503", 100, remunerativo * 2 / 100, remunerativo * 2 / 100);
  }
  // The employee's health-plan code is written as the concept code, so it has to be a concept of
  // the catalogue.
  pon(l.obraSocial, 100, remunerativo * 3 / 100, remunerativo * 3 / 100);
  return v;
}

struct ConceptoEmpresa {
  int empresa;
  const char* concepto;
};
// Positions 1 and 2 stay blank; the company code starts at 3.
constexpr Campo<ConceptoEmpresa> kConceptoEmpresa[] = {
    {3, 4, "company code", [](const ConceptoEmpresa& c) { return Numero(c.empresa); }, D},
    {7, 3, "concept code", [](const ConceptoEmpresa& c) { return std::string(c.concepto); }},
};

struct Subsidio {
  std::string concepto;
  int cantidad;
  std::string desde, hasta;  // AAMMDD as written
};
// The ten concept blocks take 5 bytes each, from 13 to 62, just before the date pairs, which take
// 12 bytes each from 63; the tenth pair runs from 171 to 182, within the 508-byte body.
constexpr int kSubsidioConcepto = 13;  // + 5 * (n - 1)
constexpr int kSubsidioPaso = 5;
constexpr int kSubsidioFechas = 63;  // from-date + 12 * (n - 1), to-date 6 further
constexpr int kSubsidioFechasPaso = 12;

std::string CuerpoSubsidio(const Legajo& l, const std::vector<Subsidio>& v) {
  Cuerpo c(LargoCuerpo(kRanuraSubsidios));
  c.Pon(1, 4, Numero(l.empresa), D);
  c.Pon(5, 8, Numero(l.numero), D);
  // Entries beyond the tenth are dropped.
  for (size_t n = 0; n < v.size() && n < 10; ++n) {
    const int i = static_cast<int>(n);
    c.Pon(kSubsidioConcepto + kSubsidioPaso * i, 3, v[n].concepto);
    c.Pon(kSubsidioConcepto + kSubsidioPaso * i + 3, 2, Numero(v[n].cantidad), D);
    c.Pon(kSubsidioFechas + kSubsidioFechasPaso * i, 6, v[n].desde);
    c.Pon(kSubsidioFechas + kSubsidioFechasPaso * i + 6, 6, v[n].hasta);
  }
  return c.Bytes();
}

}  // namespace

Escrito EscribeControl(const Parametros& p) {
  ArchivoSec sec(DirectorioSueldos(p), "SUEACTRL.SEC", kRanuraControl);
  for (int e = 1; e <= CantidadEmpresas(p); ++e) {
    const Empresa empresa = DatosEmpresa(p, e);
    for (const auto& q : Liquidaciones(p, e)) {
      // Points at the loop's locals, which live until this call returns.
      sec.Escribe(Arma<K>(kControl, {&empresa, &q}, LargoCuerpo(kRanuraControl)));
    }
  }
  return sec.Cierra();
}

Escrito EscribeLiquidaciones(const Parametros& p) {
  ArchivoSec sec(DirectorioSueldos(p), "SUEALIQ.SEC", kRanuraLiquidaciones);
  const int largo = LargoCuerpo(kRanuraLiquidaciones);
  for (int e = 1; e <= CantidadEmpresas(p); ++e) {
    // The runs are computed once per company and reused for each employee.
    const auto liquidaciones = Liquidaciones(p, e);
    for (int k = 1; k <= CantidadLegajos(p, e); ++k) {
      const Legajo l = DatosLegajo(p, e, k);
      for (const auto& q : liquidaciones) {
        if (!Activo(l, q)) {
          continue;
        }
        for (const auto& linea : Lineas(l, q)) {
          sec.Escribe(Arma<Q>(kLinea, linea, largo));
        }
      }
    }
  }
  // An employee that does not exist: the line stays, no header row comes of it.
  sec.Escribe(Arma<Q>(kLinea, {1, 1, 99999999, "101", 3000, 1000, 30000}, largo));
  // Company 1, run 1, employee 1, concept 101 again: the later amount wins.
  const Legajo l = DatosLegajo(p, 1, 1);
  // Pays 30.00 more than the employee's basic, at a unit price of (basic + 3000) / 30.
  sec.Escribe(
      Arma<Q>(kLinea, {1, 1, 1, "101", 3000, (l.basico + 3000) / 30, l.basico + 3000}, largo));
  return sec.Cierra();
}

Escrito EscribeConceptosEmpresa(const Parametros& p) {
  ArchivoSec sec(DirectorioSueldos(p), "SUEACNAD.SEC", kRanuraConceptosEmpresa);
  const int largo = LargoCuerpo(kRanuraConceptosEmpresa);
  for (int e = 1; e <= CantidadEmpresas(p); ++e) {
    // Every company gets the same three concepts.
    for (const char* c : {"103", "201", "901"}) {
      sec.Escribe(Arma<ConceptoEmpresa>(kConceptoEmpresa, {e, c}, largo));
    }
  }
  return sec.Cierra();
}

Escrito EscribeSubsidios(const Parametros& p) {
  ArchivoSec sec(DirectorioSueldos(p), "SUEASUB.SEC", kRanuraSubsidios);
  bool primero = true;
  for (int e = 1; e <= CantidadEmpresas(p); ++e) {
    for (int k = 1; k <= CantidadLegajos(p, e); ++k) {
      const Legajo l = DatosLegajo(p, e, k);
      if (l.hijos == 0) {
        continue;
      }
      std::vector<Subsidio> v = {{"401", l.hijos, "060101", "061231"},
                                 {"402", l.hijos, "060301", "060331"}};
      // Only the first employee with children in the whole file gets the third entry.
      if (primero) {
        v.push_back({"403", 1, "061340", "061231"});  // invalid from-date: stored as NULL
        primero = false;
      }
      sec.Escribe(CuerpoSubsidio(l, v));
    }
  }
  return sec.Cierra();
}

}  // namespace orba::genera::sueldos
