#pragma once
// The operator of the command line: message-box texts become lines on standard output; the
// error dialog, the questions and the access dialog are asked at the terminal when there is
// one, else answered by the run's policy (never looping on a failed connection).
#include <functional>
#include <iosfwd>

#include "app/cli/Opciones.h"
#include "corrida/Operador.h"

namespace orba::cli {

class OperadorTerminal : public Operador {
 public:
  // `interactivo`: standard input is a terminal the operator answers at.
  OperadorTerminal(AnteError anteError, bool siATodo, bool interactivo, std::ostream& salida,
                   std::ostream& dialogo);

  int MuestraError(const ErrorEjecucion& error, std::string_view rutina) override;
  bool Pregunta(std::string_view texto, std::string_view titulo, TipoPregunta tipo) override;
  void Mensaje(std::string_view texto, std::string_view titulo) override;
  int Botones(std::string_view texto, std::string_view titulo, int botones) override;
  bool PideAcceso(DatosAcceso& datos) override;
  std::string PideTexto(std::string_view texto, std::string_view titulo) override;

  // Called before anything is written (clears the progress line).
  void AntesDeEscribir(std::function<void()> f) { limpia_ = std::move(f); }

  // The operator chose to abandon at least once.
  bool Abandono() const { return abandono_; }

 private:
  // Asks until one of `opciones` (first letters, lower case) is typed; 0 at end of input.
  char Elige(std::string_view pregunta, std::string_view opciones);
  std::string Linea(std::string_view pregunta, const std::string& defecto);

  AnteError anteError_;
  bool si_;
  bool interactivo_;
  std::ostream& salida_;
  std::ostream& dialogo_;
  OperadorFijo fijo_;
  bool abandono_ = false;
  std::function<void()> limpia_;
  void Limpia() const {
    if (limpia_) limpia_();
  }
};

}  // namespace orba::cli
