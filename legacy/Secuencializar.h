#pragma once
// "Secuencializar" of both wizards: writes the dump batch "Tmp.bat" in the system directory,
// carries it out and waits for it with the detail label's animation, then tells the operator
// "Finalizado el proceso de Secuencializar". On Windows the batch runs under the command
// interpreter; elsewhere the tool's own interpreter carries out its lines, each "BUTIL -SAVE"
// through the configured dump command or the built-in Btrieve reader.
#include <cstdint>
#include <string>
#include <vector>

#include "corrida/Contexto.h"
#include "legacy/LoteVolcado.h"

namespace orba::legacy {

struct ResultadoSecuencializar {
  std::string rutaLote;
  bool iniciado = false;            // the batch was written and started
  uint64_t volcados = 0;            // files dumped (found written, under the system's)
  std::vector<std::string> avisos;  // problems, one text per file or line (Spanish)
};

ResultadoSecuencializar Secuencializar(const ParametrosVolcado& p, Operador& operador,
                                       Progreso& progreso, Informe* informe = nullptr);
ResultadoSecuencializar Secuencializar(const ParametrosVolcado& p, Contexto& ctx);

// Text of a pause line shown to the operator.
inline constexpr const char* kTextoPausa = "Presione una tecla para continuar . . .";

// A dump command template made into program and arguments: split at blanks (quotes group),
// "{btr}", "{sec}" and "{dir}" replaced; the two files appended when neither appears.
std::vector<std::string> ArmaComandoVolcado(std::string_view plantilla, const std::string& btr,
                                            const std::string& sec, const std::string& dir);

}  // namespace orba::legacy
