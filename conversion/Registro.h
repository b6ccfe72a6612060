#pragma once
// One source record under conversion: what a converter uses to write its rows and to say what
// became of the record. The core makes one per record, hands it to the converter and then
// counts it once in the run report:
// - rejected when any of its writes failed and was ignored (the first reason is kept), or when
//   the operator left the converter on it;
// - else written when at least one write succeeded;
// - else skipped, by the rule the converter named (Omite), or "sin datos para escribir".
// Rows count as written only once their unit is committed: the core revokes them when the
// commit fails (Unidad.h).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/Fuente.h"
#include "corrida/Contexto.h"
#include "corrida/Operador.h"

namespace orba::legacy {
class ArchivoErrores;
}

namespace orba::conversion {

// A step of a record: nothing on success, or the error it met.
using Paso = std::function<std::optional<ErrorEjecucion>()>;

class RegistroEnCurso {
 public:
  // `errores` may be null (no error file could be opened: lines are then lost, and the core
  // has already reported that).
  RegistroEnCurso(Contexto& ctx, const Fuente& fuente, std::string_view archivo, uint64_t numero,
                  std::string_view cuerpo, legacy::ArchivoErrores* errores);

  std::string_view Cuerpo() const { return cuerpo_; }
  uint64_t Numero() const { return numero_; }
  const std::string& ClaveRegistro() const { return clave_; }

  // The record's key text (first item of its error-file line) and its name, for the error
  // dialog; the key is empty unless set.
  void Clave(std::string texto) { clave_ = std::move(texto); }
  void Nombre(std::string texto) { nombre_ = std::move(texto); }

  // Runs one step under the error convention (Retry runs it again; Ignore lists the record and
  // goes on; anything else leaves the converter). False once the operator left the converter.
  bool Escribe(const Paso& paso);
  // The same with the routine's own error dialog, which returns the answer (4, 5, other).
  using Dialogo = std::function<int(const ErrorEjecucion&)>;
  bool Escribe(const Paso& paso, const Dialogo& dialogo);
  // A write the converter ran and checked itself succeeded.
  void Hecho() { ++escritos_; }
  // A write failed and the converter goes on without asking (its own handler): the record is
  // listed (the default line, or these items joined by the source's separator) and rejected.
  void Rechaza(const ErrorEjecucion& error);
  void Rechaza(const ErrorEjecucion& error, std::initializer_list<std::string_view> items);
  // The record is rejected by a rule of the converter: counted with the reason and listed (the
  // default line followed by the reason); nothing of it is to be written.
  void Rechaza(std::string_view motivo);
  // The record is written, but something in it deserves a look: the notice is counted in the
  // report (once per record written) and the record listed (the default line followed by
  // `detalle`, or these items joined by the source's separator).
  void Aviso(std::string_view aviso, std::string_view detalle);
  void Aviso(std::string_view aviso, std::initializer_list<std::string_view> items);
  // The record (or one of its entries) is skipped by a rule; the rule's text goes to the report.
  void Omite(std::string_view regla);
  // The row is already there with the same key: skipped ("ya existe"), so an identical rerun
  // reports nothing rejected.
  void YaExiste() { Omite("ya existe"); }

  // Writes that go together: `escrituras` runs inside a savepoint of the converter's unit, and
  // when it returns false (or the operator leaves) every row it wrote is undone. True when kept.
  bool TodoONada(const std::function<bool()>& escrituras);

  bool Abandonado() const { return abandonado_; }
  bool Rechazado() const { return !motivoRechazo_.empty(); }
  // Counted as written (Cuenta).
  bool Escrito() const { return motivoRechazo_.empty() && escritos_ > 0; }
  // The record as the error dialog shows it.
  std::shared_ptr<const RegistroSenalado> Senalado() const;
  // Counts the record in the run report (the core calls it once, after the converter).
  void Cuenta(Informe& informe) const;

 private:
  void Lista(const ErrorEjecucion& error);
  void Anota(const ErrorEjecucion& error);
  // Writes an error-file line of these items (Propia sources) or the default line followed by
  // `detalle` (ClaveYTexto sources).
  void ListaItems(std::initializer_list<std::string_view> items);
  void ListaConDetalle(std::string_view detalle);

  Contexto& ctx_;
  const Fuente& fuente_;
  std::string_view archivo_;
  uint64_t numero_;
  std::string_view cuerpo_;
  legacy::ArchivoErrores* errores_;
  std::string clave_;
  std::string nombre_;
  std::string motivoRechazo_;
  std::string reglaOmision_;
  std::string aviso_;
  int escritos_ = 0;
  bool abandonado_ = false;
};

}  // namespace orba::conversion
