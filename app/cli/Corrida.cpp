#include "app/cli/Corrida.h"

#include <fmt/format.h>

#include <cctype>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/ProgresoTerminal.h"
#include "app/cli/Resumen.h"
#include "db/Conexion.h"
#include "db/DB_Dll.h"
#include "platform/Terminal.h"
#include "startup/IniciaSistema.h"

namespace orba::cli {

namespace {

using plataforma::EsTerminal;
using plataforma::Flujo;

// The passwords a failed open may have been given, never to be shown.
std::vector<std::string> Claves(const DB_Dll& db) {
  std::vector<std::string> claves{db.gUserPassWord};
  for (const char* item : {"PWD", "Password"}) claves.push_back(ItemCadena(db.gConnString, item));
  return claves;
}

bool Alfanumerico(const std::string& t, size_t i) {
  return i < t.size() && std::isalnum(static_cast<unsigned char>(t[i]));
}

// `texto` with each standing occurrence of `clave` (not inside a longer word) hidden.
void Oculta(std::string& texto, const std::string& clave) {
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

}  // namespace

Corrida::Corrida(const OpcionesCorrida& opciones) : opciones_(opciones) {
  bool interactivo = EsTerminal(Flujo::Entrada);
  bool dibuja = !opciones.silencioso && EsTerminal(Flujo::Error);
  std::ostream& dialogo = opciones.silencioso && !interactivo ? nulo_ : std::cerr;
  operador_ = std::make_unique<OperadorTerminal>(opciones.Politica(), opciones.si, interactivo,
                                                 std::cout, dialogo);
  ProgresoTerminal* linea = nullptr;
  if (dibuja) {
    auto barra = std::make_unique<ProgresoTerminal>(std::cerr, plataforma::AnchoTerminal());
    linea = barra.get();
    operador_->AntesDeEscribir([linea] { linea->Limpia(); });
    progreso_ = std::move(barra);
  } else {
    progreso_ = std::make_unique<ProgresoNulo>();
  }
  AsignaAvisos([linea](std::string_view texto) {
    if (linea) linea->Limpia();
    std::cerr << "orbamig: " << texto << std::endl;
  });
}

Corrida::~Corrida() {
  AsignaAvisos(nullptr);
  DB_Dll::Instancia().AsignaOperador(nullptr);
}

bool Corrida::Conecta() {
  DB_Dll& db = DB_Dll::Instancia();
  db.AsignaOperador(operador_.get());
  EntornoInicio entorno;
  entorno.lineaComando = opciones_.parametros;
  if (!opciones_.UsaServidor()) entorno.baseEmbebida = opciones_.BaseEmbebida();
  entorno.interactivo = EsTerminal(Flujo::Entrada);
  std::string conexion = opciones_.conexion;
  ResultadoInicio r = IniciaSistema(false, "", conexion, kCursorCliente, entorno);
  if (r == ResultadoInicio::SinConexion || !db.gOpenFlag) {
    std::cerr << "orbamig: no se pudo abrir la conexión con la base de datos";
    for (const ErrorDB& e : db.Errores())
      std::cerr << (&e == &db.Errores().front() ? ": " : "\n  ") << Diagnostico(e, Claves(db));
    // Nothing was tried: the access dialog was cancelled, or could not be shown.
    if (db.Errores().empty())
      std::cerr << (entorno.interactivo ? ": se canceló el diálogo de acceso"
                                        : ": falta el servidor (@Server en --parametros, o "
                                          "--conexion) y sin una terminal no se puede pedir");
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
