#pragma once
// A run stopped with Ctrl-C: noticed at the next record (or at once while the operator is being
// asked), it unwinds the converter (whose unit of writes rolls back, so its tables keep their
// previous rows), then the run says what was interrupted, what was kept and how to complete it.
#include <string>
#include <vector>

#include "corrida/Progreso.h"

namespace orba::cli {

// Thrown where a Ctrl-C is noticed; caught by the run (Corrida). Not a std::exception, so no
// handler meant for errors takes it for one.
struct CorridaInterrumpida {};

// Throws CorridaInterrumpida when a Ctrl-C was noted.
void AtiendeInterrupcion();

// Progress that notices a Ctrl-C at each call (each record) and passes every call on; it keeps
// the stage under way.
class ProgresoInterrumpible : public Progreso {
 public:
  explicit ProgresoInterrumpible(Progreso& destino) : destino_(destino) {}
  void Comienza(std::string_view tarea, uint64_t total) override;
  void Detalle(std::string_view texto) override;
  void Avance(uint64_t n) override;
  void Termina() override;
  bool MuestraDetalles() const override { return destino_.MuestraDetalles(); }

  // The stage under way (empty between stages).
  const std::string& Tarea() const { return tarea_; }

 private:
  Progreso& destino_;
  std::string tarea_;
};

// The command line that completes an interrupted run: `linea` (the program's arguments as typed)
// with --grupos set to the steps from `paso` on, and --secuencializar left out when the dump
// already ran. Arguments are quoted for a POSIX shell when they need it.
std::string LineaParaCompletar(const std::vector<std::string>& linea,
                               const std::vector<std::string>& pasos, const std::string& paso);

}  // namespace orba::cli
