#pragma once
// The payroll world of the data set: catalogues (reference tables, concepts, unions) and the
// companies and employees, each rebuilt on demand from the seed so that every payroll file
// refers to the same entities without holding them in memory.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "tools/genera_datos/Generador.h"

namespace orba::genera::sueldos {

// Slot lengths of the payroll files read by slot (line end included).
inline constexpr int kRanuraEmpresas = 450;  // covers the whole company layout (up to 433)
inline constexpr int kRanuraLegajos = 1050;
inline constexpr int kRanuraFamiliares = 220;
inline constexpr int kRanuraConceptos = 900;
inline constexpr int kRanuraLiquidaciones = 69;
inline constexpr int kRanuraControl = 850;
inline constexpr int kRanuraConceptosEmpresa = 64;
inline constexpr int kRanuraSubsidios = 514;
inline constexpr int kRegistroFormula = 55;

// Company code that no company carries (references to it are deliberate orphans).
inline constexpr int kEmpresaInexistente = 9999;

struct Entrada {  // one entry of a reference table
  int tabla;
  const char* codigoTabla;  // as written in the record ("07", "7 ")
  const char* codigo;
  const char* descripcion;
};
std::span<const Entrada> TablasReferencia();

struct Concepto {
  const char* codigo;
  int prioridad;
  const char* descripcion;
  const char* porcentaje;
  const char* baja;       // "1" = deactivated
  const char* afectaSac;  // "SI"/"NO"
  const char* ganancias;
  const char* formula;  // formula code, empty when none
};
std::span<const Concepto> Conceptos();
const Concepto& BuscaConcepto(std::string_view codigo);

struct Convenio {  // a union, category and position
  int sindicato;
  int categoria;
  int cargo;
  const char* descripcion;
  const char* descripcionCargo;
  int64_t basico;  // cents
  int horas;
};
std::span<const Convenio> Convenios();

inline constexpr std::array<const char*, 3> kObrasSociales = {"601", "602", "603"};

struct Fecha {
  int anio = 0, mes = 0, dia = 0;
  bool Vacia() const { return anio == 0; }
};

struct Empresa {
  int codigo;
  std::string nombre, calle, localidad, codigoPostal, actividad, observaciones;
  std::string jub, sindical, trabajo, obraSocial, subsidios, cuit, telefono;
  int provincia;
};

struct ConceptoFijo {
  std::string concepto;
  int cantidad;
  int64_t importe;  // cents
};

struct Legajo {
  int empresa;
  int numero;
  bool mujer;
  std::string apellido, nombre, calle, localidad, codigoPostal, documento, cuil, telefono;
  int altura, provincia, tipoDocumento, estadoCivil, pais;
  Fecha nacimiento, ingreso, egreso, casamiento, ingresoAnterior;
  int motivoEgreso;
  const Convenio* convenio;
  std::string obraSocial;
  std::string jornalizado;      // "SI", "NO" or "si"
  std::string aportaSindicato;  // "SI"/"NO"
  int64_t basico, neto;         // cents
  int hijos;
  std::vector<ConceptoFijo> fijos;
};

int CantidadEmpresas(const Parametros& p);
Empresa DatosEmpresa(const Parametros& p, int codigo);
int CantidadLegajos(const Parametros& p, int empresa);
Legajo DatosLegajo(const Parametros& p, int empresa, int numero);

// Payroll runs of a company (control records), numbered from 1.
struct Liquidacion {
  int numero;
  int anio, mes;                    // period
  int tipo;                         // 1..7
  std::string anioTexto, mesTexto;  // as written ("06", " 3")
  std::string descripcion;
  Fecha pago, deposito;
  std::string cerrado;  // "SI", "NO", "si"
};
std::vector<Liquidacion> Liquidaciones(const Parametros& p, int empresa);

}  // namespace orba::genera::sueldos
