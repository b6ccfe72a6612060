#pragma once
// The account code translation file NEWCOD.TXT: one line per imported master whose legacy code
// is not blank, the record type (2), the legacy code (15) and the code written to the target
// (15), each code trimmed and padded with blanks.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orba::comercial {

inline constexpr const char* kArchivoNuevosCodigos = "NEWCOD.TXT";

// One line of the file, without its line end.
std::string LineaNuevoCodigo(std::string_view tipo, std::string_view codigoLegado,
                             std::string_view codigoNuevo);

// The translations of a NEWCOD.TXT: lines of the types asked for (letter case ignored; clients
// only unless told); the first line of a type and legacy code wins, legacy codes compared
// trimmed and without regard to case.
class NuevosCodigos {
 public:
  // Reads the file of the data directory; nothing when it does not exist.
  static std::optional<NuevosCodigos> Lee(const std::filesystem::path& dirDatos,
                                          const std::vector<std::string>& tipos = {"CL"});
  // The new code of a client, or empty when the code is not in the translation.
  std::string Busca(std::string_view codigoLegado) const { return Busca("CL", codigoLegado); }
  // The new code of a record type and legacy code, or empty.
  std::string Busca(std::string_view tipo, std::string_view codigoLegado) const;
  size_t Cantidad() const { return codigos_.size(); }

 private:
  std::unordered_map<std::string, std::string> codigos_;
};

// The translation cache used by the voucher conversion: filled from the data directory on first
// use, kept until emptied. Returns the new account code of a client (empty when absent), or
// nothing when the translation file does not exist. The type argument is not used: only "CL"
// lines are ever kept.
std::optional<std::string> LeeNuevosCodigos(const std::filesystem::path& dirDatos,
                                            std::string_view tipo, std::string_view codigo);
void VaciaNuevosCodigos();

}  // namespace orba::comercial
