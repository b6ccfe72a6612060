#pragma once
// The masters file AR_maes.sec: clients and suppliers become accounts of the chart
// (MA_CUENTAS with their commercial data in MA_CUENTASADIC), sellers go to V_TA_VENDEDORES,
// contacts to MA_CONTACTOS. NEWCOD.TXT receives the code each legacy code was given.
#include <filesystem>
#include <string>

#include "corrida/Contexto.h"

namespace orba::comercial {

struct OpcionesMaestros {
  bool proveedores = false;  // box 6, "PR"
  bool vendedores = false;   // box 7, "VE"
  bool contactos = false;    // box 8, "PE"
  bool clientes = false;     // box 2, "CL"
  std::string tituloCliente = "11201";
  std::string tituloProveedor = "21101";
};

// One pass over the masters file per ticked kind, suppliers, sellers, contacts, clients in this
// order. A failed write is cancelled and listed in MAESTROS.ERR (type, legacy code, code being
// written, error text); the run goes on.
void ImportaMaestros(Contexto& ctx, const std::filesystem::path& dirDatos,
                     const OpcionesMaestros& opciones);

}  // namespace orba::comercial
