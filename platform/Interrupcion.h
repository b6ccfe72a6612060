#pragma once
// The operator's interrupt key (Ctrl-C) as a request a long task polls, instead of ending the
// process: while a CapturaInterrupcion lives, each press is noted and TomaInterrupcion hands it
// over once.
namespace orba::plataforma {

class CapturaInterrupcion {
 public:
  CapturaInterrupcion();
  ~CapturaInterrupcion();  // the key ends the process again
  CapturaInterrupcion(const CapturaInterrupcion&) = delete;
  CapturaInterrupcion& operator=(const CapturaInterrupcion&) = delete;
};

// Whether the key was pressed since the last call.
bool TomaInterrupcion();

}  // namespace orba::plataforma
