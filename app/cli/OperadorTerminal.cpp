#include "app/cli/OperadorTerminal.h"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>

#include "platform/Terminal.h"

namespace orba::cli {

namespace {

int Fija(AnteError a) { return a == AnteError::Ignorar ? kIgnorar : kAbortar; }

char Minuscula(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

AnteError OpcionesCorrida::Politica() const {
  if (anteError.empty()) {
    return plataforma::EsTerminal(plataforma::Flujo::Entrada) ? AnteError::Preguntar
                                                              : AnteError::Ignorar;
  }
  if (anteError == "preguntar") return AnteError::Preguntar;
  if (anteError == "ignorar") return AnteError::Ignorar;
  if (anteError == "abandonar") return AnteError::Abandonar;
  throw ErrorUso("--ante-error: valor desconocido '" + anteError +
                 "' (use preguntar, ignorar o abandonar)");
}

OperadorTerminal::OperadorTerminal(AnteError anteError, bool siATodo, bool interactivo,
                                   std::ostream& salida, std::ostream& dialogo)
    : anteError_(anteError),
      si_(siATodo),
      interactivo_(interactivo),
      salida_(salida),
      dialogo_(dialogo),
      fijo_(Fija(anteError), siATodo) {}

char OperadorTerminal::Elige(std::string_view pregunta, std::string_view opciones) {
  for (;;) {
    dialogo_ << pregunta << std::flush;
    std::string linea;
    if (!std::getline(std::cin, linea)) return 0;
    if (!linea.empty() && opciones.find(Minuscula(linea[0])) != std::string_view::npos) {
      return Minuscula(linea[0]);
    }
  }
}

std::string OperadorTerminal::Linea(std::string_view pregunta, const std::string& defecto) {
  dialogo_ << pregunta << (defecto.empty() ? "" : " [" + defecto + "]") << ": " << std::flush;
  std::string linea;
  if (!std::getline(std::cin, linea) || linea.empty()) return defecto;
  return linea;
}

int OperadorTerminal::MuestraError(const ErrorEjecucion& error, std::string_view rutina) {
  Limpia();
  dialogo_ << fmt::format("Error en {}: {} (número {})\n", rutina, error.descripcion, error.numero);
  int r = fijo_.MuestraError(error, rutina);
  if (anteError_ == AnteError::Preguntar && interactivo_) {
    char c = Elige("[R]eintentar, [I]gnorar o [A]bandonar: ", "ria");
    r = c == 'r' ? kReintentar : c == 'i' ? kIgnorar : kAbortar;
  }
  if (r != kReintentar && r != kIgnorar) abandono_ = true;
  return r;
}

// Questions about the data follow --si; without it they are asked at a terminal, else No.
// A failed connection is asked at a terminal only: unattended runs never retry it.
bool OperadorTerminal::Pregunta(std::string_view texto, std::string_view, TipoPregunta tipo) {
  bool datos = tipo == TipoPregunta::Datos;
  Limpia();
  if (datos && si_) {
    dialogo_ << texto << " Sí\n";
    return true;
  }
  if (!interactivo_) return false;
  // A message box breaks its lines with carriage returns; a terminal needs line feeds.
  std::string lineas(texto);
  std::replace(lineas.begin(), lineas.end(), '\r', '\n');
  return Elige(fmt::format("{} [s/n]: ", lineas), "sn") == 's';
}

void OperadorTerminal::Mensaje(std::string_view texto, std::string_view) {
  Limpia();
  salida_ << texto << '\n' << std::flush;
}

int OperadorTerminal::Botones(std::string_view texto, std::string_view titulo, int botones) {
  Limpia();
  if (!interactivo_ || (botones & 0xF) == 0) {
    int r = fijo_.Botones(texto, titulo, botones);
    if ((botones & 0xF) == 0) salida_ << texto << '\n' << std::flush;
    if (r == kAbortar) abandono_ = true;
    return r;
  }
  dialogo_ << texto << '\n';
  switch (botones & 0xF) {
    case 1:
      return Elige("[A]ceptar o [C]ancelar: ", "ac") == 'a' ? kAceptar : kCancelar;
    case 2: {
      char c = Elige("[R]eintentar, [I]gnorar o [A]bandonar: ", "ria");
      if (c != 'r' && c != 'i') abandono_ = true;
      return c == 'r' ? kReintentar : c == 'i' ? kIgnorar : kAbortar;
    }
    case 3:
    case 4:
      return Elige("[S]í o [N]o: ", "sn") == 's' ? kSi : kNo;
    default:
      return Elige("[R]eintentar o [C]ancelar: ", "rc") == 'r' ? kReintentar : kCancelar;
  }
}

bool OperadorTerminal::PideAcceso(DatosAcceso& datos) {
  Limpia();
  if (!interactivo_) return false;
  dialogo_ << "Control de Acceso\n";
  DatosAcceso d = datos;
  d.plataforma = Minuscula(Linea("Plataforma (S = SQL Server, O = ORACLE)", "S")[0]) == 'o';
  d.servidor = Linea("Servidor", datos.servidor);
  d.base = Linea("Base de Datos", datos.base);
  d.usuario = Linea("Usuario", datos.usuario);
  dialogo_ << "Contraseña: " << std::flush;
  std::optional<std::string> clave = plataforma::LeeLineaOculta();
  if (!clave) return false;
  d.password = *clave;
  datos = d;
  return true;
}

std::string OperadorTerminal::PideTexto(std::string_view texto, std::string_view) {
  Limpia();
  if (!interactivo_) return {};
  return Linea(texto, "");
}

}  // namespace orba::cli
