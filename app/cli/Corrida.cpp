#include "app/cli/Corrida.h"

#include <iostream>

#include "app/cli/ProgresoTerminal.h"
#include "app/cli/Resumen.h"
#include "db/DB_Dll.h"
#include "db/Traza.h"
#include "platform/Terminal.h"
#include "startup/IniciaSistema.h"

namespace orba::cli {

namespace {

using plataforma::EsTerminal;
using plataforma::Flujo;

}  // namespace

Corrida::Corrida(const OpcionesCorrida& opciones) : opciones_(opciones) {
  bool interactivo = EsTerminal(Flujo::Entrada);
  bool dibuja = !opciones.silencioso && EsTerminal(Flujo::Error);
  std::ostream& dialogo = opciones.silencioso && !interactivo ? nulo_ : std::cerr;
  operador_ = std::make_unique<OperadorTerminal>(opciones.Politica(), opciones.si, interactivo,
                                                 std::cout, dialogo);
  if (dibuja) {
    auto barra = std::make_unique<ProgresoTerminal>(std::cerr, plataforma::AnchoTerminal());
    operador_->AntesDeEscribir([p = barra.get()] { p->Limpia(); });
    progreso_ = std::move(barra);
  } else {
    progreso_ = std::make_unique<ProgresoNulo>();
  }
}

Corrida::~Corrida() {
  DB_Dll::Instancia().AsignaOperador(nullptr);
  DB_Dll::Instancia().AsignaTraza(nullptr);
}

void Corrida::AbreTraza() {
  if (opciones_.traza.empty()) return;
  std::string error;
  traza_ = Traza::Abre(opciones_.traza, error);
  if (!traza_) {
    std::cerr << "orbamig: aviso: " << error << "; la corrida sigue sin traza\n";
    return;
  }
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

bool Corrida::Conecta() {
  DB_Dll& db = DB_Dll::Instancia();
  db.AsignaOperador(operador_.get());
  AbreTraza();
  EntornoInicio entorno;
  entorno.lineaComando = opciones_.parametros;
  if (!opciones_.UsaServidor()) entorno.baseEmbebida = opciones_.BaseEmbebida();
  std::string conexion = opciones_.conexion;
  ResultadoInicio r = IniciaSistema(false, "", conexion, kCursorCliente, entorno);
  if (r == ResultadoInicio::SinConexion || !db.gOpenFlag) {
    std::cerr << "orbamig: no se pudo abrir la conexión con la base de datos";
    if (!db.Errores().empty()) std::cerr << ": " << db.Errores().front().descripcion;
    std::cerr << '\n';
    return false;
  }
  if (traza_) traza_->Conexion(db.gConnString);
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

bool Corrida::EscribeInforme(int estado) {
  if (opciones_.informe.empty()) return true;
  if (GuardaInforme(opciones_.informe, informe_, estado)) return true;
  std::cerr << "orbamig: no se pudo escribir el informe " << opciones_.informe << '\n';
  return false;
}

int Corrida::Termina() {
  progreso_->Termina();
  int estado = Estado();
  ImprimeAvisos(std::cerr, informe_);
  AvisaTraza();
  ImprimeResumen(std::cout, informe_);
  if (!opciones_.informe.empty()) std::cout << "Informe: " << opciones_.informe << '\n';
  // A report that could not be written is a failed run, whatever the conversion did.
  if (!EscribeInforme(estado)) estado = std::max(estado, 1);
  return estado;
}

int Corrida::TerminaSinConexion() {
  EscribeInforme(kSinConexion);
  return kSinConexion;
}

}  // namespace orba::cli
