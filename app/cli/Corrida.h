#pragma once
// One run of a command: the operator, progress and report it uses, the connection to the
// target database, and what is printed when it ends (summary, report, exit status).
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/cli/AntesDeCorrer.h"
#include "app/cli/Interrupcion.h"
#include "app/cli/Opciones.h"
#include "app/cli/OperadorTerminal.h"
#include "app/cli/Resumen.h"
#include "corrida/Contexto.h"

namespace orba {
class Traza;
}

namespace orba::cli {

class ProgresoTerminal;

class Corrida {
 public:
  explicit Corrida(const OpcionesCorrida& opciones);
  ~Corrida();

  // Says what a wizard's request will not convert (standard error, and the report) and gives
  // the progress line the run's steps.
  void Anuncia(const Pedido& pedido);

  // Opens the target database through the start-up routine: the embedded file (created with
  // the whole schema when missing) or the server of --parametros / --conexion. False, with the
  // reason on standard error, when no connection could be opened.
  bool Conecta();

  // The context for the system's routines (after Conecta).
  Contexto& Ctx();
  Informe& Reporte() { return informe_; }
  Operador& Operador_() { return *operador_; }
  Progreso& Progreso_() { return *progreso_; }

  // Runs the conversion and ends the run (Termina); a Ctrl-C during it ends the run as
  // interrupted instead (TerminaInterrumpida).
  int Corre(const std::function<void()>& conversion);

  // Prints the notices (standard error), the summary and the error files (standard output),
  // writes the JSON report when asked, and gives the exit status: 3 over 1 over 0; a report
  // that cannot be written makes it at least 1.
  int Termina();
  // The run ends with at least this status (a result the report's counts do not carry).
  void EstadoMinimo(int estado) { minimo_ = std::max(minimo_, estado); }
  // A run that could not connect: the report (if asked) says so; exit status 3.
  int TerminaSinConexion();

 private:
  int Estado() const;
  // Says what was interrupted, what was kept and the command that completes the run, prints the
  // summary of what was done and writes the report; exit status 130.
  int TerminaInterrumpida();
  // Writes the report when asked; false (and the reason on standard error) when it cannot.
  bool EscribeInforme(const FinCorrida& fin);
  void AbreTraza();
  void AvisaTraza();  // a trace that could not be written is a warning, never a failed run

  OpcionesCorrida opciones_;
  std::ostream nulo_{nullptr};
  std::unique_ptr<OperadorTerminal> operador_;
  std::unique_ptr<Progreso> dibujo_;   // the terminal's progress line, or none
  ProgresoTerminal* barra_ = nullptr;  // dibujo_ when it draws on the terminal
  std::unique_ptr<ProgresoInterrumpible> progreso_;
  Informe informe_;
  std::optional<Contexto> ctx_;
  std::vector<std::string> avisos_;
  std::vector<std::string> pasos_;
  int minimo_ = 0;
  std::shared_ptr<Traza> traza_;
};

}  // namespace orba::cli
