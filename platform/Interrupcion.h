#pragma once
// Ctrl-C during a run: the first one is only noted, for the run to stop at its next record and
// say what it kept; a second one ends the program at once, as Ctrl-C always does.
namespace orba::plataforma {

// From now on a Ctrl-C is noted instead of ending the program (the first one only).
void CapturaInterrupcion();
// Ctrl-C ends the program again.
void LiberaInterrupcion();
// A Ctrl-C was noted since CapturaInterrupcion.
bool Interrumpido();

}  // namespace orba::plataforma
