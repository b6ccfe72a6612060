/*
 * Turns a Ctrl-C seen by the platform into a CorridaInterrumpida exception at progress calls,
 * remembering the stage under way. It also builds the command line that completes an interrupted
 * run from the step where it stopped.
 */
#include "app/cli/Interrupcion.h"

#include <algorithm>
#include <cctype>

#include "platform/Interrupcion.h"

namespace orba::cli {

void AtiendeInterrupcion() {
  if (plataforma::Interrumpido()) throw CorridaInterrumpida{};
}

void ProgresoInterrumpible::Comienza(std::string_view tarea, uint64_t total) {
  // Set before the check, so an interruption at the start of a stage still names that stage.
  tarea_ = tarea;
  AtiendeInterrupcion();
  destino_.Comienza(tarea, total);
}

void ProgresoInterrumpible::Detalle(std::string_view texto) {
  AtiendeInterrupcion();
  destino_.Detalle(texto);
}

void ProgresoInterrumpible::Avance(uint64_t n) {
  AtiendeInterrupcion();
  destino_.Avance(n);
}

// Does not check for Ctrl-C, so ending a stage never throws.
void ProgresoInterrumpible::Termina() {
  tarea_.clear();
  destino_.Termina();
}

namespace {

std::string Comillas(const std::string& a) {
  // Plain arguments stay as they are; others are single-quoted with each ' written as '\'', e.g.
  // "it's" becomes 'it'\''s', and an empty argument becomes ''.
  bool simple = !a.empty() && std::all_of(a.begin(), a.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("-_./=,:@").find(c) != std::string_view::npos;
  });
  if (simple) return a;
  std::string r = "'";
  for (char c : a) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}

std::string Desde(const std::vector<std::string>& pasos, const std::string& paso) {
  auto it = std::find(pasos.begin(), pasos.end(), paso);
  // A step not in the list restarts from the first.
  if (it == pasos.end()) it = pasos.begin();
  std::string r;
  for (; it != pasos.end(); ++it) {
    // Example: pasos {secuencializar, A, B} from B gives "B".
    if (*it != "secuencializar") r += (r.empty() ? "" : ",") + *it;
  }
  return r;
}

}  // namespace

std::string LineaParaCompletar(const std::vector<std::string>& linea,
                               const std::vector<std::string>& pasos, const std::string& paso) {
  // The dump was the first step and is already done, so --secuencializar is dropped.
  bool volcado = !pasos.empty() && pasos.front() == "secuencializar" && paso != pasos.front();
  std::string grupos = Desde(pasos, paso);
  std::string r = "orbamig";
  for (size_t i = 0; i < linea.size(); ++i) {
    const std::string& a = linea[i];
    if (volcado && a == "--secuencializar") continue;
    // The old value of --grupos is skipped and replaced with the remaining groups; without
    // --grupos the groups stay as typed.
    if (a == "--grupos" && i + 1 < linea.size()) {
      r += " --grupos " + Comillas(grupos);
      ++i;
    } else if (a.rfind("--grupos=", 0) == 0) {
      r += " --grupos=" + Comillas(grupos);
    } else {
      r += " " + Comillas(a);
    }
  }
  return r;
}

}  // namespace orba::cli
