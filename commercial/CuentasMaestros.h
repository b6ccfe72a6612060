#pragma once
// Writing one record of the masters file by its type: sellers, contacts, and the accounts of
// clients and suppliers with their commercial data, plus its NEWCOD.TXT line.
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "commercial/Comun.h"
#include "commercial/IndiceCuentas.h"
#include "commercial/Maestros.h"
#include "conversion/Registro.h"
#include "db/EscritorPorClave.h"

namespace orba::comercial {

class EscritorMaestros {
 public:
  EscritorMaestros(DB_Dll& db, IndiceCuentas indice, const OpcionesMaestros& opciones,
                   std::ostream& nuevosCodigos);

  // Converts one record body for the pass of type `tipo`; records of other types are skipped.
  void Convierte(std::string_view cuerpo, std::string_view tipo, Desenlace& d);

  // The account code a client or supplier receives (numeric code under the title, or the scan)
  // and its principal account (clients with a principal-account field only). `ocupado`: the
  // scan gave a code the chart already holds, which happens only once the title has run out of
  // sub-account numbers (past "9999" the scan stops finding free codes); writing it would
  // overwrite another account, so the record is rejected instead.
  struct Codigos {
    std::string codigo;
    std::string principal;
    bool ocupado = false;
  };
  Codigos CodigoCuenta(std::string_view tipo, std::string_view codigoLegado,
                       std::string_view principalLegado) const;

 private:
  struct Campos;
  void Vendedor(const Campos& c, Desenlace& d);
  void Contacto(const Campos& c, Desenlace& d);
  // The account code written, or nothing when the record was rejected before any write.
  std::optional<std::string> Cuenta(const Campos& c, std::string_view tipo, Desenlace& d);
  void Falla(const ErrorEjecucion& e, const Campos& c, std::string_view escrito, Desenlace& d);
  bool Existe(const std::string& tabla, const std::string& valor);

  DB_Dll& db_;
  IndiceCuentas indice_;
  OpcionesMaestros opciones_;
  std::ostream& nuevos_;
  EscritorPorClave vendedores_, contactos_, cuentas_, adicionales_;
  std::map<std::string, bool> existentes_;  // "TABLA|valor" -> found
};

}  // namespace orba::comercial
