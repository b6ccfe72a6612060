#pragma once
// One run of a command: the operator, progress and report it uses, the connection to the
// target database, and what is printed when it ends (summary, report, exit status).
#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>

#include "app/cli/Opciones.h"
#include "app/cli/OperadorTerminal.h"
#include "startup/Contexto.h"

namespace orba {
class Traza;
}

namespace orba::cli {

class Corrida {
 public:
  explicit Corrida(const OpcionesCorrida& opciones);
  ~Corrida();

  // Opens the target database through the start-up routine: the embedded file (created with
  // the whole schema when missing) or the server of --parametros / --conexion. False, with the
  // reason on standard error, when no connection could be opened.
  bool Conecta();

  // The context for the system's routines (after Conecta).
  Contexto& Ctx();
  Informe& Reporte() { return informe_; }
  Operador& Operador_() { return *operador_; }
  Progreso& Progreso_() { return *progreso_; }

  // Prints the notices (standard error), the summary and the error files (standard output),
  // writes the JSON report when asked, and gives the exit status: 3 over 1 over 0.
  int Termina();
  // The run ends with at least this status (a result the report's counts do not carry).
  void EstadoMinimo(int estado) { minimo_ = std::max(minimo_, estado); }
  // A run that could not connect: the report (if asked) says so; exit status 3.
  int TerminaSinConexion();

 private:
  int Estado() const;
  bool EscribeInforme(int estado);  // false when the report file could not be written
  void AbreTraza();
  void AvisaTraza();  // a trace that could not be written is a warning, never a failed run

  OpcionesCorrida opciones_;
  std::ostream nulo_{nullptr};
  std::unique_ptr<OperadorTerminal> operador_;
  std::unique_ptr<Progreso> progreso_;
  Informe informe_;
  std::optional<Contexto> ctx_;
  int minimo_ = 0;
  std::shared_ptr<Traza> traza_;
};

}  // namespace orba::cli
