#pragma once
// Records whose rows go to the database later, in batches (Conexion::FilasPorLotes). While the
// core walks a converter's records it enables the batches, marks each record's rows with the
// record's number and keeps, for each record with rows still waiting, what its error-file line
// needs. When the engine refuses a row of a batch, its record is rejected with the engine's
// reason: the record under conversion before it is counted; a record already counted as
// written is counted again as rejected and listed in the error file as if its write had failed
// then (without the error dialog: the operator cannot retry a row sent long after its record).
// A converter's own error-file lines (Propia sources) are not written for such a record; the
// report counts it with its reason.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "conversion/Fuente.h"
#include "conversion/Registro.h"
#include "corrida/Contexto.h"

namespace orba::legacy {
class ArchivoErrores;
}

namespace orba {
class Conexion;
}

namespace orba::conversion {

class RegistrosEnEspera {
 public:
  RegistrosEnEspera(Contexto& ctx, const Fuente& fuente, std::string_view archivo,
                    legacy::ArchivoErrores* errores);
  // Sends what is left (Envia) and ends the batches.
  ~RegistrosEnEspera();
  RegistrosEnEspera(const RegistrosEnEspera&) = delete;
  RegistrosEnEspera& operator=(const RegistrosEnEspera&) = delete;

  // Before the converter gets the record numbered `numero`.
  void Comienza(uint64_t numero);
  // After the converter, before the record is counted: refusals heard so far are applied (to
  // `r` when they are its own).
  void Aplica(RegistroEnCurso& r);
  // After the record is counted: kept while rows of it wait.
  void Guarda(const RegistroEnCurso& r);
  // Sends every row waiting and applies the refusals.
  void Envia();

 private:
  struct Pendiente {
    std::string clave;
    std::string cuerpo;
    bool escrito = false;  // counted as written
    size_t entrada = 0;    // its converter's report entry
  };
  Conexion* Activa() const;  // the connection, when this walk keeps the batches
  void Aplica(RegistroEnCurso* actual);
  void Revoca(uint64_t numero, const ErrorEjecucion& error);

  Contexto& ctx_;
  const Fuente& fuente_;
  std::string archivo_;
  legacy::ArchivoErrores* errores_;
  bool activo_;                  // the outermost walk: it keeps the batches
  uint64_t guardadasAntes_ = 0;  // rows the connection had kept before the current record
  std::map<uint64_t, Pendiente> pendientes_;
};

}  // namespace orba::conversion
