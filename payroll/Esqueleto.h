#pragma once
// The converter skeleton every payroll converter follows: empty the target tables, open the
// error file ("Errores Ignorados"), walk the records of the source file, hand each body to the
// converter and account for it in the run report, under the error convention (Retry repeats
// the write; Ignore cancels it, lists the record in the error file and goes on; anything else
// closes both files and leaves the converter).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "startup/Contexto.h"
#include "startup/utilidades/Operador.h"

namespace orba::legacy {
class ArchivoErrores;
}

namespace orba::sueldos {

// Items of an error-file line: the record's key text, this separator, then the trimmed body
// text at positions 25 to 74.
inline constexpr std::string_view kSeparadorErrores = "\t";

// The working state of one run, shared by its converters.
struct Corrida {
  Contexto& ctx;
  std::string dirDatos;  // ends in a path separator
  // Company codes (trimmed) of employees skipped because the company was missing, with the
  // number of employees skipped.
  std::map<std::string, uint64_t> legajosSinEmpresa;
};

// Where and how a converter reads its source.
struct Fuente {
  std::string rutina;               // "ImportaLegajos"
  std::string archivo;              // "SUEALEG.SEC"
  uint64_t ranura = 0;              // slot length; 0 = the length of the dump's lines
  bool lineas = false;              // line mode (a record per line, any length)
  std::string archivoErrores;       // error file name; empty = archivo + ".ERR"
  bool listaIgnorados = true;       // false: the error file keeps only its header line
  std::vector<std::string> vaciar;  // statements emptying the targets, run first
};

// A source read in fixed slots, and one read line by line.
Fuente EnRanuras(std::string rutina, std::string archivo, uint64_t ranura,
                 std::vector<std::string> vaciar = {});
Fuente EnLineas(std::string rutina, std::string archivo, std::vector<std::string> vaciar = {});

// One record under conversion: the converter runs its writes through it.
class RegistroEnCurso {
 public:
  RegistroEnCurso(Corrida& corrida, const Fuente& fuente, std::string_view cuerpo,
                  legacy::ArchivoErrores& errores);

  // The key text of the record's error-file line (empty unless set).
  void Clave(std::string texto) { clave_ = std::move(texto); }
  // Runs one write under the error convention; false once the operator left the converter.
  bool Escribe(const std::function<std::optional<ErrorEjecucion>()>& paso);
  // A plain statement of the record succeeded.
  void Hecho() { ++escritos_; }
  // A failed statement the converter already reported: listed and counted, the record goes on.
  void Rechaza(const ErrorEjecucion& error);
  // The record is rejected by a rule of the converter: listed in the error file with the reason
  // and counted with it; nothing of it is written.
  void Rechaza(std::string_view motivo);
  // The record is written, but something in it deserves a look: the notice is counted in the
  // report (once per record) and the record listed in the error file with `detalle`.
  void Aviso(std::string_view aviso, std::string_view detalle);
  // The record (or one of its entries) is skipped by a rule.
  void Omite(std::string_view regla);

  bool Abandonado() const { return abandonado_; }
  // Accounts for the record in the run report (once, after the converter is done with it).
  void Cuenta(Informe& informe) const;

 private:
  void Lista(const ErrorEjecucion& error);
  void ListaConMotivo(std::string_view motivo);

  Corrida& corrida_;
  const Fuente& fuente_;
  std::string_view cuerpo_;
  legacy::ArchivoErrores& errores_;
  std::string clave_;
  std::string motivoRechazo_;
  std::string reglaOmision_;
  std::string aviso_;
  int escritos_ = 0;
  bool abandonado_ = false;
};

using ConvierteRegistro = std::function<void(std::string_view cuerpo, RegistroEnCurso& r)>;

// Looks the source file up under the error convention (Retry looks again). When it is missing
// the report says so and `sigue` tells whether the operator chose to go on.
std::optional<std::filesystem::path> BuscaFuente(Corrida& corrida, const Fuente& fuente,
                                                 bool& sigue);

// Runs a converter over its source. Returns false when the operator left it.
bool CorreConvertidor(Corrida& corrida, const Fuente& fuente, const ConvierteRegistro& convierte);

// Runs a statement through the database and returns its first error, if any.
std::optional<ErrorEjecucion> EjecutaSentencia(Contexto& ctx, std::string sentencia);

}  // namespace orba::sueldos
