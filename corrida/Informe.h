#pragma once
// Run report: per converter the source file, records read, rows written, records skipped by a
// rule, records rejected with their reason, and seconds. Every record read ends in exactly one
// of written / skipped / rejected, so leidos == escritos + omitidos + rechazados. A record that
// writes several rows counts once: rejected if any of its writes failed and was ignored.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orba {

struct ResumenConvertidor {
  std::string nombre;          // routine name, e.g. "ImportaLegajos"
  std::string archivo;         // source file path
  std::string archivoErrores;  // error file path, empty when the converter writes none
  bool faltaArchivo = false;   // the source file did not exist (nothing read)
  bool faltaEsAviso = false;   // ...and that file may be absent (noted, not a rejection)
  bool abandonado = false;     // the operator left the converter
  uint64_t leidos = 0;
  uint64_t escritos = 0;
  uint64_t omitidos = 0;
  uint64_t rechazados = 0;
  double segundos = 0;
  std::map<std::string, uint64_t, std::less<>> motivosRechazo;  // reason -> records
  std::map<std::string, uint64_t, std::less<>> motivosOmision;  // rule -> records
  std::vector<std::string> avisos;                              // notices ("no existe ...")
  std::map<std::string, uint64_t, std::less<>> avisosContados;  // notice -> records
  // Failures that are no record's: a source that cannot be read, an output file or a commit that
  // failed. Any of them makes the run's status at least 1.
  std::vector<std::string> fallas;
};

class Informe {
 public:
  // Starts a converter's entry (and its clock); the following calls apply to it.
  void Comienza(std::string nombre, std::string archivo);
  void ArchivoErrores(std::string ruta);
  // The source file does not exist: nothing was read; counts as a rejection for the run's
  // exit status unless `comoAviso` (a file the Part lets be absent, noted and skipped).
  void FaltaArchivo(bool comoAviso = false);
  void Aviso(std::string texto);
  // A notice about records that were written all the same ("importe no numérico tomado como
  // 0"), counted per converter; it does not change the run's exit status.
  void AvisoContado(std::string_view texto, uint64_t n = 1);
  // A failure that is no record's (see ResumenConvertidor::fallas).
  void Falla(std::string texto);
  void Abandonado();

  void Leido(uint64_t n = 1);
  void Escrito(uint64_t n = 1);
  void Omitido(std::string_view regla, uint64_t n = 1);
  void Rechazado(std::string_view motivo, uint64_t n = 1);
  // Time the operator took to answer a dialog: left out of the converter's seconds.
  void Espera(double segundos) { espera_ += segundos; }
  // Rows counted as written in the entries from `desde` (an index of Convertidores()) on were
  // not stored after all (their commit failed): they become rejected with `motivo`.
  void Revoca(size_t desde, std::string_view motivo);
  // One record counted as written in the entry `entrada` was not stored after all (a row of it
  // sent later was refused): it becomes rejected with `motivo`.
  void RevocaRegistro(size_t entrada, std::string_view motivo);
  // Ends the converter's entry (stops its clock).
  void Termina();

  // A message-box text of the run ("FINALIZADO", ...), in order.
  void Mensaje(std::string texto);

  const std::vector<ResumenConvertidor>& Convertidores() const { return conv_; }
  const std::vector<std::string>& Mensajes() const { return mensajes_; }
  ResumenConvertidor Totales() const;
  // 0 nothing rejected, 1 rejected records (or a missing source file, or a failure), 3 abandoned.
  int Estado() const;

 private:
  ResumenConvertidor& Actual();
  std::vector<ResumenConvertidor> conv_;
  std::vector<std::string> mensajes_;
  std::chrono::steady_clock::time_point inicio_;
  double espera_ = 0;
};

}  // namespace orba
