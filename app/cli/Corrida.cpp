/*
 * Drives one run of a command from start to exit status. The constructor wires the terminal
 * operator, the progress line, the notice sink and Ctrl-C capture, and the destructor undoes the
 * hooks on the shared DB_Dll instance. Anuncia and Conecta come first; Conecta also opens the
 * trace and builds the context. Corre then ends through Termina, or through TerminaInterrumpida on
 * CorridaInterrumpida, and TerminaSinConexion is used instead when Conecta fails. The Informe
 * filled during conversion feeds the summary, the JSON report and the exit status.
 */
#include "app/cli/Corrida.h"

#include <fmt/format.h>

#include <cctype>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/Pantalla.h"
#include "app/cli/ProgresoTerminal.h"
#include "app/cli/Resumen.h"
#include "db/Conexion.h"
#include "db/DB_Dll.h"
#include "db/Traza.h"
#include "platform/Interrupcion.h"
#include "platform/Terminal.h"
#include "startup/IniciaSistema.h"

namespace orba::cli {

namespace {

using plataforma::EsTerminal;
using plataforma::Flujo;

// The passwords a failed open may have been given, never to be shown.
std::vector<std::string> Claves(const DB_Dll& db) {
  // The user password plus the PWD and Password items of the connection string; Diagnostico skips
  // empty ones.
  std::vector<std::string> claves{db.gUserPassWord};
  for (const char* item : {"PWD", "Password"}) claves.push_back(ItemCadena(db.gConnString, item));
  return claves;
}

bool Alfanumerico(const std::string& t, size_t i) {
  return i < t.size() && std::isalnum(static_cast<unsigned char>(t[i]));
}

// `texto` with each standing occurrence of `clave` (not inside a longer word) hidden.
void Oculta(std::string& texto, const std::string& clave) {
  // A hit with a letter or digit next to it is part of a longer word and stays: with clave "abc",
  // "PWD=abc;" becomes "PWD=****;" but "xabc" is kept.
  for (size_t i = texto.find(clave); i != std::string::npos; i = texto.find(clave, i + 1)) {
    if ((i > 0 && Alfanumerico(texto, i - 1)) || Alfanumerico(texto, i + clave.size())) continue;
    texto.replace(i, clave.size(), "****");
  }
}

// The driver's diagnostic: description, SQL state and native error.
std::string Diagnostico(const ErrorDB& e, const std::vector<std::string>& claves) {
  std::string texto = e.descripcion;
  for (const std::string& clave : claves)
    if (!clave.empty()) Oculta(texto, clave);
  return fmt::format("{} [estado SQL {}, error nativo {}]", texto, e.estadoSql, e.nativo);
}

// What the operator is told when a Ctrl-C stopped the run: during the stage under way (`tarea`),
// or, between stages, after the last one that began (`ultima`).
std::string MensajeInterrupcion(const std::string& tarea, const std::string& ultima,
                                const std::vector<std::string>& pasos,
                                const std::string& completar) {
  // With no stage under way the last begun converter is named ("después de"), and with neither,
  // "el comienzo"; the step is the 1-based place of its group in pasos, omitted when the group is
  // not there.
  const std::string& cual = tarea.empty() ? ultima : tarea;
  std::string que = cual.empty() ? "el comienzo" : NombreEnPantalla(cual);
  auto paso = std::find(pasos.begin(), pasos.end(), GrupoDe(cual));
  std::string donde = paso == pasos.end()
                          ? ""
                          : fmt::format(" (paso {} de {})", paso - pasos.begin() + 1, pasos.size());
  // The undone-work line is only given when a stage was under way.
  std::string deshecho = tarea.empty()
                             ? ""
                             : fmt::format(
                                   "  Lo que llevaba {} se deshizo: sus tablas conservan las filas "
                                   "que tenían.\n",
                                   que);
  return fmt::format(
      "\norbamig: interrumpido con Ctrl-C {} {}{}.\n"
      "  Quedó guardado lo de los convertidores ya terminados.\n{}"
      "  Para completar la corrida:\n    {}\n",
      tarea.empty() ? "después de" : "durante", que, donde, deshecho, completar);
}

}  // namespace

Corrida::Corrida(const OpcionesCorrida& opciones) : opciones_(opciones) {
  // Prompts depend on standard input being a terminal; the progress line is drawn only on a
  // standard-error terminal and when not silent.
  bool interactivo = EsTerminal(Flujo::Entrada);
  bool dibuja = !opciones.silencioso && EsTerminal(Flujo::Error);
  // The dialog goes to the null stream only when silent and input is not a terminal, since an
  // interactive prompt must be seen.
  std::ostream& dialogo = opciones.silencioso && !interactivo ? nulo_ : std::cerr;
  operador_ = std::make_unique<OperadorTerminal>(opciones.Politica(), opciones.si, interactivo,
                                                 std::cin, std::cout, dialogo);
  operador_->AlEsperar([this](double segundos) { informe_.Espera(segundos); });
  if (dibuja) {
    auto barra = std::make_unique<ProgresoTerminal>(std::cerr, plataforma::AnchoTerminal());
    barra_ = barra.get();
    // The progress line is cleared before the operator writes, so its text does not mix with the
    // bar.
    operador_->AntesDeEscribir([p = barra_] { p->Limpia(); });
    dibujo_ = std::move(barra);
  } else {
    dibujo_ = std::make_unique<ProgresoNulo>();
  }
  // Wraps the drawing so every Comienza, Detalle and Avance checks for Ctrl-C.
  progreso_ = std::make_unique<ProgresoInterrumpible>(*dibujo_);
  // Notices also clear the bar first when one is drawn.
  AsignaAvisos([linea = barra_](std::string_view texto) {
    if (linea) linea->Limpia();
    std::cerr << "orbamig: " << texto << std::endl;
  });
  plataforma::CapturaInterrupcion();
}

Corrida::~Corrida() {
  // Resets the process-wide hooks so nothing reaches this run's operator, notices or trace once it
  // is gone.
  plataforma::LiberaInterrupcion();
  AsignaAvisos(nullptr);
  DB_Dll::Instancia().AsignaOperador(nullptr);
  DB_Dll::Instancia().AsignaTraza(nullptr);
}

void Corrida::AbreTraza() {
  if (opciones_.traza.empty()) return;
  std::string error;
  // A trace that cannot be opened is only a warning; the run goes on.
  traza_ = Traza::Abre(opciones_.traza, error);
  if (!traza_) {
    std::cerr << "orbamig: aviso: " << error << "; la corrida sigue sin traza\n";
    return;
  }
  // Each trace entry is attributed to the last converter in the report, or to none before the
  // first.
  traza_->OrigenConvertidor([this] {
    const auto& c = informe_.Convertidores();
    return c.empty() ? std::string() : c.back().nombre;
  });
  DB_Dll::Instancia().AsignaTraza(traza_);
}

void Corrida::AvisaTraza() {
  if (traza_ && !traza_->Aviso().empty())
    std::cerr << "orbamig: aviso: " << traza_->Aviso() << '\n';
}

void Corrida::Anuncia(const Pedido& pedido) {
  for (std::string& a : AvisosSinConversion(pedido)) {
    std::cerr << "orbamig: aviso: " << a << '\n';
    avisos_.push_back(std::move(a));
  }
  // Kept for the progress line, the interrupt message and the completing command.
  pasos_ = PasosDe(pedido.asistente, pedido.marcados, pedido.secuencializar);
  if (barra_) barra_->Pasos(pasos_);
}

bool Corrida::Conecta() {
  DB_Dll& db = DB_Dll::Instancia();
  // The operator is set before start-up, so any access dialog during IniciaSistema goes through
  // it.
  db.AsignaOperador(operador_.get());
  AbreTraza();
  EntornoInicio entorno;
  entorno.lineaComando = opciones_.parametros;
  if (!opciones_.UsaServidor()) entorno.baseEmbebida = opciones_.BaseEmbebida();
  entorno.interactivo = EsTerminal(Flujo::Entrada);
  std::string conexion = opciones_.conexion;
  ResultadoInicio r = IniciaSistema(false, "", conexion, kCursorCliente, entorno);
  if (r == ResultadoInicio::SinConexion || !db.gOpenFlag) {
    std::cerr << "orbamig: no se pudo abrir la conexión con la base de datos";
    // The first driver error follows ": ", each later one goes on its own indented line, with the
    // passwords hidden.
    for (const ErrorDB& e : db.Errores())
      std::cerr << (&e == &db.Errores().front() ? ": " : "\n  ")
                << MotivoEnPantalla(Diagnostico(e, Claves(db)));
    // Nothing was tried: the access dialog was cancelled, or could not be shown.
    if (db.Errores().empty())
      std::cerr << (entorno.interactivo ? ": se canceló el diálogo de acceso"
                                        : ": falta el servidor (@Server en --parametros, o "
                                          "--conexion) y sin una terminal no se puede pedir");
    std::cerr << '\n';
    return false;
  }
  if (traza_) traza_->Conexion(db.gConnString);
  // The context refers to members of this Corrida, so it is only valid while the run lives.
  ctx_.emplace(Contexto{db, *operador_, *progreso_, informe_});
  return true;
}

Contexto& Corrida::Ctx() {
  // Also built on demand when Conecta was not called.
  if (!ctx_) ctx_.emplace(Contexto{DB_Dll::Instancia(), *operador_, *progreso_, informe_});
  return *ctx_;
}

// Starts from the report's status; an abandoned operator, or a missing source file under
// Abandonar, raises it to kSinConexion, and it never goes below minimo_.
int Corrida::Estado() const {
  int e = informe_.Estado();
  if (operador_->Abandono()) e = kSinConexion;
  // Under "abandonar" a missing source file leaves its converter like any other error.
  bool falta = informe_.Totales().faltaArchivo;
  if (falta && opciones_.Politica() == AnteError::Abandonar) e = kSinConexion;
  return std::max(e, minimo_);
}

bool Corrida::EscribeInforme(const FinCorrida& fin) {
  if (opciones_.informe.empty()) return true;
  std::string motivo = GuardaInforme(opciones_.informe, informe_, fin);
  if (motivo.empty()) return true;
  std::cerr << "orbamig: no se pudo escribir el informe " << opciones_.informe << ": " << motivo
            << '\n';
  return false;
}

int Corrida::Corre(const std::function<void()>& conversion) {
  try {
    // Only an interruption is caught; any other exception leaves the run unended.
    conversion();
  } catch (const CorridaInterrumpida&) {
    return TerminaInterrumpida();
  }
  return Termina();
}

int Corrida::TerminaInterrumpida() {
  // Still set because the run is ended through dibujo_ rather than progreso_, whose Termina would
  // clear it.
  std::string tarea = progreso_->Tarea();
  std::string ultima =
      informe_.Convertidores().empty() ? "" : informe_.Convertidores().back().nombre;
  dibujo_->Termina();
  // The group to resume from: the stage under way, else the last converter begun.
  std::string paso = GrupoDe(tarea.empty() ? ultima : tarea);
  FinCorrida fin{kInterrumpido, avisos_,
                 Interrupcion{tarea, LineaParaCompletar(opciones_.linea, pasos_, paso)}};
  std::cerr << MensajeInterrupcion(tarea, ultima, pasos_, fin.interrupcion->completar);
  ImprimeAvisos(std::cerr, informe_);
  bool terminal = plataforma::EsTerminal(Flujo::Salida);
  ImprimeResumen(std::cout, informe_, terminal ? plataforma::AnchoTerminal() : 0);
  // A report that cannot be written does not change the interrupted status.
  if (EscribeInforme(fin) && !opciones_.informe.empty()) {
    std::cout << "Informe: " << opciones_.informe << '\n';
  }
  return kInterrumpido;
}

int Corrida::Termina() {
  progreso_->Termina();
  FinCorrida fin{Estado(), avisos_, {}};
  ImprimeAvisos(std::cerr, informe_);
  AvisaTraza();
  bool terminal = plataforma::EsTerminal(Flujo::Salida);
  ImprimeResumen(std::cout, informe_, terminal ? plataforma::AnchoTerminal() : 0);
  // A report that cannot be written raises the status to at least kConRechazos.
  if (!EscribeInforme(fin)) return std::max(fin.estado, static_cast<int>(kConRechazos));
  if (!opciones_.informe.empty()) std::cout << "Informe: " << opciones_.informe << '\n';
  return fin.estado;
}

int Corrida::TerminaSinConexion() {
  // The report's failure is already printed by EscribeInforme; the status stays kSinConexion.
  EscribeInforme({kSinConexion, avisos_, {}});
  return kSinConexion;
}

}  // namespace orba::cli
