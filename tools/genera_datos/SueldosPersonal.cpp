// Payroll files of companies, employees and family members (SUEAEMP, SUEALEG, SUEAFAM).
#include <fmt/format.h>

#include "tools/genera_datos/Azar.h"
#include "tools/genera_datos/Nombres.h"
#include "tools/genera_datos/Sueldos.h"
#include "tools/genera_datos/SueldosArchivos.h"

namespace orba::genera::sueldos {

namespace {

using E = Empresa;
using L = Legajo;
// D marks a field written right-aligned within its width.
constexpr auto D = Alinea::Derecha;

// Zero becomes an empty field, which gives the blank keys below (company code 0, employee number
// 0) and a blank leaving reason.
std::string Codigo(int n) { return n == 0 ? std::string() : Numero(n); }
// FechaA writes year-month-day and FechaB day-month-year, both in the short form; an empty date
// gives an empty field.
std::string FechaA(const Fecha& f) { return f.Vacia() ? "" : FechaAmdCorta(f.anio, f.mes, f.dia); }
std::string FechaB(const Fecha& f) { return f.Vacia() ? "" : FechaDmaCorta(f.anio, f.mes, f.dia); }

// SUEAEMP: one record per company.
constexpr Campo<E> kEmpresa[] = {
    {1, 4, "IDEmpresa", [](const E& e) { return Codigo(e.codigo); }, D},
    {5, 30, "NombreEmpresa", [](const E& e) { return e.nombre; }},
    {35, 30, "Calle", [](const E& e) { return e.calle; }},
    {65, 30, "Localidad", [](const E& e) { return e.localidad; }},
    {95, 5, "CodigoPostal", [](const E& e) { return e.codigoPostal; }},
    {100, 30, "Actividad", [](const E& e) { return e.actividad; }},
    {130, 30, "Observaciones", [](const E& e) { return e.observaciones; }},
    {180, 20, "NroInscJub", [](const E& e) { return e.jub; }},
    {240, 20, "NroInscSind", [](const E& e) { return e.sindical; }},
    {270, 20, "NroInscMTrab", [](const E& e) { return e.trabajo; }},
    {373, 10, "NroInscOBSocial", [](const E& e) { return e.obraSocial; }},
    {383, 10, "NroInscSubsidios", [](const E& e) { return e.subsidios; }},
    {399, 11, "CUIT", [](const E& e) { return e.cuit; }},
    {410, 11, "Telefono", [](const E& e) { return e.telefono; }},
    {430, 4, "IdProvincia", [](const E& e) { return Numero(e.provincia); }},
};

// SUEALEG: one record per employee (the fixed concepts follow, see kFijo).
constexpr Campo<L> kLegajo[] = {
    {1, 4, "IDEmpresa", [](const L& l) { return Codigo(l.empresa); }, D},
    {5, 8, "Legajo", [](const L& l) { return Codigo(l.numero); }, D},
    {13, 25, "Apellido", [](const L& l) { return l.apellido; }},
    {38, 25, "Nombre", [](const L& l) { return l.nombre; }},
    {63, 25, "Calle", [](const L& l) { return l.calle; }},
    {88, 5, "Nro", [](const L& l) { return Numero(l.altura); }, D},
    {93, 30, "Localidad", [](const L& l) { return l.localidad; }},
    {123, 4, "IdProvincia", [](const L& l) { return Numero(l.provincia); }},
    {127, 5, "CodPostal", [](const L& l) { return l.codigoPostal; }},
    {132, 4, "IdTipoDocumento", [](const L& l) { return Numero(l.tipoDocumento); }},
    {136, 12, "NumeroDocumento", [](const L& l) { return l.documento; }},
    {148, 4, "IdEstadoCivil", [](const L& l) { return Numero(l.estadoCivil); }},
    {152, 4, "IdPais", [](const L& l) { return Numero(l.pais); }},
    {156, 6, "FechaNacimiento (AAMMDD)", [](const L& l) { return FechaA(l.nacimiento); }},
    {162, 25, "LugarNacimiento", [](const L& l) { return l.localidad; }},
    {192, 4, "IdSind_Categoria", [](const L& l) { return Numero(l.convenio->categoria); }},
    {196, 4, "IdSind_Cargo", [](const L& l) { return Numero(l.convenio->cargo); }},
    {200, 3, "IdObraSocial", [](const L& l) { return l.obraSocial; }},
    {203, 3, "IdSindicato", [](const L& l) { return Numero(l.convenio->sindicato); }},
    {206, 6, "FechaIngreso (DDMMAA)", [](const L& l) { return FechaB(l.ingreso); }},
    {212, 6, "Fechaegreso (DDMMAA)", [](const L& l) { return FechaB(l.egreso); }},
    {218, 4, "IdMotivoEgreso", [](const L& l) { return Codigo(l.motivoEgreso); }},
    {222, 6, "FechaCasamiento (DDMMAA)", [](const L& l) { return FechaB(l.casamiento); }},
    {228, 20, "LugarCasamiento",
     [](const L& l) { return l.casamiento.Vacia() ? "" : l.localidad; }},
    {248, 10, "SueldoNeto", [](const L& l) { return Importe(l.neto); }, D},
    {258, 2, "Jornalizado", [](const L& l) { return l.jornalizado; }},
    {260, 3, "HorasMensuales", [](const L& l) { return Numero(l.convenio->horas); }, D},
    {263, 15, "SueldoBasico", [](const L& l) { return Importe(l.basico); }, D},
    {288, 20, "Telefonos", [](const L& l) { return l.telefono; }},
    {308, 2, "AportaSindicato", [](const L& l) { return l.aportaSindicato; }},
    {310, 6, "FechaIngresoAnterior (AAMMDD)", [](const L& l) { return FechaA(l.ingresoAnterior); }},
    {316, 1, "Sexo", [](const L& l) { return std::string(l.mujer ? "F" : "M"); }},
    {1024, 13, "NroCuil", [](const L& l) { return l.cuil; }},
};

// Fixed concept n (1 to 15) of an employee, at 317 + 33 * (n - 1) plus the offset below.
using F = ConceptoFijo;
// Offsets here are relative to one fixed-concept slot and 1-based like the record fields: concept
// at 1–3, quantity at 4–9 and amount at 10–21, so 21 of the slot's 33 bytes are used.
constexpr Campo<F> kFijo[] = {
    {1, 3, "concepto", [](const F& f) { return f.concepto; }},
    {4, 6, "cantidad", [](const F& f) { return Numero(f.cantidad); }, D},
    {10, 12, "importe", [](const F& f) { return Importe(f.importe); }, D},
};
constexpr int kFijosDesde = 317;
constexpr int kFijoPaso = 33;

// Lays out one employee body: the record fields first, then up to 15 fixed concepts, each in its
// own 33-byte slot.
std::string CuerpoLegajo(const Legajo& l) {
  // The body length comes from the same employee slot size that EscribeLegajos opens the file
  // with.
  Cuerpo c(LargoCuerpo(kRanuraLegajos));
  for (const auto& campo : kLegajo) {
    c.Pon(campo.posicion, campo.largo, campo.valor(l), campo.alinea);
  }
  // Concepts beyond the 15th are dropped; the last slot starts at 317 + 33 * 14 = 779 and ends at
  // 811, well before the CUIL at 1024.
  for (size_t n = 0; n < l.fijos.size() && n < 15; ++n) {
    for (const auto& campo : kFijo) {
      // The - 1 turns the 1-based offset into a record position: for the second concept (n = 1)
      // the amount lands at 317 + 33 + 10 - 1 = 359.
      c.Pon(kFijosDesde + kFijoPaso * static_cast<int>(n) + campo.posicion - 1, campo.largo,
            campo.valor(l.fijos[n]), campo.alinea);
    }
  }
  return c.Bytes();
}

}  // namespace

// Writes companies 1 to CantidadEmpresas(p) in order, then two extra records that exercise a blank
// key and a repeated key.
Escrito EscribeEmpresas(const Parametros& p) {
  ArchivoSec sec(DirectorioSueldos(p), "SUEAEMP.SEC", kRanuraEmpresas);
  const int largo = LargoCuerpo(kRanuraEmpresas);
  for (int e = 1; e <= CantidadEmpresas(p); ++e) {
    sec.Escribe(Arma<E>(kEmpresa, DatosEmpresa(p, e), largo));
  }
  // Built from company 1's data, so only the code and the name set it apart.
  Empresa sinCodigo = DatosEmpresa(p, 1);  // blank key: skipped by the converter
  sinCodigo.codigo = 0;
  sinCodigo.nombre = "Registro sin código";
  sec.Escribe(Arma<E>(kEmpresa, sinCodigo, largo));
  // Only the telephone changes, so it is the one field that shows which copy was kept.
  Empresa repetida = DatosEmpresa(p, 2);  // company 2 again: its later values win
  repetida.telefono = "011-4999002";
  sec.Escribe(Arma<E>(kEmpresa, repetida, largo));
  return sec.Cierra();
}

// Employee numbers restart at 1 in every company; after the regular records come three extra ones:
// a blank number, an unknown company and a repeated key.
Escrito EscribeLegajos(const Parametros& p) {
  ArchivoSec sec(DirectorioSueldos(p), "SUEALEG.SEC", kRanuraLegajos);
  for (int e = 1; e <= CantidadEmpresas(p); ++e) {
    for (int k = 1; k <= CantidadLegajos(p, e); ++k) {
      Legajo l = DatosLegajo(p, e, k);
      if (e == 1 && k == 2) {
        l.jornalizado = "si";  // lower case still means daily-paid
      }
      sec.Escribe(CuerpoLegajo(l));
    }
  }
  Legajo sinNumero = DatosLegajo(p, 1, 1);  // blank employee number: skipped
  sinNumero.numero = 0;
  sec.Escribe(CuerpoLegajo(sinNumero));
  // DatosLegajo only seeds Azar with the company code and stores it, so an employee can be built
  // for a code that has no company record.
  Legajo huerfano = DatosLegajo(p, kEmpresaInexistente, 1);  // company that does not exist
  sec.Escribe(CuerpoLegajo(huerfano));
  Legajo repetido = DatosLegajo(p, 1, 1);  // employee 1 of company 1 again: later values win
  // As with companies, only the telephone differs, which shows which copy the reader keeps.
  repetido.telefono = "4999-0001";
  sec.Escribe(CuerpoLegajo(repetido));
  return sec.Cierra();
}

}  // namespace orba::genera::sueldos
