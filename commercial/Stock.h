#pragma once
// The stock balances conversion: AR_STOCK.SEC to opening-balance movements of V_MV_STOCK, all
// under one stock motive, with the default warehouse for records without one.
#include <filesystem>
#include <string>

#include "corrida/Contexto.h"

namespace orba::comercial {

// The reference rows' description.
inline constexpr const char* kSaldoInicial = "Saldo Inicial";

// The default warehouse (`deposito`) and the stock motive (`motivo`) are codes, written 4-wide;
// the warehouse and the motive are created with the description "Saldo Inicial" when missing.
// A blank one stops the conversion before anything is written. Movements are appended: a second
// run adds them again, and the report then warns. A failed row is listed in "SldStock.ERR"
// (article code, description, error text) and the run goes on. False when it could not start.
bool ImportaStock(Contexto& ctx, const std::filesystem::path& dir, const std::string& deposito,
                  const std::string& motivo);

}  // namespace orba::comercial
