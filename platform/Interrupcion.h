#pragma once
// Ctrl-C during a run: the first one is only noted, for the run to stop at its next record and
// say what it kept; a second one ends the program at once, as Ctrl-C always does. A task that
// asks the operator whether to stop takes the request (TomaInterrupcion), which notes the next
// press again instead of ending the program.
namespace orba::plataforma {

// From now on a Ctrl-C is noted instead of ending the program (the first one only).
void CapturaInterrupcion();
// Ctrl-C ends the program again.
void LiberaInterrupcion();
// A Ctrl-C was noted since CapturaInterrupcion.
bool Interrumpido();
// Whether a Ctrl-C was noted since the last call; the next one is noted again.
bool TomaInterrupcion();

// Notes Ctrl-C while it lives.
class CapturaDeInterrupcion {
 public:
  CapturaDeInterrupcion() { CapturaInterrupcion(); }
  ~CapturaDeInterrupcion() { LiberaInterrupcion(); }
  CapturaDeInterrupcion(const CapturaDeInterrupcion&) = delete;
  CapturaDeInterrupcion& operator=(const CapturaDeInterrupcion&) = delete;
};

}  // namespace orba::plataforma
