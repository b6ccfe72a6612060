// Companies, employees and payroll runs of the payroll world, rebuilt from the seed.
#include <fmt/format.h>

#include "tools/genera_datos/Azar.h"
#include "tools/genera_datos/Nombres.h"
#include "tools/genera_datos/Sueldos.h"

namespace orba::genera::sueldos {

namespace {

// Picks one entry of pool by drawing an index from 0 to size - 1; an empty pool would make that
// upper bound -1.
template <class C>
std::string Elige(Azar& azar, const C& pool) {
  return std::string(
      pool[static_cast<size_t>(azar.Entre(0, static_cast<int64_t>(pool.size()) - 1))]);
}

// The day is drawn only from 1 to 28, so any month from 1 to 12 still gives a valid date.
Fecha FechaEntre(Azar& azar, int desde, int hasta) {
  return {static_cast<int>(azar.Entre(desde, hasta)), static_cast<int>(azar.Entre(1, 12)),
          static_cast<int>(azar.Entre(1, 28))};
}

// Builds n digit characters: the first is drawn from 1 to 9 and the rest from 0 to 9, so the text
// never starts with a zero.
std::string Digitos(Azar& azar, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    s += static_cast<char>('0' + azar.Entre(i == 0 ? 1 : 0, 9));
  }
  return s;
}

void Domicilio(Azar& azar, Legajo& l) {
  const auto& loc = kLocalidades[static_cast<size_t>(azar.Entre(0, kLocalidades.size() - 1))];
  l.calle = Elige(azar, kCalles);
  l.altura = static_cast<int>(azar.Entre(1, 4999));
  l.localidad = std::string(loc.nombre);
  l.codigoPostal = std::string(loc.codigoPostal);
  l.provincia = loc.provincia;
}

// Sex is drawn first, and it decides both the first-name pool and the leading "27" or "20" of the
// CUIL text, which also embeds the document drawn just before it.
void Persona(Azar& azar, Legajo& l) {
  l.mujer = azar.Porcentaje(45);
  l.apellido = Elige(azar, kApellidos);
  if (azar.Porcentaje(20)) {
    l.apellido += " " + Elige(azar, kApellidos);
  }
  l.nombre = l.mujer ? Elige(azar, kNombresMujer) : Elige(azar, kNombresVaron);
  l.tipoDocumento = azar.Porcentaje(90) ? 1 : static_cast<int>(azar.Entre(2, 5));
  l.documento = Digitos(azar, 8);
  l.cuil = fmt::format("{}-{}-{}", l.mujer ? "27" : "20", l.documento, azar.Entre(0, 9));
  l.telefono = fmt::format("4{:03}-{:04}", azar.Entre(100, 999), azar.Entre(0, 9999));
  l.pais = azar.Porcentaje(85) ? 1 : static_cast<int>(azar.Entre(2, 5));
  l.nacimiento = FechaEntre(azar, 1950, 1986);
}

void Contrato(Azar& azar, Legajo& l) {
  const auto convenios = Convenios();
  l.convenio = &convenios[static_cast<size_t>(azar.Entre(0, convenios.size() - 1))];
  l.obraSocial = kObrasSociales[static_cast<size_t>(azar.Entre(0, kObrasSociales.size() - 1))];
  l.ingreso = FechaEntre(azar, 1990, 2005);
  l.motivoEgreso = 0;
  if (azar.Porcentaje(8)) {
    l.egreso = {2006, static_cast<int>(azar.Entre(1, 5)), static_cast<int>(azar.Entre(1, 28))};
    l.motivoEgreso = static_cast<int>(azar.Entre(1, 4));
  }
  if (azar.Porcentaje(10)) {
    l.ingresoAnterior = FechaEntre(azar, 1980, 1989);
  }
  l.jornalizado = azar.Porcentaje(20) ? "SI" : "NO";
  l.aportaSindicato = azar.Porcentaje(70) ? "SI" : "NO";
  // The basic pay is the agreement's basic plus 0 to 40 steps of 500 (a draw of 3 adds 1500); net
  // pay is 80% of it by integer division, so a basic of 100001 gives 80000.
  l.basico = l.convenio->basico + azar.Entre(0, 40) * 500;
  l.neto = l.basico * 80 / 100;
}

void Familia(Azar& azar, Legajo& l) {
  l.estadoCivil = static_cast<int>(azar.Entre(1, 5));
  // Only marital state 2 gets a marriage date, drawn 20 to 30 years after the birth year, so
  // Persona must already have set nacimiento.
  if (l.estadoCivil == 2) {
    l.casamiento = FechaEntre(azar, l.nacimiento.anio + 20, l.nacimiento.anio + 30);
  }
  // Marital state 1 never has children; the others get 0 to 3.
  l.hijos = l.estadoCivil == 1 ? 0 : static_cast<int>(azar.Entre(0, 3));
}

// Concept 401 depends on hijos from Familia: its quantity is the child count and its amount is
// 4000 per child, so 2 children give 8000.
void Fijos(Azar& azar, Legajo& l) {
  if (azar.Porcentaje(30)) {
    l.fijos.push_back({"106", 1, azar.Entre(50, 150) * 100});
  }
  if (azar.Porcentaje(20)) {
    l.fijos.push_back({"510", 1, azar.Entre(10, 30) * 1000});
  }
  if (l.hijos > 0 && azar.Porcentaje(25)) {
    l.fijos.push_back({"401", l.hijos, 4000LL * l.hijos});
  }
}

}  // namespace

// Three companies per scale step, so escala 2 gives 6.
int CantidadEmpresas(const Parametros& p) { return 3 * p.escala; }

Empresa DatosEmpresa(const Parametros& p, int codigo) {
  // Each company gets a fresh Azar built from the seed, a label and its code, so it shares no
  // draws with other companies.
  Azar azar(p.semilla, "empresa", static_cast<uint64_t>(codigo));
  Empresa e;
  e.codigo = codigo;
  e.nombre = fmt::format("{} {}", Elige(azar, kRazones), Elige(azar, kSociedades));
  const auto& loc = kLocalidades[static_cast<size_t>(azar.Entre(0, kLocalidades.size() - 1))];
  e.calle = fmt::format("{} {}", Elige(azar, kCalles), azar.Entre(1, 4999));
  e.localidad = std::string(loc.nombre);
  e.codigoPostal = std::string(loc.codigoPostal);
  e.provincia = loc.provincia;
  e.actividad = azar.Porcentaje(50) ? "Comercio minorista" : "Elaboración de alimentos";
  e.observaciones = fmt::format("Alta en el sistema n° {}", codigo);
  e.jub = fmt::format("{:08}/{}", azar.Entre(1, 99999999), azar.Entre(0, 9));
  e.sindical = fmt::format("SIND-{:06}", azar.Entre(1, 999999));
  e.trabajo = fmt::format("MT {:07}", azar.Entre(1, 9999999));
  e.obraSocial = fmt::format("{:010}", azar.Entre(1, 999999999));
  e.subsidios = fmt::format("SF{:08}", azar.Entre(1, 99999999));
  e.cuit = fmt::format("30{}{}", Digitos(azar, 8), azar.Entre(0, 9));
  e.telefono = fmt::format("011-4{:03}{:03}", azar.Entre(100, 999), azar.Entre(0, 999));
  return e;
}

int CantidadLegajos(const Parametros& p, int empresa) {
  // A separate label keeps the count's draw apart from the employees' own draws; the result is 8
  // to 16.
  Azar azar(p.semilla, "cantidad-legajos", static_cast<uint64_t>(empresa));
  return static_cast<int>(azar.Entre(8, 16));
}

Legajo DatosLegajo(const Parametros& p, int empresa, int numero) {
  Azar azar(p.semilla, "legajo", static_cast<uint64_t>(empresa), static_cast<uint64_t>(numero));
  Legajo l;
  l.empresa = empresa;
  l.numero = numero;
  // This order fixes the order of draws and meets data needs: Familia reads nacimiento, set by
  // Persona, and Fijos reads hijos, set by Familia.
  Persona(azar, l);
  Domicilio(azar, l);
  Contrato(azar, l);
  Familia(azar, l);
  Fijos(azar, l);
  return l;
}

// The Parametros argument is unused, so every company gets the same four runs.
std::vector<Liquidacion> Liquidaciones(const Parametros&, int empresa) {
  std::vector<Liquidacion> v = {
      {1, 2006, 5, 3, "06", "05", "Mensual mayo 2006", {2006, 6, 2}, {2006, 6, 9}, "SI"},
      {2, 2006, 6, 3, "06", "06", "Mensual junio 2006", {2006, 7, 3}, {2006, 7, 10}, "SI"},
      {3, 2006, 6, 5, "06", "06", "Aguinaldo 1er sem.", {2006, 6, 30}, {2006, 7, 10}, "SI"},
      {4, 2006, 7, 1, "06", "07", "1ra quincena julio", {2006, 7, 17}, {2006, 8, 9}, "NO"},
  };
  if (empresa == 1) {
    // A run of 1998 with its month written in one digit, closed in lower case.
    v.push_back({5, 1998, 3, 7, "98", " 3", "Vacaciones marzo", {1998, 4, 1}, {1998, 4, 8}, "si"});
  }
  return v;
}

}  // namespace orba::genera::sueldos
