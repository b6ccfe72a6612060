#pragma once
// Payment and collection applications: mv_aplicacion rebuilt from the supplier movements
// (AR_PRMOV.SEC, "Imp.Pagos") or the customer movements (AR_FCMOV.SEC, "Imp.Cobranzas"), each
// row taking its account from the journal entry of the settling voucher already in
// MV_ASIENTOS. The two buttons run one routine driven by their table of differences.
#include <filesystem>
#include <string>
#include <string_view>

#include "corrida/Contexto.h"
#include "legacy/Campos.h"

namespace orba::comercial {

// Fields of a movement record, in the order of ReglasAplicacion::layout.
enum CampoAplicacion {
  kApTipo,
  kApSucursal,
  kApNumero,
  kApLetra,
  kApSucursalOrigen,
  kApNumeroOrigen,
  kApLetraOrigen,
  kApTipoOrigen,
  kApMarca,
  kApImporteNota,
  kApImporteOtros,
  kApCampos,
};

// What tells payments and collections apart.
struct ReglasAplicacion {
  const char* rutina;
  const char* tipos[2];        // voucher types applied
  const char* convertidos[2];  // the type written and searched, parallel to `tipos`
  const char* notaCredito;     // its amount is at the credit-note position
  char lado;                   // side of the entry line searched: 'D' or 'H'
  bool origenCeroPropio;       // origin number zero: the voucher applies to itself
  legacy::Campo layout[kApCampos];
};

extern const ReglasAplicacion kPagos;
extern const ReglasAplicacion kCobranzas;

// Origin voucher type as written: the trimmed field, or the converted voucher type when empty;
// "FV" -> "FC", "NV" -> "NC", "DV" -> "ND", "FP" -> "FPR", any other unchanged.
std::string TipoOrigen(std::string_view campo, std::string_view convertido);

// Reads the movement file at `archivo` (five leading characters dropped from each line) and
// appends one mv_aplicacion row per applied record; ends with "Proceso Finalizado!!!".
void ImportaAplicaciones(Contexto& ctx, const ReglasAplicacion& reglas,
                         const std::filesystem::path& archivo);

}  // namespace orba::comercial
