// Fixed catalogues of the payroll world: reference tables, concepts and union agreements.
#include <stdexcept>
#include <string>

#include "tools/genera_datos/Sueldos.h"

namespace orba::genera::sueldos {

namespace {

// Table codes: 1 document types, 2 provinces, 3 marital states, 4 countries, 5 exit motives,
// 7 relationships; 6 and 9 belong to no target table.
constexpr Entrada kTablas[] = {
    {1, "01", "1", "D.N.I."},
    {1, "01", "2", "Libreta de Enrolamiento"},
    {1, "01", "3", "Libreta Cívica"},
    {1, "01", "4", "Cédula de Identidad"},
    {1, "01", "5", "Pasaporte"},
    {2, "02", "1", "Capital Federal"},
    {2, "02", "2", "Buenos Aires"},
    {2, "02", "3", "Córdoba"},
    {2, "02", "4", "Santa Fe"},
    {2, "02", "5", "Mendoza"},
    {2, "02", "6", "Tucumán"},
    {2, "02", "7", "Neuquén"},
    {2, "02", "8", "Entre Ríos"},
    {2, "02", "9", "Santiago del Estero"},
    {3, "03", "1", "Soltero/a"},
    {3, "03", "2", "Casado/a"},
    {3, "03", "3", "Viudo/a"},
    {3, "03", "4", "Divorciado/a"},
    {3, "03", "5", "Concubinato"},
    {4, "04", "1", "Argentina"},
    {4, "04", "2", "España"},
    {4, "04", "3", "Italia"},
    {4, "04", "4", "Paraguay"},
    {4, "04", "5", "Perú"},
    {5, "05", "1", "Renuncia"},
    {5, "05", "2", "Despido sin causa"},
    {5, "05", "3", "Jubilación"},
    {5, "05", "4", "Fin de contrato"},
    {6, "06", "1", "Tabla sin destino"},
    {7, "07", "1", "Cónyuge"},
    {7, "07", "2", "Hijo/a"},
    {7, "07", "3", "Padre"},
    {7, "7 ", "4", "Madre"},  // table code written "7 ": still the relationships
    {7, " 7", "5", "Hijo/a con discapacidad"},
    {9, "09", "1", "Otra tabla sin destino"},
    {3, "03", "5", "Unión de hecho"},  // same key again: overwrites "Concubinato"
};

// Every concept that a run line can carry must appear here, because the line writer looks up the
// priority of 101, 103, 110, 150, 501, 502, 503, the employee's health-plan code (601 to 603, as
// in kObrasSociales) and the codes of the fixed concepts, and an absent code throws. Priorities
// need at most two digits to fit the priority slot of a line. 101 and 110 share priority 1 because
// a run line uses one or the other as the base pay. Only 520 carries "1" in baja.
constexpr Concepto kConceptos[] = {
    {"101", 1, "Sueldo básico", "", "0", "SI", "SI", "BASICO"},
    {"102", 2, "Horas extras 50%", "", "0", "SI", "SI", "HEXT50"},
    {"103", 3, "Presentismo", "8.33", "0", "SI", "SI", "PRESENT"},
    {"104", 4, "Antigüedad", "1.00", "0", "SI", "SI", "ANTIG"},
    {"105", 5, "Vacaciones", "", "0", "SI", "SI", ""},
    {"106", 6, "Adicional por título", "", "0", "SI", "SI", ""},
    {"110", 1, "Jornal", "", "0", "SI", "SI", "JORNAL"},
    {"150", 7, "Sueldo anual complementario", "50.00", "0", "NO", "SI", "SAC"},
    {"160", 8, "Plus zona desfavorable", "", "0", "SI", "SI", ""},
    {"201", 10, "Asignación no remunerativa", "", "0", "NO", "NO", ""},
    {"401", 20, "Asignación por hijo", "", "0", "NO", "NO", ""},
    {"402", 21, "Ayuda escolar anual", "", "0", "NO", "NO", ""},
    {"403", 22, "Asignación prenatal", "", "0", "NO", "NO", ""},
    {"501", 30, "Jubilación", "11.00", "0", "NO", "NO", "JUBIL"},
    {"502", 31, "Ley 19.032 (PAMI)", "3.00", "0", "NO", "NO", ""},
    {"503", 32, "Cuota sindical", "2.00", "0", "NO", "NO", ""},
    {"510", 33, "Anticipo de sueldo", "", "0", "NO", "NO", ""},
    {"520", 34, "Embargo judicial", "", "1", "NO", "NO", ""},
    {"601", 40, "O.S. Empleados de Comercio", "3.00", "0", "NO", "NO", ""},
    {"602", 41, "O.S. Panaderos", "3.00", "0", "NO", "NO", ""},
    {"603", 42, "O.S. D'Angelo y Asociados", "3.00", "0", "NO", "NO", ""},
    {"901", 90, "Neto a cobrar", "", "0", "NO", "NO", ""},
    {"902", 91, "Redondeo", "", "0", "NO", "NO", ""},
};

// Union 1: commerce, 2: bakers, 3: metalworkers; three categories and two positions each.
constexpr Convenio kConvenios[] = {
    {1, 1, 1, "Comercio Cat. A", "Administrativo", 98000, 200},
    {1, 1, 2, "Comercio Cat. A", "Vendedor", 101000, 200},
    {1, 2, 1, "Comercio Cat. B", "Administrativo", 104500, 200},
    {1, 2, 2, "Comercio Cat. B", "Vendedor", 107000, 200},
    {1, 3, 1, "Comercio Cat. C", "Administrativo", 112000, 200},
    {1, 3, 2, "Comercio Cat. C", "Cajero/a", 114000, 200},
    {2, 1, 1, "Panaderos Oficial", "Maestro pastelero", 121000, 192},
    {2, 1, 2, "Panaderos Oficial", "Ayudante", 99500, 192},
    {2, 2, 1, "Panaderos Medio Of.", "Maestro pastelero", 110000, 192},
    {2, 2, 2, "Panaderos Medio Of.", "Ayudante", 93000, 192},
    {2, 3, 1, "Panaderos Peón", "Repartidor", 88000, 192},
    {2, 3, 2, "Panaderos Peón", "Limpieza", 86000, 192},
    {3, 1, 1, "UOM Operario", "Tornero", 131000, 176},
    {3, 1, 2, "UOM Operario", "Soldador", 133500, 176},
    {3, 2, 1, "UOM Oficial", "Tornero", 142000, 176},
    {3, 2, 2, "UOM Oficial", "Soldador", 144000, 176},
    {3, 3, 1, "UOM Oficial Múltiple", "Matricero", 156000, 176},
    {3, 3, 2, "UOM Oficial Múltiple", "Electricista", 158000, 176},
};

}  // namespace

// The spans point at constexpr arrays with static storage, so they stay valid for the whole
// program and keep declaration order; the repeated entry for table 3, code 5 therefore comes after
// its first one.
std::span<const Entrada> TablasReferencia() { return kTablas; }
std::span<const Concepto> Conceptos() { return kConceptos; }
std::span<const Convenio> Convenios() { return kConvenios; }

// A linear search by exact text: "101" matches, but "0101" or " 101" do not. The codes here are
// all distinct, so at most one entry matches. An unknown code throws logic_error, and because the
// run-line layout calls this for every line it writes, the exception leaves the SUEALIQ writer.
const Concepto& BuscaConcepto(std::string_view codigo) {
  for (const auto& c : kConceptos) {
    if (codigo == c.codigo) {
      return c;
    }
  }
  throw std::logic_error("concepto desconocido: " + std::string(codigo));
}

}  // namespace orba::genera::sueldos
