// Masters file (AR_MAES.SEC): clients, suppliers, sellers and contacts in one layout.
#include <fmt/format.h>

#include "tools/genera_datos/Comercial.h"

namespace orba::genera::comercial {

namespace {

constexpr int kCuerpoMaestros = 720;  // line mode, three-digit length prefix
using C = Cuenta;

// The gross-income registration number (266, 12) overlaps the principal account (272, 6): the
// number is kept to 6 characters so that only a principal account fills 272-277.
constexpr Campo<C> kMaestro[] = {
    {1, 6, "legacy code", [](const C& c) { return c.codigo; }},
    {7, 40, "name", [](const C& c) { return c.nombre; }},
    {47, 30, "street address", [](const C& c) { return c.calle; }},
    {77, 20, "locality", [](const C& c) { return c.localidad; }},
    {97, 4, "postal code", [](const C& c) { return c.codigoPostal; }},
    {101, 2, "province code", [](const C& c) { return c.provincia; }},
    {103, 30, "telephone", [](const C& c) { return c.telefono; }},
    {133, 15, "document number", [](const C& c) { return c.documento; }},
    {148, 2, "IVA condition code", [](const C& c) { return c.condicionIva; }},
    {152, 2, "document type code", [](const C& c) { return c.tipoDocumento; }},
    {158, 3, "class", [](const C& c) { return c.clase; }},
    {161, 1, "gross-income withholding code", [](const C& c) { return c.retencion; }},
    {174, 10, "credit limit", [](const C& c) { return c.limite; }, Alinea::Derecha},
    {194, 1, "deactivated flag", [](const C& c) { return c.baja; }},
    {195, 2, "record type", [](const C& c) { return c.tipo; }},
    {198, 30, "contact person", [](const C& c) { return c.contacto; }},
    {228, 6, "seller code", [](const C& c) { return c.vendedor; }},
    {266, 6, "gross-income registration number", [](const C& c) { return c.inscripcionIb; }},
    {272, 6, "principal-account code", [](const C& c) { return c.principal; }},
    {332, 8, "sales commission percentage", [](const C& c) { return c.comisionVenta; }},
    {340, 8, "collection commission percentage", [](const C& c) { return c.comisionCobranza; }},
    {354, 4, "motive code", [](const C& c) { return c.motivo; }},
    {359, 300, "observations", [](const C& c) { return c.observaciones; }},
    {706, 8, "fiscal street", [](const C& c) { return c.calleFiscal; }},
};

// The odd records of the file, after the regular ones.
std::vector<Cuenta> Especiales(const Parametros& p) {
  const int n = CantidadClientes(p);
  std::vector<Cuenta> v;
  Cuenta alfa = Cliente(p, 2);  // a code that is not a number: new code by the scan
  alfa.codigo = "AB1";
  Cuenta sucursal = Cliente(p, 3);  // principal account filled: the client gets a scanned code
  sucursal.codigo = Numero(n + 1);
  sucursal.nombre = "Sucursal Güemes de " + sucursal.nombre;
  sucursal.principal = "1";
  Cuenta sinCodigo = Cliente(p, 4);  // blank legacy code: no translation line
  sinCodigo.codigo = "";
  sinCodigo.nombre = "Cliente sin código";
  Cuenta transporte = Proveedor(p, 1);  // a type that is never imported
  transporte.tipo = "TR";
  transporte.codigo = "1";
  Cuenta largo = Proveedor(p, 2);  // six characters: the per-file window shortens it to 1099
  largo.codigo = "100099";
  v = {alfa, sucursal, sinCodigo, transporte, largo};
  return v;
}

// Regular clients with a special trait, by number.
void Rasgos(Cuenta& c, int n) {
  if (n == 4) {
    c.baja = "1";  // deactivated
  } else if (n == 5) {
    c.observaciones = std::string(230, '.') + " fin de las observaciones";  // 255 characters
  } else if (n == 6) {
    c.provincia = "99";  // not in the provinces table: stored as NULL
  }
}

}  // namespace

Escrito EscribeMaestros(const Parametros& p) {
  ArchivoSec sec(DirectorioComercial(p), "AR_MAES.SEC");
  auto escribe = [&](const Cuenta& c) { sec.Escribe(Arma<C>(kMaestro, c, kCuerpoMaestros)); };
  for (int i = 1; i <= CantidadVendedores(p); ++i) {
    escribe(Vendedor(p, i));
  }
  for (int i = 1; i <= CantidadProveedores(p); ++i) {
    escribe(Proveedor(p, i));
  }
  for (int i = 1; i <= CantidadClientes(p); ++i) {
    Cuenta c = Cliente(p, i);
    Rasgos(c, i);
    escribe(c);
  }
  for (int i = 1; i <= CantidadContactos(p); ++i) {
    escribe(Contacto(p, i));
  }
  for (const auto& c : Especiales(p)) {
    escribe(c);
  }
  return sec.Cierra();
}

}  // namespace orba::genera::comercial
