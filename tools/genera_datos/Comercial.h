#pragma once
// The commercial world of the data set: the reference tables, clients, suppliers, sellers,
// contacts and articles, each rebuilt on demand from the seed, and the writers of the files.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "tools/genera_datos/Generador.h"

namespace orba::genera::comercial {

// Slot lengths of the commercial files read by record number (line end included).
inline constexpr int kRanuraArticulos = 517;
inline constexpr int kRanuraMovimientos = 1031;

// Article files of companies of the group, read after the main article file: the first three
// entries of the shipped company list (config/empresas_articulos.txt).
inline constexpr std::array<const char*, 3> kArchivosEmpresas = {"ALFA", "BRAVO", "CHARLIE"};

struct Entrada {            // one entry of the reference tables file
  const char* codigoTabla;  // as written ("07", " 7", "7 ")
  const char* codigo;
  const char* descripcion;
  const char* extra;
};
std::span<const Entrada> TablasReferencia();

struct Cuenta {        // a record of the masters file
  std::string tipo;    // "CL", "PR", "VE", "PE", "TR"
  std::string codigo;  // legacy code as written (trimmed text)
  std::string nombre, calle, localidad, codigoPostal, provincia, telefono, documento;
  std::string condicionIva, tipoDocumento, clase, retencion, limite, baja, contacto;
  std::string vendedor, inscripcionIb, principal, comisionVenta, comisionCobranza, motivo;
  std::string observaciones, calleFiscal;
};

int CantidadClientes(const Parametros& p);
int CantidadProveedores(const Parametros& p);
int CantidadVendedores(const Parametros& p);
int CantidadContactos(const Parametros& p);
Cuenta Cliente(const Parametros& p, int n);
Cuenta Proveedor(const Parametros& p, int n);
Cuenta Vendedor(const Parametros& p, int n);
Cuenta Contacto(const Parametros& p, int n);

struct Articulo {
  std::string codigo, descripcion, tipo, rubro, unidad, proveedor;
  std::string suspendido, exento;
  int64_t costo;  // cents
  std::array<int64_t, 4> precios;
  int64_t impuestos;
};
int CantidadArticulos(const Parametros& p);
Articulo DatosArticulo(const Parametros& p, int n);
std::string CodigoArticulo(int n);

Escrito EscribeTablas(const Parametros& p);                  // AR_TABLA.SEC
Escrito EscribeMaestros(const Parametros& p);                // AR_MAES.SEC
std::vector<Escrito> EscribeArticulos(const Parametros& p);  // AR_ARTIC.SEC, company files,
                                                             // LISTA.TXT, AR_PRECI.SEC
Escrito EscribeVentas(const Parametros& p);                  // AR_FCMOV.SEC
Escrito EscribeCompras(const Parametros& p);                 // AR_PRMOV.SEC
Escrito EscribeStock(const Parametros& p);                   // AR_STOCK.SEC

}  // namespace orba::genera::comercial
