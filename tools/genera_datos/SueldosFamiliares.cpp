// Payroll file of family members (SUEAFAM): spouse and children of the employees, and the
// special members listed in the help.
#include <fmt/format.h>

#include "tools/genera_datos/Azar.h"
#include "tools/genera_datos/Nombres.h"
#include "tools/genera_datos/Sueldos.h"
#include "tools/genera_datos/SueldosArchivos.h"

namespace orba::genera::sueldos {

namespace {

constexpr auto D = Alinea::Derecha;
// Zero becomes empty text, which leaves the slot blank instead of writing "0".
std::string Codigo(int n) { return n == 0 ? std::string() : Numero(n); }
// An empty date (year 0) leaves the field blank; any other date is written as AAMMDD, so {1940, 2,
// 14} gives "400214".
std::string FechaA(const Fecha& f) { return f.Vacia() ? "" : FechaAmdCorta(f.anio, f.mes, f.dia); }

struct Familiar {
  int empresa, legajo;
  std::string nombre, apellido, apellidoCasada, documento;
  Fecha aCargo, nacimiento;
  int parentesco, estadoCivil;
  bool mujer;
  std::string discapacitado, escolaridad, cursa;
};
using M = Familiar;
// Slots not listed, such as bytes 66 to 96, 111, 113 and everything past 175, stay blank because a
// body starts filled with blanks. The last field ends at 175, within the 214-byte body that a 220
// slot gives.
constexpr Campo<M> kFamiliar[] = {
    {1, 4, "IDEmpresa", [](const M& m) { return Codigo(m.empresa); }, D},
    {5, 8, "Legajo", [](const M& m) { return Codigo(m.legajo); }, D},
    {13, 27, "Nombre", [](const M& m) { return m.nombre; }},
    {40, 4, "IdTipoDocumento", [](const M&) { return std::string("1"); }},
    {44, 12, "NroDocumento", [](const M& m) { return m.documento; }},
    {56, 6, "AcargoDesde (AAMMDD)", [](const M& m) { return FechaA(m.aCargo); }},
    {62, 4, "IdParentesco", [](const M& m) { return Numero(m.parentesco); }},
    {97, 6, "FechaNacimiento (AAMMDD)", [](const M& m) { return FechaA(m.nacimiento); }},
    {103, 4, "IdPais", [](const M&) { return std::string("1"); }},
    {107, 1, "Sexo", [](const M& m) { return std::string(m.mujer ? "F" : "M"); }},
    {108, 3, "IdEstadoCivil", [](const M& m) { return Numero(m.estadoCivil); }},
    {112, 1, "Discapacitado", [](const M& m) { return m.discapacitado; }},
    {114, 1, "Escolaridad", [](const M& m) { return m.escolaridad; }},
    {115, 1, "Cursa", [](const M& m) { return m.cursa; }},
    {116, 30, "Apellido", [](const M& m) { return m.apellido; }},
    {146, 30, "ApellidoCasada", [](const M& m) { return m.apellidoCasada; }},
};

// Draws a number from desde to desde + 9999999: spouses get 10000000 to 19999999, and children get
// 35000000 to 44999999.
std::string Documento(Azar& azar, int desde) { return Numero(azar.Entre(desde, desde + 9999999)); }

// The spouse is of the opposite sex, with relationship 1 (Cónyuge) and marital state 2 (Casado/a),
// and is dependent since the wedding; only a wife gets a married surname, "de " plus the
// employee's surname. The draws run in a fixed order (document, name, surname, birth), so
// reordering them changes every value for the same seed.
Familiar Conyuge(const Legajo& l, Azar& azar) {
  Familiar m{l.empresa, l.numero, "",  "", "", Documento(azar, 10000000), {}, {}, 1,
             2,         !l.mujer, "0", "", "0"};
  m.nombre =
      std::string(m.mujer ? kNombresMujer[azar.Entre(0, 15)] : kNombresVaron[azar.Entre(0, 15)]);
  m.apellido = std::string(kApellidos[azar.Entre(0, kApellidos.size() - 1)]);
  m.apellidoCasada = m.mujer ? "de " + l.apellido : "";
  // Days 1 to 28 are valid in every month.
  m.nacimiento = {l.nacimiento.anio + static_cast<int>(azar.Entre(-4, 4)),
                  static_cast<int>(azar.Entre(1, 12)), static_cast<int>(azar.Entre(1, 28))};
  m.aCargo = l.casamiento;
  return m;
}

// A child has relationship 2, the employee's surname and is dependent from birth. Birth years step
// by 4 per child: child 1 is born 1994 to 1997, child 2 1998 to 2001.
Familiar Hijo(const Legajo& l, Azar& azar, int n) {
  Familiar m{l.empresa,
             l.numero,
             "",
             l.apellido,
             "",
             Documento(azar, 35000000),
             {},
             {},
             2,
             1,
             azar.Porcentaje(50),
             "0",
             "P",
             Numero(azar.Entre(1, 7))};
  m.nombre =
      std::string(m.mujer ? kNombresMujer[azar.Entre(0, 15)] : kNombresVaron[azar.Entre(0, 15)]);
  m.nacimiento = {1990 + 4 * n + static_cast<int>(azar.Entre(0, 3)),
                  static_cast<int>(azar.Entre(1, 12)), static_cast<int>(azar.Entre(1, 28))};
  m.aCargo = m.nacimiento;
  return m;
}

}  // namespace

Escrito EscribeFamiliares(const Parametros& p) {
  ArchivoSec sec(DirectorioSueldos(p), "SUEAFAM.SEC", kRanuraFamiliares);
  const int largo = LargoCuerpo(kRanuraFamiliares);
  for (int e = 1; e <= CantidadEmpresas(p); ++e) {
    for (int k = 1; k <= CantidadLegajos(p, e); ++k) {
      const Legajo l = DatosLegajo(p, e, k);
      // Each employee gets a stream keyed by company and number, so one family does not depend on
      // how many draws the earlier employees used.
      Azar azar(p.semilla, "familia", static_cast<uint64_t>(e), static_cast<uint64_t>(k));
      if (!l.casamiento.Vacia()) {
        sec.Escribe(Arma<M>(kFamiliar, Conyuge(l, azar), largo));
      }
      for (int h = 1; h <= l.hijos; ++h) {
        Familiar m = Hijo(l, azar, h);
        // This applies only when that employee has at least one child.
        if (e == 1 && k == 1 && h == 1) {
          m.discapacitado = "s";  // lower-case S: disabled
          m.cursa = "X";          // a letter: stored as 0
        }
        sec.Escribe(Arma<M>(kFamiliar, m, largo));
      }
    }
  }
  // Two members of employee 1 of company 1 differing only in the document: two rows.
  const Legajo l = DatosLegajo(p, 1, 1);
  // A separate stream keeps these extra rows from shifting the regular ones.
  Azar azar(p.semilla, "familia-especial");
  // Relationship 4 (Madre), marital state 3 (Viudo/a) and no dependent date; the surname carries ñ
  // and accents.
  Familiar madre{1, 1, "Águeda", "Ñúñez", "", "5000001", {}, {1940, 2, 14},
                 4, 3, true,     "N",     "", ""};
  sec.Escribe(Arma<M>(kFamiliar, madre, largo));
  madre.documento = "5000002";
  sec.Escribe(Arma<M>(kFamiliar, madre, largo));
  // A member of an employee that does not exist: still stored.
  Familiar huerfano = Hijo(l, azar, 1);
  // 9999 still fits the 4-byte company slot.
  huerfano.empresa = kEmpresaInexistente;
  sec.Escribe(Arma<M>(kFamiliar, huerfano, largo));
  return sec.Cierra();
}

}  // namespace orba::genera::sueldos
