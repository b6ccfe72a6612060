#pragma once
// Writing one record of the masters file by its type: sellers, contacts, and the accounts of
// clients and suppliers with their commercial data, plus its NEWCOD.TXT line.
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "commercial/Comun.h"
#include "commercial/IndiceCuentas.h"
#include "commercial/Maestros.h"
#include "commercial/NuevosCodigos.h"
#include "conversion/Registro.h"
#include "db/EscritorPorClave.h"

namespace orba::comercial {

// Notices for a pass of clients or suppliers: the target tables their province and IVA
// condition are checked against, when empty (every such column would be NULL).
std::vector<std::string> AvisosTablasVacias(DB_Dll& db);

// A row to write: each column named with its value, in the order the columns are set (an empty
// value leaves the column untouched).
using Fila = std::vector<std::pair<const char*, std::optional<Valor>>>;

// Writes rows of one table by a one-column key; the columns are those of the first row, and
// every row of a writer names the same columns in the same order.
class EscritorFilas {
 public:
  EscritorFilas(DB_Dll& db, std::string tabla, std::string clave);
  std::optional<ErrorDB> Escribe(const Valor& clave, Fila fila);

 private:
  DB_Dll& db_;
  std::string tabla_, clave_;
  std::optional<EscritorPorClave> escritor_;
  std::vector<std::optional<Valor>> valores_;
};

// The account code a client or supplier receives (numeric code under the title, or the scan)
// and its principal account (clients with a principal-account field only). `ocupado`: the
// scan gave a code the chart already holds, which happens only once the title has run out of
// sub-account numbers (past "9999" the scan stops finding free codes); writing it would
// overwrite another account, so the record is rejected instead.
struct CodigosCuenta {
  std::string codigo;
  std::string principal;
  bool ocupado = false;
};
CodigosCuenta CodigoCuenta(const IndiceCuentas& indice, std::string_view titulo,
                           std::string_view tipo, std::string_view codigoLegado,
                           std::string_view principalLegado);

// The type of a masters record as the passes compare it: its type field decoded, upper case.
std::string TipoMaestro(std::string_view cuerpo);

// Every account code of the chart, for the scan.
IndiceCuentas CargaIndice(DB_Dll& db);

class EscritorMaestros {
 public:
  // `anteriores`: the translations of the data directory's NEWCOD.TXT before this run wrote it
  // anew; a client or supplier found there keeps the account it was given.
  EscritorMaestros(DB_Dll& db, IndiceCuentas indice, const OpcionesMaestros& opciones,
                   NuevosCodigos anteriores, std::ostream& nuevosCodigos);

  // Converts one record body for the pass of type `tipo`; records of other types are skipped.
  void Convierte(std::string_view cuerpo, std::string_view tipo, Desenlace& d);

  // The account code a client or supplier receives (numeric code under the title, else the
  // account NEWCOD.TXT already gave it, else the scan) and its principal account (clients
  // with a principal-account field only). `conflicto`: why the code cannot be written without
  // overwriting another account: the scan gave a code the chart already holds (past "9999"
  // the scan stops finding free codes), or this run already gave the code to another legacy
  // code (a numeric code meeting a scanned one). Such a record is rejected.
  struct Codigos {
    std::string codigo;
    std::string principal;
    std::string conflicto;
  };
  Codigos CodigoCuenta(std::string_view tipo, std::string_view codigoLegado,
                       std::string_view principalLegado) const;

 private:
  class Campos;
  void Vendedor(const Campos& c, Desenlace& d);
  void Contacto(const Campos& c, Desenlace& d);
  // The account code written, or nothing when the record was rejected before any write.
  std::optional<std::string> Cuenta(const Campos& c, std::string_view tipo, Desenlace& d);
  Fila Adicionales(const Campos& c);
  std::string Titulo(std::string_view tipo) const;
  // The code NEWCOD.TXT gave this record before, when it still names a free account of the
  // chart under the title; else a new code from the scan.
  std::string Nuevo(std::string_view tipo, std::string_view codigoLegado,
                    const std::string& titulo) const;
  std::string Conflicto(std::string_view tipo, std::string_view codigoLegado,
                        const std::string& codigo, bool escaneado) const;
  void Falla(const ErrorEjecucion& e, const Campos& c, std::string_view escrito, Desenlace& d);
  bool Existe(const std::string& tabla, const std::string& valor);

  DB_Dll& db_;
  IndiceCuentas indice_;
  OpcionesMaestros opciones_;
  NuevosCodigos anteriores_;
  std::ostream& nuevos_;
  EscritorFilas vendedores_, contactos_, cuentas_, adicionales_;
  std::map<std::string, bool> existentes_;  // "TABLA|valor" -> found
  // Account codes written in this run (upper case) -> the type and legacy code they went to.
  std::unordered_map<std::string, std::string> dadas_;
};

}  // namespace orba::comercial
