#pragma once
// The dump batch "Tmp.bat" of both wizards: its settings and its exact text. The batch is DOS
// text whatever the system: "\" separators, CR LF line ends.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "legacy/ListaEmpresas.h"

namespace orba::legacy {

enum class AsistenteVolcado { Comercial, Sueldos };

// How the batch is carried out: under the system's command interpreter (Windows), by the tool's
// own interpreter, or the system's choice (the command interpreter on Windows only; the
// environment variable ORBAMIG_LOTE set to "propio" or "sistema" overrides that choice).
enum class EjecucionLote { Automatica, Sistema, Propia };

struct ParametrosVolcado {
  AsistenteVolcado asistente = AsistenteVolcado::Comercial;
  std::string directorioSistema;  // TxtDir: where the batch is written and run
  std::string directorioDatos;    // TxtPathDatos: data subdirectory, relative to it
  bool nt = false;                // "Sobre NT ": "Forcedos " before the engine and utility
  bool pausar = false;            // "Pausar": pause lines are "Pause", else empty
  std::array<bool, 10> tablas{};  // ChkTablas by index (the payroll wizard uses 0 to 7)
  // Company files dumped after AR_ARTIC (commercial box 1); empty: the shipped list is loaded.
  std::vector<EmpresaLista> empresas;
  // Dump command of the tool's interpreter for each "BUTIL -SAVE a b": program and arguments,
  // "{btr}" and "{sec}" standing for the two files (appended when absent), e.g.
  // "dosemu -dumb -E 'BUTIL -SAVE {btr} {sec}'". Empty: the built-in Btrieve reader. Not set:
  // the environment variable ORBAMIG_VOLCADO, else the built-in reader.
  std::optional<std::string> comandoVolcado;
  EjecucionLote ejecucion = EjecucionLote::Automatica;
  // A pause line of the tool's interpreter: called with the pause text, returns once the operator
  // goes on (a terminal front end waits for Enter). Not set: pause lines are skipped (unattended).
  std::function<void(std::string_view)> pausa;
};

// Native path of the batch: the normalised system directory followed by "Tmp.bat".
std::string RutaLote(const ParametrosVolcado& p);

// The data prefix of the dump lines, in DOS form: the normalised data subdirectory, or empty
// when that is a lone separator or nothing.
std::string PrefijoDatos(const ParametrosVolcado& p);

// The dump lines of the ticked boxes, in the batch's order, with the pause line after each
// (none after the company files).
std::vector<std::string> LineasVolcado(const ParametrosVolcado& p,
                                       const std::vector<EmpresaLista>& empresas);

// The sequential files the batch makes for the ticked boxes, each named once, in the batch's
// order ("AR_TABLA.SEC", "SUEALEG.SEC"; the company files aside).
std::vector<std::string> ArchivosSecuenciales(const ParametrosVolcado& p);

// The whole batch text, line by line with CR LF.
std::string TextoLote(const ParametrosVolcado& p, const std::vector<EmpresaLista>& empresas);

// Writes text to the path in binary (no line-end translation); false on failure.
bool EscribeLote(const std::string& ruta, const std::string& texto);

// A native path in DOS form ("/" becomes "\").
std::string ADos(std::string_view ruta);

}  // namespace orba::legacy
