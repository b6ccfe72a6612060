// Clients, suppliers, sellers and contacts of the commercial world, rebuilt from the seed.
#include <fmt/format.h>

#include "tools/genera_datos/Azar.h"
#include "tools/genera_datos/Comercial.h"
#include "tools/genera_datos/Nombres.h"

namespace orba::genera::comercial {

namespace {

// Rebuilds client, supplier, seller and contact accounts from the seed. Each public builder starts
// a fresh Azar keyed on the seed, a kind label and the account number. The same n therefore always
// yields the same account, and other files such as the sales generator can call Cliente again to
// get the same data. Base fills the fields shared by every kind. The builders then add
// kind-specific fields, with Empresa covering company data for clients and suppliers. Moving or
// adding a draw changes every value drawn after it for that account.
template <class C>
std::string Elige(Azar& azar, const C& pool) {
  // The index is drawn between 0 and size − 1, so the pool must not be empty.
  return std::string(
      pool[static_cast<size_t>(azar.Entre(0, static_cast<int64_t>(pool.size()) - 1))]);
}

std::string Persona(Azar& azar) {
  // A coin flip picks the first-name list. The surname is drawn before the first name.
  const bool mujer = azar.Porcentaje(50);
  return fmt::format("{}, {}", Elige(azar, kApellidos),
                     mujer ? Elige(azar, kNombresMujer) : Elige(azar, kNombresVaron));
}

std::string Cuit(Azar& azar, const char* prefijo) {
  // Yields prefix, eight zero-padded digits and one random digit, e.g. "30-12345678-5".
  return fmt::format("{}-{:08}-{}", prefijo, azar.Entre(10000000, 39999999), azar.Entre(0, 9));
}

// The fields every kind of account shares.
Cuenta Base(Azar& azar, const char* tipo, int codigo) {
  Cuenta c;
  const auto& loc = kLocalidades[static_cast<size_t>(azar.Entre(0, kLocalidades.size() - 1))];
  c.tipo = tipo;
  c.codigo = Numero(codigo);
  c.calle = fmt::format("{} {}", Elige(azar, kCalles), azar.Entre(1, 4999));
  c.localidad = std::string(loc.nombre);
  c.codigoPostal = std::string(loc.codigoPostal);
  c.provincia = Numero(loc.provincia);
  // Shapes numbers like "(011) 4123-0456": area code 11–399, then a 4 and two padded groups.
  c.telefono = fmt::format("(0{}) 4{:03}-{:04}", azar.Entre(11, 399), azar.Entre(100, 999),
                           azar.Entre(0, 9999));
  c.clase = "1";
  c.baja = "0";
  c.motivo = Numero(azar.Entre(1, 2));
  return c;
}

void Empresa(Azar& azar, Cuenta& c) {
  c.nombre = fmt::format("{} {}", Elige(azar, kRazones), Elige(azar, kSociedades));
  c.documento = Cuit(azar, "30");
  c.tipoDocumento = "80";
  c.condicionIva = "1";
  c.contacto = Persona(azar);
  // Keeps the first 8 characters, the width of the fiscal-street field in the masters layout.
  c.calleFiscal = c.calle.substr(0, 8);
}

}  // namespace

// Counts grow linearly with escala: escala 1 gives 40 clients, 12 suppliers, 4 sellers and 6
// contacts.
int CantidadClientes(const Parametros& p) { return 40 * p.escala; }
int CantidadProveedores(const Parametros& p) { return 12 * p.escala; }
int CantidadVendedores(const Parametros& p) { return 4 * p.escala; }
int CantidadContactos(const Parametros& p) { return 6 * p.escala; }

Cuenta Cliente(const Parametros& p, int n) {
  Azar azar(p.semilla, "cliente", static_cast<uint64_t>(n));
  Cuenta c = Base(azar, "CL", n);
  // About 40% of clients are companies. The rest are persons with document type "1" and IVA
  // condition "3" or "5".
  if (azar.Porcentaje(40)) {
    Empresa(azar, c);
  } else {
    c.nombre = Persona(azar);
    c.documento = Numero(azar.Entre(10000000, 39999999));
    c.tipoDocumento = "1";
    c.condicionIva = azar.Porcentaje(50) ? "3" : "5";
  }
  // The name is replaced after the draws, so client 1's later values match what they would be
  // without the override.
  if (n == 1) {
    c.nombre = "Panadería D'Angelo e Hijos";
  }
  c.vendedor = Numero(azar.Entre(1, CantidadVendedores(p)));
  // 10–500 × 10000, e.g. 37 gives 370000 before Importe formats it.
  c.limite = Importe(azar.Entre(10, 500) * 10000);
  c.retencion = azar.Porcentaje(30) ? "1" : "";
  c.inscripcionIb = Numero(azar.Entre(100000, 999999));
  c.observaciones = azar.Porcentaje(30) ? "Entregar por la mañana; llamar antes." : "";
  return c;
}

Cuenta Proveedor(const Parametros& p, int n) {
  Azar azar(p.semilla, "proveedor", static_cast<uint64_t>(n));
  Cuenta c = Base(azar, "PR", n);
  Empresa(azar, c);
  c.limite = Importe(0);
  c.observaciones = "Pago a 30 días fecha factura";
  return c;
}

Cuenta Vendedor(const Parametros& p, int n) {
  Azar azar(p.semilla, "vendedor", static_cast<uint64_t>(n));
  Cuenta c = Base(azar, "VE", n);
  c.nombre = Persona(azar);
  c.documento = Numero(azar.Entre(10000000, 39999999));
  c.tipoDocumento = "1";
  c.condicionIva = "5";
  // Multiples of 50 from 100 to 400 are passed to Importe.
  c.comisionVenta = Importe(azar.Entre(2, 8) * 50);
  c.comisionCobranza = Importe(azar.Entre(1, 4) * 50);
  return c;
}

Cuenta Contacto(const Parametros& p, int n) {
  Azar azar(p.semilla, "contacto", static_cast<uint64_t>(n));
  Cuenta c = Base(azar, "PE", n);
  c.nombre = fmt::format("{} (contacto {})", Persona(azar), n);
  c.observaciones = "Conocido en la exposición de Córdoba";
  return c;
}

}  // namespace orba::genera::comercial
