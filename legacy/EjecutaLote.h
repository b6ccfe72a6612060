#pragma once
// Carrying out the dump batch: the animated wait on a separate process, and the tool's own
// interpreter of the batch's lines.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "corrida/Informe.h"
#include "corrida/Progreso.h"
#include "platform/Proceso.h"

namespace orba::legacy {

// Waits for the process, checking once a second; each second the detail label shows the next
// character of the animation, " Secuencializando archivos " and `ruta`. Returns the exit code.
int EsperaAnimada(plataforma::Proceso& proceso, Progreso& progreso, const std::string& ruta);

struct EntornoLote {
  Progreso& progreso;
  Informe* informe = nullptr;
  std::string rutaLote;
  std::string comando;  // dump command template; empty: the built-in Btrieve reader
  std::function<void(std::string_view)> pausa;  // empty: pause lines are skipped
  std::vector<std::string> avisos;
  uint64_t volcados = 0;
  uint64_t leidos = 0;  // dump lines met
};

// Runs the batch text with the tool's own interpreter (paths in the batch are DOS paths of
// this system: "\" is read as the separator, letter case of existing files is ignored).
void InterpretaLote(std::string_view texto, EntornoLote& entorno);

// After the system's command interpreter ran the batch (its exit code tells nothing of the
// dumps: a missing BUTIL or a failed dump leaves it at 0): each "BUTIL -SAVE a b" whose b was
// not written since `desde` is a failed dump, told as the tool's own interpreter tells it (a
// missing a as a notice, a missing or stale b as a rejected file); each b written counts as
// dumped in `entorno.volcados`.
void RevisaVolcados(std::string_view texto, std::filesystem::file_time_type desde,
                    EntornoLote& entorno);

}  // namespace orba::legacy
