#include "app/cli/Corrida.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/cli/Pantalla.h"
#include "app/cli/ProgresoTerminal.h"
#include "app/cli/Resumen.h"
#include "db/DB_Dll.h"
#include "platform/Interrupcion.h"
#include "platform/Terminal.h"
#include "startup/IniciaSistema.h"

namespace orba::cli {

namespace {

using plataforma::EsTerminal;
using plataforma::Flujo;

// Why an existing embedded database file cannot be one, said before the start-up routine opens
// it (the engine would only notice at the first statement); empty when it can.
std::string BaseNoValida(const std::string& archivo) {
  std::error_code ec;
  if (!std::filesystem::exists(archivo, ec)) return {};
  if (std::filesystem::is_directory(archivo, ec)) return archivo + " es un directorio";
  std::ifstream f(archivo, std::ios::binary);
  if (!f) return "no se puede leer " + archivo + ": " + RazonDelSistema(errno);
  char cabecera[16] = {};
  f.read(cabecera, sizeof cabecera);
  if (f.gcount() == 0) return {};  // an empty file becomes a new database
  static constexpr char kSQLite[16] = "SQLite format 3";
  if (f.gcount() < 16 || std::memcmp(cabecera, kSQLite, sizeof kSQLite) != 0) {
    return archivo + " no es una base de datos SQLite";
  }
  return {};
}

// What the operator is told when a Ctrl-C stopped the run: during the stage under way (`tarea`),
// or, between stages, after the last one that began (`ultima`).
std::string MensajeInterrupcion(const std::string& tarea, const std::string& ultima,
                                const std::vector<std::string>& pasos,
                                const std::string& completar) {
  const std::string& cual = tarea.empty() ? ultima : tarea;
  std::string que = cual.empty() ? "el comienzo" : NombreEnPantalla(cual);
  auto paso = std::find(pasos.begin(), pasos.end(), GrupoDe(cual));
  std::string donde = paso == pasos.end()
                          ? ""
                          : fmt::format(" (paso {} de {})", paso - pasos.begin() + 1, pasos.size());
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
  bool interactivo = EsTerminal(Flujo::Entrada);
  bool dibuja = !opciones.silencioso && EsTerminal(Flujo::Error);
  std::ostream& dialogo = opciones.silencioso && !interactivo ? nulo_ : std::cerr;
  operador_ = std::make_unique<OperadorTerminal>(opciones.Politica(), opciones.si, interactivo,
                                                 std::cin, std::cout, dialogo);
  operador_->AlEsperar([this](double segundos) { informe_.Espera(segundos); });
  if (dibuja) {
    auto barra = std::make_unique<ProgresoTerminal>(std::cerr, plataforma::AnchoTerminal());
    barra_ = barra.get();
    operador_->AntesDeEscribir([p = barra_] { p->Limpia(); });
    dibujo_ = std::move(barra);
  } else {
    dibujo_ = std::make_unique<ProgresoNulo>();
  }
  progreso_ = std::make_unique<ProgresoInterrumpible>(*dibujo_);
  plataforma::CapturaInterrupcion();
}

Corrida::~Corrida() {
  plataforma::LiberaInterrupcion();
  DB_Dll::Instancia().AsignaOperador(nullptr);
}

void Corrida::Anuncia(const Pedido& pedido) {
  for (std::string& a : AvisosSinConversion(pedido)) {
    std::cerr << "orbamig: aviso: " << a << '\n';
    avisos_.push_back(std::move(a));
  }
  pasos_ = PasosDe(pedido.asistente, pedido.marcados, pedido.secuencializar);
  if (barra_) barra_->Pasos(pasos_);
}

bool Corrida::Conecta() {
  DB_Dll& db = DB_Dll::Instancia();
  db.AsignaOperador(operador_.get());
  EntornoInicio entorno;
  entorno.lineaComando = opciones_.parametros;
  if (!opciones_.UsaServidor()) entorno.baseEmbebida = opciones_.BaseEmbebida();
  std::string conexion = opciones_.conexion;
  if (!opciones_.UsaServidor()) {
    std::string motivo = BaseNoValida(opciones_.BaseEmbebida());
    if (!motivo.empty()) {
      std::cerr << "orbamig: no se pudo abrir la conexión con la base de datos: " << motivo << '\n';
      return false;
    }
  }
  ResultadoInicio r = IniciaSistema(false, "", conexion, kCursorCliente, entorno);
  if (r == ResultadoInicio::SinConexion || !db.gOpenFlag) {
    std::cerr << "orbamig: no se pudo abrir la conexión con la base de datos";
    if (!db.Errores().empty())
      std::cerr << ": " << MotivoEnPantalla(db.Errores().front().descripcion);
    std::cerr << '\n';
    return false;
  }
  ctx_.emplace(Contexto{db, *operador_, *progreso_, informe_});
  return true;
}

Contexto& Corrida::Ctx() {
  if (!ctx_) ctx_.emplace(Contexto{DB_Dll::Instancia(), *operador_, *progreso_, informe_});
  return *ctx_;
}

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
    conversion();
  } catch (const CorridaInterrumpida&) {
    return TerminaInterrumpida();
  }
  return Termina();
}

int Corrida::TerminaInterrumpida() {
  std::string tarea = progreso_->Tarea();
  std::string ultima =
      informe_.Convertidores().empty() ? "" : informe_.Convertidores().back().nombre;
  dibujo_->Termina();
  std::string paso = GrupoDe(tarea.empty() ? ultima : tarea);
  FinCorrida fin{kInterrumpido, avisos_,
                 Interrupcion{tarea, LineaParaCompletar(opciones_.linea, pasos_, paso)}};
  std::cerr << MensajeInterrupcion(tarea, ultima, pasos_, fin.interrupcion->completar);
  ImprimeAvisos(std::cerr, informe_);
  bool terminal = plataforma::EsTerminal(Flujo::Salida);
  ImprimeResumen(std::cout, informe_, terminal ? plataforma::AnchoTerminal() : 0);
  if (EscribeInforme(fin) && !opciones_.informe.empty()) {
    std::cout << "Informe: " << opciones_.informe << '\n';
  }
  return kInterrumpido;
}

int Corrida::Termina() {
  progreso_->Termina();
  FinCorrida fin{Estado(), avisos_, {}};
  ImprimeAvisos(std::cerr, informe_);
  bool terminal = plataforma::EsTerminal(Flujo::Salida);
  ImprimeResumen(std::cout, informe_, terminal ? plataforma::AnchoTerminal() : 0);
  if (!EscribeInforme(fin)) return std::max(fin.estado, static_cast<int>(kConRechazos));
  if (!opciones_.informe.empty()) std::cout << "Informe: " << opciones_.informe << '\n';
  return fin.estado;
}

int Corrida::TerminaSinConexion() {
  EscribeInforme({kSinConexion, avisos_, {}});
  return kSinConexion;
}

}  // namespace orba::cli
