#pragma once
// The operator of the command line: message-box texts become lines on standard output; the
// error dialog, the questions and the access dialog are asked at the terminal when there is
// one, else answered by the run's policy (never looping on a failed connection).
#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>

#include "app/cli/Opciones.h"
#include "corrida/Operador.h"

namespace orba::cli {

// The error dialog's text: what failed and why, then the record it belongs to (file, number,
// key and name) and, when a field's conversion failed, the record with a caret under the field.
std::string TextoDialogoError(const ErrorEjecucion& error, std::string_view rutina);

class OperadorTerminal : public Operador {
 public:
  // `interactivo`: the operator answers at a terminal, reading `entrada`.
  OperadorTerminal(AnteError anteError, bool siATodo, bool interactivo, std::istream& entrada,
                   std::ostream& salida, std::ostream& dialogo);

  int MuestraError(const ErrorEjecucion& error, std::string_view rutina) override;
  bool Pregunta(std::string_view texto, std::string_view titulo, TipoPregunta tipo) override;
  void Mensaje(std::string_view texto, std::string_view titulo) override;
  int Botones(std::string_view texto, std::string_view titulo, int botones) override;
  bool PideAcceso(DatosAcceso& datos) override;
  std::string PideTexto(std::string_view texto, std::string_view titulo) override;

  // Called before anything is written (clears the progress line).
  void AntesDeEscribir(std::function<void()> f) { limpia_ = std::move(f); }
  // Called with the seconds the operator took to answer, after each answer typed.
  void AlEsperar(std::function<void(double)> f) { espera_ = std::move(f); }

  // The operator chose to abandon at least once.
  bool Abandono() const { return abandono_; }

 private:
  // Asks until one of `opciones` (first letters, lower case) is typed; 0 at end of input.
  char Elige(std::string_view pregunta, std::string_view opciones);
  std::string Linea(std::string_view pregunta, const std::string& defecto);
  // The answer to an error of `rutina` when nobody is asked (policy, or "ignorar todos").
  int Respuesta(std::string_view rutina);
  int PreguntaError(std::string_view rutina);
  void Espero(std::chrono::steady_clock::time_point desde) const;

  AnteError anteError_;
  bool si_;
  bool interactivo_;
  std::istream& entrada_;
  std::ostream& salida_;
  std::ostream& dialogo_;
  OperadorFijo fijo_;
  bool abandono_ = false;
  std::string ignoraTodos_;  // the routine whose further errors are all ignored
  std::function<void()> limpia_;
  std::function<void(double)> espera_;
  void Limpia() const {
    if (limpia_) limpia_();
  }
};

}  // namespace orba::cli
