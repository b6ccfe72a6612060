// The dump batch of both wizards: written, carried out, waited for, and its end told.
#include "legacy/Secuencializar.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "legacy/EjecutaLote.h"
#include "legacy/InterpreteLote.h"
#include "platform/PaginaCodigos.h"
#include "platform/Proceso.h"
#include "util/Utilidades.h"

namespace orba::legacy {
namespace {

constexpr const char* kFinalizado = "Finalizado el proceso de Secuencializar";

// Company files go only with the commercial wizard's box 1 (AR_ARTIC), the same box after which
// LineasVolcado writes them.
bool LlevaEmpresas(const ParametrosVolcado& p) {
  return p.asistente == AsistenteVolcado::Comercial && p.tablas[1];
}

// The company files of the batch: the given list, or the shipped one when none is given.
std::vector<EmpresaLista> Empresas(const ParametrosVolcado& p, ResultadoSecuencializar& r) {
  // A given list is used as it stands. The shipped list is loaded only when companies are needed
  // and none were given. If that load fails, the batch is still written, with no company lines and
  // a warning.
  if (!LlevaEmpresas(p) || !p.empresas.empty()) return p.empresas;
  ResultadoLista lista = ListaEmpresas();
  if (!lista.Ok()) r.avisos.push_back(lista.error + ": no se vuelcan los archivos de empresas");
  return lista.empresas;
}

std::string Comando(const ParametrosVolcado& p) {
  // An explicit command, even an empty one (the built-in reader), overrides ORBAMIG_VOLCADO.
  if (p.comandoVolcado) return *p.comandoVolcado;
  const char* v = std::getenv("ORBAMIG_VOLCADO");
  return v ? std::string(v) : std::string();
}

std::string LeeLote(const std::string& ruta) {
  std::ifstream f(std::filesystem::path(ruta), std::ios::binary);
  // Read back in binary and converted from the legacy code page, undoing the HaciaLegado
  // conversion used when it was written.
  return plataforma::DesdeLegado(std::string(std::istreambuf_iterator<char>(f), {}));
}

// Under the system's command interpreter: one process for the whole batch.
void ConInterpreteSistema(const std::vector<std::string>& comando, const std::string& ruta,
                          Progreso& progreso, ResultadoSecuencializar& r) {
  std::string dir = Utilidades::SeparaPath(ruta).directorio;
  auto proceso = plataforma::Proceso::Inicia(comando, dir);
  if (!proceso) {
    progreso.Detalle("Error al Generar el : " + ruta);
    r.avisos.push_back("Error al Generar el : " + ruta);
    return;
  }
  // Set only once the process has started; Ejecuta checks it before reviewing the dumps.
  r.iniciado = true;
  int codigo = EsperaAnimada(*proceso, progreso, ruta);
  if (codigo != 0)
    r.avisos.push_back(fmt::format("El lote {} terminó con código {}", ruta, codigo));
}

void ConInterpretePropio(const ParametrosVolcado& p, const std::string& ruta, Progreso& progreso,
                         Informe* informe, ResultadoSecuencializar& r) {
  // The trailing members start empty and zero; volcados and avisos are read back from `e` after
  // the walk.
  EntornoLote e{progreso, informe, ruta, Comando(p), p.pausa, {}, 0, 0};
  r.iniciado = true;
  InterpretaLote(LeeLote(ruta), e);
  r.volcados = e.volcados;
  for (std::string& a : e.avisos) r.avisos.push_back(std::move(a));
}

uint64_t CuentaVolcados(const ParametrosVolcado& p, const std::vector<EmpresaLista>& empresas) {
  uint64_t n = 0;
  for (const std::string& l : LineasVolcado(p, empresas))
    n += l.find("BUTIL -SAVE ") == 0 || l.find("Forcedos BUTIL -SAVE ") == 0;
  return n;
}

// The run's choice; left to the system, ORBAMIG_LOTE ("propio" or "sistema") may choose.
EjecucionLote Eleccion(const ParametrosVolcado& p) {
  // An explicit Sistema or Propia wins; the variable is consulted only under Automatica, ignoring
  // case and blanks (" propio " matches).
  if (p.ejecucion != EjecucionLote::Automatica) return p.ejecucion;
  const char* v = std::getenv("ORBAMIG_LOTE");
  std::string valor = v ? Utilidades::Mayusculas(Utilidades::Trim(v)) : std::string();
  if (valor == "PROPIO") return EjecucionLote::Propia;
  if (valor == "SISTEMA") return EjecucionLote::Sistema;
  return EjecucionLote::Automatica;
}

bool UsaInterpreteSistema(const ParametrosVolcado& p, const std::vector<std::string>& comando) {
  EjecucionLote e = Eleccion(p);
  if (e == EjecucionLote::Propia) return false;
  // Propia always uses the own interpreter. Otherwise the system's is used when the platform gives
  // a batch command, or when Sistema was chosen.
  return !comando.empty() || e == EjecucionLote::Sistema;
}

void Avisa(ResultadoSecuencializar& r, Informe* informe, std::string texto) {
  if (informe) informe->Aviso(texto);
  r.avisos.push_back(std::move(texto));
}

// The batch written: carried out by the system's command interpreter or by the tool's own.
void Ejecuta(const ParametrosVolcado& p, Progreso& progreso, Informe* informe,
             ResultadoSecuencializar& r) {
  progreso.Detalle("Secuencializando! " + r.rutaLote);
  std::vector<std::string> sistema = plataforma::ComandoLote(r.rutaLote);
  if (!UsaInterpreteSistema(p, sistema))
    return ConInterpretePropio(p, r.rutaLote, progreso, informe, r);
  // Warnings from before this point were already reported by Secuencializar; only those added by
  // the system run are sent to the report below.
  size_t antes = r.avisos.size();
  // Taken before the run starts and passed to RevisaVolcados as the moment the batch began.
  auto desde = std::filesystem::file_time_type::clock::now();
  ConInterpreteSistema(sistema, r.rutaLote, progreso, r);
  for (size_t i = antes; informe && i < r.avisos.size(); ++i) informe->Aviso(r.avisos[i]);
  if (!r.iniciado) return;
  EntornoLote e{progreso, informe, r.rutaLote, {}, {}, {}, 0, 0};
  RevisaVolcados(LeeLote(r.rutaLote), desde, e);
  r.volcados = e.volcados;
  for (std::string& a : e.avisos) r.avisos.push_back(std::move(a));
}

// Program and arguments of a command template: split at blanks, quotes group (and may give an
// empty argument).
std::vector<std::string> Argumentos(std::string_view plantilla) {
  std::vector<std::string> args;
  std::string actual;
  bool hay = false;
  char comilla = 0;
  for (char c : plantilla) {
    // Either quote kind opens a group, and only the same kind closes it. Setting `hay` keeps empty
    // quotes as an argument: `a 'b c' ""` gives "a", "b c", "".
    if (comilla ? c == comilla : (c == '"' || c == '\'')) {
      comilla = comilla ? 0 : c;
      hay = true;
    } else if (!comilla && (c == ' ' || c == '\t')) {
      // Runs of blanks collapse, since nothing is pushed until a character or quote has been seen.
      if (hay) args.push_back(std::move(actual));
      actual.clear(), hay = false;
    } else {
      actual += c, hay = true;
    }
  }
  if (hay) args.push_back(std::move(actual));
  return args;
}

}  // namespace

ResultadoSecuencializar Secuencializar(const ParametrosVolcado& p, Operador& operador,
                                       Progreso& progreso, Informe* informe) {
  ResultadoSecuencializar r;
  r.rutaLote = RutaLote(p);
  // The report is started before the company list is loaded, so warnings from that load go into
  // it.
  if (informe) informe->Comienza("Secuencializar", r.rutaLote);
  std::vector<EmpresaLista> empresas = Empresas(p, r);
  for (const std::string& a : r.avisos) {
    if (informe) informe->Aviso(a);
  }
  progreso.Comienza("Secuencializar", CuentaVolcados(p, empresas));
  // The text goes to the legacy code page before writing. If the write fails, nothing is run.
  if (EscribeLote(r.rutaLote, plataforma::HaciaLegado(TextoLote(p, empresas)))) {
    Ejecuta(p, progreso, informe, r);
  } else {
    progreso.Detalle("Error al Generar el : " + r.rutaLote);
    Avisa(r, informe, "Error al Generar el : " + r.rutaLote);
    if (informe) informe->Falla("no se pudo escribir " + r.rutaLote);  // the run ends non-zero
  }
  // These closing steps run whether or not the batch was written, so the operator always gets the
  // end message.
  progreso.Detalle("...");
  progreso.Termina();
  if (informe) informe->Termina();
  operador.Mensaje(kFinalizado, {});
  if (informe) informe->Mensaje(kFinalizado);
  return r;
}

ResultadoSecuencializar Secuencializar(const ParametrosVolcado& p, Contexto& ctx) {
  return Secuencializar(p, ctx.operador, ctx.progreso, &ctx.informe);
}

std::vector<std::string> ArmaComandoVolcado(std::string_view plantilla, const std::string& btr,
                                            const std::string& sec, const std::string& dir) {
  std::vector<std::string> args = Argumentos(plantilla);
  bool conArchivos = false;
  for (std::string& a : args) {
    std::string antes = a;
    // Substitution happens after splitting, so a file name containing blanks stays a single
    // argument.
    a = Utilidades::Reemplaza(Utilidades::Reemplaza(a, "{btr}", btr), "{sec}", sec);
    // Only {btr} and {sec} count as placing the files; {dir} does not. "BUTIL -SAVE" becomes
    // BUTIL, -SAVE, btr, sec, while an empty template stays empty.
    conArchivos = conArchivos || a != antes;
    a = Utilidades::Reemplaza(a, "{dir}", dir);
  }
  if (!conArchivos && !args.empty()) args.insert(args.end(), {btr, sec});
  return args;
}

}  // namespace orba::legacy
