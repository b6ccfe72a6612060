// Payroll catalogue files: reference tables (SUEATAB), concepts (SUEACON), formulas
// (SUEAFORM.RDM) and union agreements (SUEACONV).
#include <fmt/format.h>

#include <fstream>
#include <stdexcept>

#include "tools/genera_datos/Sueldos.h"
#include "tools/genera_datos/SueldosArchivos.h"

namespace orba::genera::sueldos {

namespace {

constexpr auto D = Alinea::Derecha;
constexpr int kCuerpoTablas = 100;     // line mode
constexpr int kCuerpoConvenios = 120;  // line mode

// Each entry fills bytes 1 to 67 of the 100-byte body; the extra value is always written blank.
constexpr Campo<Entrada> kTabla[] = {
    {1, 2, "table code", [](const Entrada& e) { return std::string(e.codigoTabla); }},
    {3, 4, "entry code", [](const Entrada& e) { return std::string(e.codigo); }},
    {7, 50, "description", [](const Entrada& e) { return std::string(e.descripcion); }},
    {58, 10, "extra value", [](const Entrada&) { return std::string(); }},
};

using C = Concepto;
// Concept codes whose first character is '5' or higher get "2", the rest "1": "510" gives "2" and
// "106" gives "1". TOT_CALCULA uses the same split, with "DES" and "REM".
std::string Acumula(const C& c) { return c.codigo[0] >= '5' ? "2" : "1"; }

// Only concept "160" gets a fixed amount, and only "150" a periodicity of "S"; bytes 107 to 866
// are not covered by any field.
constexpr Campo<C> kConcepto[] = {
    {1, 3, "CONCEPTO", [](const C& c) { return std::string(c.codigo); }},
    {4, 2, "PRIORIDAD", [](const C& c) { return Numero(c.prioridad); }, D},
    {6, 30, "DESCRIPCION", [](const C& c) { return std::string(c.descripcion); }},
    {36, 8, "IMPORTE_FIJO",
     [](const C& c) { return std::string(c.codigo == std::string_view("160") ? "150.00" : ""); }},
    {44, 6, "PORCENTAJE_FIJO", [](const C& c) { return std::string(c.porcentaje); }, D},
    {50, 6, "CANTIDAD", [](const C&) { return std::string(); }},
    {56, 2, "PERIODICIDAD",
     [](const C& c) { return std::string(c.codigo == std::string_view("150") ? "S" : "M"); }},
    {58, 1, "BAJA", [](const C& c) { return std::string(c.baja); }},
    {59, 3, "TOT_CALCULA",
     [](const C& c) { return std::string(c.codigo[0] >= '5' ? "DES" : "REM"); }},
    {62, 1, "UNIT_TOT", [](const C&) { return std::string("U"); }},
    {63, 20, "ACUMULA", [](const C& c) { return Acumula(c); }},
    {83, 24, "TABLA_ANULA", [](const C&) { return std::string(); }},
    {867, 2, "AFECTA_SAC", [](const C& c) { return std::string(c.afectaSac); }},
    {869, 2, "IMP_GANANCIAS", [](const C& c) { return std::string(c.ganancias); }},
    {871, 3, "DEVOL_GAN", [](const C&) { return std::string("NO"); }},
    {873, 1, "TIPO_ANT", [](const C&) { return std::string("A"); }},
    {874, 2, "IMP_GANANCIA_USUAL", [](const C& c) { return std::string(c.ganancias); }},
    {876, 2, "CON_REDUCCION", [](const C&) { return std::string("NO"); }},
    {878, 10, "FORMULA_IMP_VAR", [](const C& c) { return std::string(c.formula); }},
};

// Formula file: records of 55 bytes without line ends.
struct Elemento {
  const char* formula;
  int tipo;
  const char* token;
  const char* arg1;
  const char* arg2;
};
struct RegistroFormula {
  Elemento e;
  int siguiente;  // record number of the next element, 0 at the end of the chain
};
// The last field ends at byte 55 (50 + 6 - 1), which matches the 55-byte records; bytes 16 to 18
// are not covered by any field.
constexpr Campo<RegistroFormula> kFormula[] = {
    {1, 15, "formula code", [](const RegistroFormula& r) { return std::string(r.e.formula); }},
    {19, 2, "element type", [](const RegistroFormula& r) { return Numero(r.e.tipo); }, D},
    {21, 15, "token", [](const RegistroFormula& r) { return std::string(r.e.token); }},
    {36, 10, "first argument", [](const RegistroFormula& r) { return std::string(r.e.arg1); }},
    {46, 4, "second argument", [](const RegistroFormula& r) { return std::string(r.e.arg2); }},
    {50, 6, "next record", [](const RegistroFormula& r) { return Numero(r.siguiente); }, D},
};

// Elements in file order. The chains of SAC and JUBIL are interleaved; ANTIG appears twice
// and only its first chain counts.
constexpr Elemento kElementos[] = {
    {"BASICO", 1, "SUELDO", "", ""},   {"HEXT50", 2, "VALHORA", "", ""},
    {"HEXT50", 0, "*", "", ""},        {"HEXT50", 1, "1.5", "", ""},
    {"HEXT50", 0, "*", "", ""},        {"HEXT50", 3, "CANT", "102", ""},
    {"PRESENT", 4, "BASICO", "", ""},  {"PRESENT", 0, "*", "", ""},
    {"PRESENT", 1, "0.0833", "", ""},  {"ANTIG", 5, "ANIOS", "", ""},
    {"ANTIG", 0, "*", "", ""},         {"ANTIG", 6, "BASICO", "", ""},
    {"ANTIG", 0, "/", "", ""},         {"ANTIG", 1, "100", "", ""},
    {"ANTIG", 0, "TOPE", "1", "2"},    {"JORNAL", 2, "JORNAL", "", ""},
    {"JORNAL", 0, "*", "", ""},        {"JORNAL", 3, "DIAS", "30", "1"},
    {"SAC", 1, "MEJORSUELDO", "", ""}, {"JUBIL", 1, "REMUNERATIVO", "", ""},
    {"SAC", 0, "/", "", ""},           {"JUBIL", 0, "*", "", ""},
    {"SAC", 1, "2", "", ""},           {"JUBIL", 1, "0.11", "", ""},
    {"ANTIG", 1, "OTRA", "", ""},      {"ANTIG", 0, "+", "", ""},
    {"ANTIG", 1, "CADENA", "", ""},
};

// Index 24 holds {"ANTIG", 1, "OTRA"}; moving elements in kElementos means updating this value.
constexpr size_t kSegundaAntig = 24;  // first element of the second ANTIG chain

// Record number of the next element: the following element of the same formula (the first
// ANTIG chain ends before the second one starts).
int Siguiente(size_t i) {
  // string_view compares the text rather than the pointers, so equal formula names match even when
  // they are separate literals.
  const std::string_view f = kElementos[i].formula;
  for (size_t j = i + 1; j < std::size(kElementos); ++j) {
    if (f == kElementos[j].formula) {
      // Records are 1-based, hence j + 1: element 1 (HEXT50) links to record 3, and SAC at 18
      // skips JUBIL at 19 to link to record 21. The ANTIG element at 14 finds index 24 and so ends
      // its chain with 0.
      return i < kSegundaAntig && j >= kSegundaAntig ? 0 : static_cast<int>(j + 1);
    }
  }
  // The last element of each formula, such as BASICO at index 0, links to 0.
  return 0;
}

// The agreement is pointed to, not owned, so it must outlive the line.
struct Linea {
  const Convenio* c;
  const char* concepto;
  int desde, hasta;
  int64_t valor;  // cents
};
// The last field ends at byte 102, so a 102-byte body still holds every field.
constexpr Campo<Linea> kConvenio[] = {
    {1, 3, "IdSindicato", [](const Linea& l) { return Numero(l.c->sindicato); }},
    {8, 4, "IdSind_Categoria", [](const Linea& l) { return Numero(l.c->categoria); }},
    {12, 4, "IdSind_Cargo", [](const Linea& l) { return Numero(l.c->cargo); }},
    {16, 20, "Descripcion", [](const Linea& l) { return std::string(l.c->descripcion); }},
    {36, 20, "DescripcionCargo", [](const Linea& l) { return std::string(l.c->descripcionCargo); }},
    {56, 12, "Basico", [](const Linea& l) { return Importe(l.c->basico); }, D},
    {68, 3, "HorasConvenio", [](const Linea& l) { return Numero(l.c->horas); }, D},
    {71, 3, "Concepto", [](const Linea& l) { return std::string(l.concepto); }},
    {74, 8, "Desde", [](const Linea& l) { return Numero(l.desde); }, D},
    {82, 8, "Hasta", [](const Linea& l) { return Numero(l.hasta); }, D},
    {90, 12, "Valor", [](const Linea& l) { return Importe(l.valor); }, D},
    {102, 1, "TipoAnt", [](const Linea&) { return std::string("A"); }},
};

}  // namespace

Escrito EscribeTablas(const Parametros& p) {
  ArchivoSec sec(DirectorioSueldos(p), "SUEATAB.SEC");
  for (const auto& e : TablasReferencia()) {
    sec.Escribe(Arma<Entrada>(kTabla, e, kCuerpoTablas));
  }
  return sec.Cierra();
}

Escrito EscribeConceptos(const Parametros& p) {
  ArchivoSec sec(DirectorioSueldos(p), "SUEACON.SEC", kRanuraConceptos);
  for (const auto& c : Conceptos()) {
    sec.Escribe(Arma<C>(kConcepto, c, LargoCuerpo(kRanuraConceptos)));
  }
  return sec.Cierra();
}

// A plain binary stream is used instead of ArchivoSec, so the records follow each other with no
// line ends; the counts are kept by hand, kRegistroFormula bytes per record.
Escrito EscribeFormulas(const Parametros& p) {
  const auto ruta = DirectorioSueldos(p) / "SUEAFORM.RDM";
  std::ofstream salida(ruta, std::ios::binary | std::ios::trunc);
  Escrito escrito{"SUEAFORM.RDM", 0, 0};
  for (size_t i = 0; i < std::size(kElementos); ++i) {
    // Element i is written as record i + 1 of the file, which is the numbering Siguiente links to.
    salida << Arma<RegistroFormula>(kFormula, {kElementos[i], Siguiente(i)}, kRegistroFormula);
    ++escrito.registros;
    escrito.bytes += kRegistroFormula;
  }
  // A failed open or write leaves the stream failed, so this check also catches an output file
  // that could not be created.
  if (!salida.flush()) {
    throw std::runtime_error("error al escribir " + ruta.string());
  }
  return escrito;
}

Escrito EscribeConvenios(const Parametros& p) {
  ArchivoSec sec(DirectorioSueldos(p), "SUEACONV.SEC");
  for (const auto& c : Convenios()) {
    // Each agreement gets one "101" line carrying its basic, then three "104" steps: 0 to 5 with
    // 100, 5 to 10 with 200 and 10 to 99 with 300, with adjacent steps sharing the bounds 5 and
    // 10.
    sec.Escribe(Arma<Linea>(kConvenio, {&c, "101", 0, 0, c.basico}, kCuerpoConvenios));
    const int64_t escalones[][3] = {{0, 5, 100}, {5, 10, 200}, {10, 99, 300}};
    for (const auto& e : escalones) {
      Linea l{&c, "104", static_cast<int>(e[0]), static_cast<int>(e[1]), e[2]};
      sec.Escribe(Arma<Linea>(kConvenio, l, kCuerpoConvenios));
    }
  }
  // Needs at least one agreement; both extra lines below reuse the first.
  const Convenio& primero = Convenios()[0];
  // Same key as the first line with another value: the later value wins.
  sec.Escribe(
      Arma<Linea>(kConvenio, {&primero, "101", 0, 0, primero.basico + 5000}, kCuerpoConvenios));
  // A body of 102 characters (shorter than 120): the converter pads it before cutting.
  sec.Escribe(Arma<Linea>(kConvenio, {&primero, "102", 0, 0, 750}, 102));
  return sec.Cierra();
}

}  // namespace orba::genera::sueldos
