#pragma once
// The masters file read once for every pass of a run. The passes go in a fixed order (it
// decides the account codes the scan gives), each over the records of its own type. The pass
// that reads the file keeps in memory the records of the passes after it; a later pass walks
// only those. Records of another type are counted in each pass as read and skipped ("otro tipo
// de registro") without reaching the converter, so every pass reports what reading the whole
// file gave; a record the file's framing breaks reaches every pass, with its reason.
// When the reading pass did not get to the end of the file (left by the operator, a read
// error) or the records to keep outgrow `maximoGuardado` bytes, the next pass reads the file
// again.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "conversion/Convertidor.h"
#include "corrida/Informe.h"

namespace orba::comercial {

inline constexpr std::string_view kOtroTipo = "otro tipo de registro";

class LecturaMaestros {
 public:
  // `tipos`: the ticked passes in their order.
  LecturaMaestros(Informe& informe, std::vector<std::string> tipos,
                  size_t maximoGuardado = kMaximoGuardado);
  static constexpr size_t kMaximoGuardado = size_t{64} << 20;
  ~LecturaMaestros();
  LecturaMaestros(const LecturaMaestros&) = delete;
  LecturaMaestros& operator=(const LecturaMaestros&) = delete;

  // The records of pass `pasada` (an index into `tipos`) of the file found at `ruta`.
  std::unique_ptr<conversion::Registros> Abre(const std::filesystem::path& ruta, size_t pasada);

  // What the reading pass kept for the later ones (the walkers use it).
  struct Guardados;

 private:
  Informe& informe_;
  std::vector<std::string> tipos_;
  size_t maximo_;
  std::unique_ptr<Guardados> guardados_;
};

}  // namespace orba::comercial
