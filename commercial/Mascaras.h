#pragma once
// The voucher-type account masks of MASCARAS.DAT: one 198-byte record per sale or purchase,
// motive and legacy voucher type, with the side of the voucher's own account, the account of
// each amount column and the new voucher type. Created with default rules the first time (from
// the motives of the database and the voucher types found in the movement files) and then only
// read: the voucher conversion takes its accounts from the file.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "corrida/Contexto.h"

namespace orba::comercial {

inline constexpr const char* kArchivoMascaras = "MASCARAS.DAT";
inline constexpr size_t kLargoMascara = 198;  // line end included

// The fields of a record, in file and grid order.
enum CampoMascara : int {
  kCoV,          // "Ventas" or "Compras"
  kMotivo,       // motive code, " - ", description
  kComprobante,  // legacy voucher type
  kDebeHaber,    // side of the voucher's own account
  kNetoGravado,
  kNetoNoGravado,
  kIvaRi,
  kIvaAdicional,
  kIvaRni,
  kPercepcionIva,
  kIngBrutos,
  kGanancias,
  kSubDiario,
  kNuevoComprobante,
  kCamposMascara
};

struct DefinicionCampo {
  int offset;  // 0-based, in bytes
  int largo;
  const char* titulo;  // grid column title
};
extern const std::array<DefinicionCampo, kCamposMascara> kDefinicionMascara;

// One record's fields as texts, trimmed.
using Mascara = std::array<std::string, kCamposMascara>;

// The record's 198 bytes (legacy code page, text left-aligned in blanks, CR LF at the end).
std::string RegistroMascara(const Mascara& m);
Mascara LeeRegistroMascara(std::string_view registro);

// Default mask of a kind ("Ventas" or "Compras"), motive and legacy voucher type.
Mascara MascaraPorDefecto(bool ventas, std::string_view motivo, std::string_view tipo);

// Voucher types (in order of first occurrence) and motives (letter case ignored) found in a
// movement file.
struct Relevamiento {
  std::vector<std::string> tipos;
  std::vector<std::string> motivos;
};
// Surveys "AR_FCMOV.SEC" when `tabla` is "V_TA_MotivoVta" (letter case ignored), else
// "AR_PRMOV.SEC"; `tabla` receives the name of the file read. A missing file goes through the
// error dialog and gives nothing (`silencioso`: gives nothing without a word).
Relevamiento RelevaComprobantes(Contexto& ctx, const std::filesystem::path& dir, std::string& tabla,
                                bool silencioso = false);

// The records of the data directory's MASCARAS.DAT, in order; nothing when it is missing.
std::vector<Mascara> LeeMascaras(const std::filesystem::path& dir);

// Creates MASCARAS.DAT when it is missing or empty (purchase masks, then sales masks, motive by
// motive in code order, types in order of first occurrence) and returns its records (the grid's
// rows). The run report gets an entry "CargaMascaras" when the file is to be created; a file
// that cannot be written is reported there and gives no masks. No file is written when there
// is no mask to write. `silencioso` (a run that only needs the file when it can be made):
// missing movement files are not mentioned, and the report hears of the masks only when some
// are to be written.
std::vector<Mascara> CargaMascaras(Contexto& ctx, const std::filesystem::path& dir,
                                   bool silencioso = false);

// The mask of a sales voucher: the first record whose first column begins with "V" and whose
// legacy voucher type is `tipo` (the motive is not compared); null when there is none.
const Mascara* MascaraVenta(const std::vector<Mascara>& mascaras, std::string_view tipo);

}  // namespace orba::comercial
