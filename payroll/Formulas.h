#pragma once
// The formula file: fixed 55-byte records, each holding a formula code, one formula element and
// the number of the record with the next element of the same formula (0 ends the chain).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "corrida/Operador.h"

namespace orba::sueldos {

inline constexpr size_t kLargoRegistroFormula = 55;
inline constexpr size_t kMaximoElementos = 200;

struct ElementoFormula {
  int tipo = 0;            // element type (0 to 6 have a meaning)
  std::string token;       // trimmed
  std::string argumento1;  // trimmed
  std::string argumento2;  // trimmed
};

// The 34-byte element of a record, decoded.
ElementoFormula ElementoDesde(std::string_view elemento);
// The formula text of a chain of elements.
std::string ArmaFormula(const std::vector<ElementoFormula>& elementos);

class ArchivoFormulas {
 public:
  // The whole file (formula files are small); records are indexed by their code once.
  static std::optional<ArchivoFormulas> Abre(const std::filesystem::path& ruta);
  explicit ArchivoFormulas(std::string contenido);

  size_t Cantidad() const { return contenido_.size() / kLargoRegistroFormula; }
  // Record n (1-based), its 55 raw bytes.
  std::string_view Registro(size_t n) const;
  // Trimmed code of record n, decoded.
  std::string Codigo(size_t n) const;
  // The first record carrying that code (letter case ignored), 0 when none.
  size_t Primero(std::string_view codigo) const;

 private:
  std::string contenido_;
  std::unordered_map<std::string, size_t> primeros_;
};

// Sets `TokenDevuelto` to the assembled formula of `codBuscado` (empty when no record carries
// that code). A chain longer than 200 elements (or one that loops) is an error.
std::optional<ErrorEjecucion> BuscaFormulaRandom(const ArchivoFormulas& archivo,
                                                 std::string_view codBuscado,
                                                 std::string& TokenDevuelto);

}  // namespace orba::sueldos
