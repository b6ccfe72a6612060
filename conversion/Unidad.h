#pragma once
// The converter's unit: every write between its start and its end is one transaction of the
// database, so a run killed or failing midway leaves each table with its previous rows or its
// new ones, never empty or half. Units nest (the outer one commits; an inner one is a
// savepoint), so a group of converters that fill one table together (the fixed concepts, the
// payroll runs and their headers) can share one.
#include <cstddef>
#include <string_view>

#include "db/DB_Dll.h"
#include "startup/Contexto.h"

namespace orba::conversion {

class Unidad {
 public:
  // Opens the unit; `rutina` names it in the error dialog when its commit fails. `desde`: the
  // first report entry whose rows the unit holds (default: the entries begun from now on).
  Unidad(Contexto& ctx, std::string_view rutina, size_t desde);
  Unidad(Contexto& ctx, std::string_view rutina);
  // Rolls back unless Confirma or Deshace ran.
  ~Unidad();
  Unidad(const Unidad&) = delete;
  Unidad& operator=(const Unidad&) = delete;

  // Commits. When the commit fails the error goes to the operator's error dialog, the rows that
  // the report entries opened since the unit began count as written become rejected with the
  // engine's reason, and the failure is noted in the report (non-zero status). False then.
  bool Confirma();
  // Rolls back: those rows become rejected with `motivo`.
  void Deshace(std::string_view motivo);

 private:
  Contexto& ctx_;
  std::string rutina_;
  size_t desde_;  // first report entry of the unit
  DB_Dll::Unidad bd_;
  bool abierta_ = true;
};

}  // namespace orba::conversion
