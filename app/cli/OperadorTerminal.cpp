/*
 * Answers the run's operator requests (errors, questions, messages, button boxes, the access
 * dialog and free text) at the command line. Each public method first calls Limpia so the progress
 * line is cleared. It then reads an answer from entrada_ through Elige or Linea when interactivo_
 * is set, or else falls back to fijo_, an OperadorFijo built from the policy and --si. End of
 * input while waiting goes through AtiendeInterrupcion, so a noted Ctrl-C unwinds as
 * CorridaInterrumpida and any other end of input counts as no answer. abandono_ remembers any
 * abort answer, and ignoraTodos_ names the routine whose later errors pass without asking.
 */
#include "app/cli/OperadorTerminal.h"

#include <fmt/format.h>

#include <algorithm>
#include <istream>
#include <ostream>

#include "app/cli/Interrupcion.h"
#include "app/cli/Pantalla.h"
#include "legacy/Campos.h"
#include "platform/Terminal.h"
#include "util/Utf8.h"
#include "util/Utilidades.h"

namespace orba::cli {

namespace {

// Preguntar and Abandonar both map to kAbortar and only Ignorar gives kIgnorar; this is what fijo_
// answers when nobody is asked.
int Fija(AnteError a) { return a == AnteError::Ignorar ? kIgnorar : kAbortar; }

// Lower-cases ASCII only, whatever the locale; other bytes pass unchanged, so the first byte of a
// multibyte answer never matches an option letter.
char Minuscula(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Characters of the record shown around a failing field.
constexpr size_t kVentanaRegistro = 72;

// Elige prints this whole text again, explanations included, each time an answer is not
// recognised.
constexpr const char* kPreguntaError =
    "  Ignorar [T]odos: también los errores siguientes de este convertidor.\n"
    "  [A]bandonar: deja este convertidor; la corrida sigue con el próximo grupo.\n"
    "[R]eintentar, [I]gnorar, ignorar [T]odos o [A]bandonar: ";

// The record's text is decoded already: one character per legacy byte.
std::string Registro(const RegistroSenalado& r) {
  std::string l = fmt::format("  Archivo {}, registro {}", r.archivo, r.numero);
  if (!r.clave.empty()) l += ": " + r.clave;
  if (!r.nombre.empty()) l += (r.clave.empty() ? ": " : ", ") + r.nombre;
  l += '\n';
  // Field positions count characters from 1, and utf8::BytesDe turns a character count into a byte
  // offset. Example: position 5, length 3 takes characters 4 to 6 counted from 0, so desde is the
  // byte size of the first 4 characters and hasta that of the first 7. std::max turns position 0
  // into 0 characters.
  if (r.campoLargo > 0) {
    size_t desde = utf8::BytesDe(r.texto, static_cast<size_t>(std::max(r.campoPosicion - 1, 0)));
    size_t hasta = utf8::BytesDe(r.texto, static_cast<size_t>(r.campoPosicion - 1 + r.campoLargo));
    // The two std::min calls keep substr in range: the start never passes the end of the text, and
    // the length never underflows when hasta is below desde.
    std::string valor =
        r.texto.substr(std::min(desde, r.texto.size()), hasta - std::min(desde, hasta));
    l += fmt::format("  Campo en la posición {}, largo {}: \"{}\"\n", r.campoPosicion, r.campoLargo,
                     Utilidades::ConvierteTextoDOS(valor));
    std::string marca =
        legacy::MarcaCampo(r.texto, r.campoPosicion, r.campoLargo, kVentanaRegistro);
    // Each line of the marked record is indented two spaces by following every line feed with
    // them.
    return l + "  " + Utilidades::Reemplaza(marca, "\n", "\n  ") + '\n';
  }
  // Without a failing field the whole record is shown, trimmed and cut to kVentanaRegistro
  // characters; a blank record adds no line.
  std::string texto = Utilidades::Trim(Utilidades::ConvierteTextoDOS(r.texto));
  if (!texto.empty()) {
    l += "  Registro: " + Utilidades::Trim(Utilidades::AnchoTexto(texto, kVentanaRegistro)) + '\n';
  }
  return l;
}

}  // namespace

std::string TextoDialogoError(const ErrorEjecucion& error, std::string_view rutina) {
  std::string pantalla = NombreEnPantalla(rutina);
  // The screen name alone when it equals the routine's name, else "screen (routine)".
  std::string quien = pantalla == rutina ? pantalla : fmt::format("{} ({})", pantalla, rutina);
  std::string t = fmt::format("Error en {}: {} (número {})\n", quien,
                              MotivoEnPantalla(error.descripcion), error.numero);
  // The record block appears only when the error carries a record.
  if (error.registro) t += Registro(*error.registro);
  return t;
}

AnteError OpcionesCorrida::Politica() const {
  // With no --ante-error, a terminal on standard input means asking and anything else means
  // ignoring; a typed value must match in lower case exactly.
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
                                   std::istream& entrada, std::ostream& salida,
                                   std::ostream& dialogo)
    : anteError_(anteError),
      si_(siATodo),
      interactivo_(interactivo),
      entrada_(entrada),
      salida_(salida),
      dialogo_(dialogo),
      fijo_(Fija(anteError), siATodo) {}

// Hands the seconds spent waiting to the AlEsperar callback, when one is set.
void OperadorTerminal::Espero(std::chrono::steady_clock::time_point desde) const {
  std::chrono::duration<double> d = std::chrono::steady_clock::now() - desde;
  if (espera_) espera_(d.count());
}

// Repeats the prompt until the first character, lower-cased, is one of opciones; empty lines and
// other letters ask again. At end of input it returns 0, which every caller treats as no choice:
// Abandonar, No or Cancelar.
char OperadorTerminal::Elige(std::string_view pregunta, std::string_view opciones) {
  auto desde = std::chrono::steady_clock::now();
  for (;;) {
    dialogo_ << pregunta << std::flush;
    std::string linea;
    if (!std::getline(entrada_, linea)) {
      Espero(desde);
      AtiendeInterrupcion();  // Ctrl-C while waiting for the answer
      return 0;
    }
    if (!linea.empty() && opciones.find(Minuscula(linea[0])) != std::string_view::npos) {
      Espero(desde);
      return Minuscula(linea[0]);
    }
  }
}

std::string OperadorTerminal::Linea(std::string_view pregunta, const std::string& defecto) {
  auto desde = std::chrono::steady_clock::now();
  dialogo_ << pregunta << (defecto.empty() ? "" : " [" + defecto + "]") << ": " << std::flush;
  std::string linea;
  bool leida = static_cast<bool>(std::getline(entrada_, linea));
  Espero(desde);
  if (!leida) AtiendeInterrupcion();
  // An empty line or end of input gives defecto. Example: "Servidor [srv]: " answered with Enter
  // returns "srv".
  return !leida || linea.empty() ? defecto : linea;
}

int OperadorTerminal::Respuesta(std::string_view rutina) {
  // fijo_ answers from the policy with an empty error; a Preguntar policy without a terminal has
  // become kAbortar, hence the note.
  int r = fijo_.MuestraError({}, rutina);
  if (anteError_ == AnteError::Preguntar && !interactivo_) {
    dialogo_ << "Sin terminal para responder: se toma Abandonar (use --ante-error ignorar para "
                "seguir con el próximo registro)\n";
  }
  return r;
}

int OperadorTerminal::PreguntaError(std::string_view rutina) {
  // 'r' gives kReintentar, 'i' or 't' kIgnorar, and 'a' or end of input kAbortar; 't' also
  // remembers the routine.
  char c = Elige(kPreguntaError, "rita");
  if (c == 0) dialogo_ << "\nFin de la entrada: se toma Abandonar\n";
  if (c == 't') ignoraTodos_ = rutina;
  return c == 'r' ? kReintentar : c == 'i' || c == 't' ? kIgnorar : kAbortar;
}

int OperadorTerminal::MuestraError(const ErrorEjecucion& error, std::string_view rutina) {
  Limpia();
  if (!ignoraTodos_.empty() && ignoraTodos_ == rutina) return kIgnorar;
  ignoraTodos_.clear();
  dialogo_ << TextoDialogoError(error, rutina);
  bool pregunta = anteError_ == AnteError::Preguntar && interactivo_;
  int r = pregunta ? PreguntaError(rutina) : Respuesta(rutina);
  // Any answer other than retry or ignore counts as abandoning.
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
  if (!interactivo_) {
    if (datos) dialogo_ << texto << " No (sin terminal; agregue --si para responder Sí)\n";
    return false;
  }
  // A message box breaks its lines with carriage returns; a terminal needs line feeds.
  std::string lineas(texto);
  // Turns every carriage return into a line feed, so the question prints as separate lines.
  std::replace(lineas.begin(), lineas.end(), '\r', '\n');
  return Elige(fmt::format("{} [s/n]: ", lineas), "sn") == 's';
}

void OperadorTerminal::Mensaje(std::string_view texto, std::string_view) {
  Limpia();
  // Messages go to salida_, not to dialogo_ where questions are asked.
  salida_ << texto << '\n' << std::flush;
}

int OperadorTerminal::Botones(std::string_view texto, std::string_view titulo, int botones) {
  Limpia();
  // The low four bits pick the button set; 0 (a plain message) or no terminal is answered by
  // fijo_, and a plain message is also printed on salida_.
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
      int r = PreguntaError(titulo);
      if (r == kAbortar) abandono_ = true;
      return r;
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
  // Works on a copy, so datos changes only when the whole dialog ends with a password.
  DatosAcceso d = datos;
  // Linea gives "S" for an empty answer, so [0] always has a character; only 'o' or 'O' selects
  // the second platform.
  d.plataforma = Minuscula(Linea("Plataforma (S = SQL Server, O = ORACLE)", "S")[0]) == 'o';
  d.servidor = Linea("Servidor", datos.servidor);
  d.base = Linea("Base de Datos", datos.base);
  d.usuario = Linea("Usuario", datos.usuario);
  dialogo_ << "Contraseña: " << std::flush;
  auto desde = std::chrono::steady_clock::now();
  std::optional<std::string> clave = plataforma::LeeLineaOculta();
  Espero(desde);
  if (!clave) AtiendeInterrupcion();
  // A hidden read that returns nothing leaves datos untouched and reports no access.
  if (!clave) return false;
  d.password = *clave;
  datos = d;
  return true;
}

std::string OperadorTerminal::PideTexto(std::string_view texto, std::string_view) {
  Limpia();
  // Without a terminal the answer is an empty text.
  if (!interactivo_) return {};
  return Linea(texto, "");
}

}  // namespace orba::cli
