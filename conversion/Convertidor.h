#pragma once
// The converter core: every converter of the system runs its records through here. A converter
// gives its source descriptor (Fuente.h) and says how one record becomes rows; the core does the
// rest, in this order:
// 1. starts the converter's entry in the run report;
// 2. finds the source (letter case ignored) and opens it, under the error convention: a missing
//    file, a directory or an unreadable file is an error naming the file (Retry looks again),
//    and then no table is touched; an empty file is read as zero records and noted
//    ("archivo vacío");
// 3. creates the error file ("Errores Ignorados"; a file an earlier converter of the run created
//    is appended to);
// 4. opens the converter's unit (one transaction; Unidad.h) and runs the emptying statements;
// 5. walks the records: progress, one RegistroEnCurso per record, counted in the report; a
//    framing fault of the file is a rejected record (or a notice) with its reason;
// 6. commits the unit, checked: a failed commit is shown through the error convention, the
//    records counted as written become rejected with the engine's reason and the run ends
//    non-zero. When the operator left a converter that empties its tables, the unit is rolled
//    back instead (the tables keep their previous rows); otherwise what was written is kept;
// 7. closes the error file (checked) and ends the report entry.
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "conversion/Fuente.h"
#include "conversion/Registro.h"
#include "corrida/Contexto.h"
#include "legacy/LectorSecuencial.h"

namespace orba::conversion {

// How one record body becomes rows.
using ConvierteRegistro = std::function<void(std::string_view cuerpo, RegistroEnCurso& r)>;

// The records of a source. The core reads .SEC files itself (LectorSecuencial, framed as the
// descriptor says); a file of another shape (the formula file) gives its own walker. Source
// records that are written together (all lines of one voucher) are one record for the core: a
// walker that yields the group as one record (its lines kept by the walker), written with
// RegistroEnCurso::TodoONada, so the group is counted once and stored all or nothing.
class Registros {
 public:
  virtual ~Registros() = default;
  virtual uint64_t Total() const = 0;  // records to come (0: unknown), for the progress bar
  // The next record (numero, linea, cuerpo; falla for a framing fault); false at the end.
  virtual bool Siguiente(legacy::Registro& r) = 0;
  // After the walk: why it stopped early (a read error), or empty; and notices on the framing.
  virtual std::string Error() const { return {}; }
  virtual std::vector<std::string> Avisos() const { return {}; }
};
// Opens the walker of a found, readable source file.
using AbreRegistros = std::function<std::unique_ptr<Registros>(const std::filesystem::path&)>;

// Runs a converter over its source in the data directory. False when the operator left it.
bool Convierte(Contexto& ctx, const std::filesystem::path& dirDatos, const Fuente& fuente,
               const ConvierteRegistro& convierte, const AbreRegistros& abre = {});

// Runs a statement of the system through the database; its first error, if any.
std::optional<ErrorEjecucion> EjecutaSentencia(Contexto& ctx, std::string sentencia);

// Shows the start of a record (legacy bytes) in the progress detail, decoding only what is shown.
void MuestraDetalle(Progreso& progreso, std::string_view crudo);

}  // namespace orba::conversion
