#pragma once
// The operator: every message box and dialog of the system goes through this one interface.
// Front ends implement it (terminal, Qt); OperadorFijo answers unattended runs and
// OperadorGuion answers from a script in tests.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orba {

// Answers, with the values of the platform's message boxes.
enum Eleccion : int {
  kAceptar = 1,
  kCancelar = 2,
  kAbortar = 3,
  kReintentar = 4,
  kIgnorar = 5,
  kSi = 6,
  kNo = 7,
};

// Message-box styles the system passes to Botones: an OK box with the critical icon, and Abort,
// Retry, Ignore with the critical icon.
inline constexpr int kEstiloCritico = 16;
inline constexpr int kEstiloAbortarReintentarIgnorar = 18;
// The platform's error number for a file that does not exist.
inline constexpr long kErrArchivoInexistente = 53;
// The connection's cursor location the windows open it with (client-side cursors).
inline constexpr int kCursorCliente = 3;

// The source record an error belongs to, as the error dialog names it: its file, its 1-based
// number in the file, its key fields and name as the converter describes them, the record's text
// and, when a field's conversion failed, that field's 1-based position and length (for a caret
// under it; 0 when no field is to blame).
struct RegistroSenalado {
  std::string archivo;
  uint64_t numero = 0;
  std::string clave;
  std::string nombre;
  std::string texto;
  int campoPosicion = 0;
  int campoLargo = 0;
};

// A trapped runtime or database error, as the error dialog shows it.
struct ErrorEjecucion {
  long numero = 0;          // platform error number (e.g. 0x80040E2F for a constraint violation)
  std::string descripcion;  // text shown to the operator
  long nativo = 0;          // native error of the engine or driver
  std::string estadoSql;    // SQL state
  std::string origen;       // source of the error
  // The record being converted when the error happened; null when it is not a record's error.
  std::shared_ptr<const RegistroSenalado> registro = nullptr;
};

// The access dialog's fields.
struct DatosAcceso {
  std::string servidor;
  std::string base;
  std::string usuario;
  std::string password;
  int plataforma = 0;  // 0 "SQL Server", 1 "ORACLE"
};

// What a Yes/No question is about: unattended runs answer questions on the data from the
// run's settings, but never loop on a failed connection.
enum class TipoPregunta { Datos, Conexion };

class Operador {
 public:
  virtual ~Operador() = default;

  // The error dialog: 4 retry, 5 ignore and go on, anything else leaves the routine.
  virtual int MuestraError(const ErrorEjecucion& error, std::string_view rutina) = 0;
  // A Yes/No question; true for Yes.
  virtual bool Pregunta(std::string_view texto, std::string_view titulo,
                        TipoPregunta tipo = TipoPregunta::Datos) = 0;
  // A message box with only an OK button ("FINALIZADO", "Caja cancelado", ...).
  virtual void Mensaje(std::string_view texto, std::string_view titulo = {}) = 0;
  // A message box with the platform's button set (e.g. 18 = Abort, Retry, Ignore + critical
  // icon); returns the Eleccion pressed.
  virtual int Botones(std::string_view texto, std::string_view titulo, int botones) = 0;
  // The access dialog, filled with `datos`; true for "Aceptar" (datos then holds the answer).
  virtual bool PideAcceso(DatosAcceso& datos) = 0;
  // An input box; the text typed, or empty when cancelled.
  virtual std::string PideTexto(std::string_view texto, std::string_view titulo) = 0;
};

// Notices from below the run that need no answer (the embedded database waiting on a lock
// held by another program). The front end says where they go (standard error on the command
// line); nowhere until it does.
void AsignaAvisos(std::function<void(std::string_view)> salida);
void Avisa(std::string_view texto);

// Unattended policy: a fixed answer to the error dialog, a fixed answer to questions on the
// data, No to connection retries, access dialog cancelled. Messages are collected.
class OperadorFijo : public Operador {
 public:
  OperadorFijo(int anteError, bool siATodo) : anteError_(anteError), si_(siATodo) {}
  int MuestraError(const ErrorEjecucion& error, std::string_view rutina) override;
  bool Pregunta(std::string_view texto, std::string_view titulo, TipoPregunta tipo) override;
  void Mensaje(std::string_view texto, std::string_view titulo) override;
  int Botones(std::string_view texto, std::string_view titulo, int botones) override;
  bool PideAcceso(DatosAcceso& datos) override;
  std::string PideTexto(std::string_view texto, std::string_view titulo) override;

  const std::vector<std::string>& Mensajes() const { return mensajes_; }
  const std::vector<ErrorEjecucion>& Errores() const { return errores_; }

 private:
  int anteError_;
  bool si_;
  std::vector<std::string> mensajes_;
  std::vector<ErrorEjecucion> errores_;
};

// Scripted answers for tests: each call takes the next answer of its queue (or the default
// when the queue is empty) and records what was asked.
class OperadorGuion : public Operador {
 public:
  std::deque<int> respuestasError;      // default kIgnorar
  std::deque<bool> respuestasPregunta;  // default false
  std::deque<int> respuestasBotones;    // default kIgnorar
  std::deque<DatosAcceso> accesos;      // empty: cancelled
  std::deque<std::string> textos;       // default ""

  struct Llamada {
    std::string tipo;  // "error", "pregunta", "mensaje", "botones", "acceso", "texto"
    std::string texto;
    std::string titulo;
  };
  std::vector<Llamada> llamadas;
  std::vector<DatosAcceso> mostrados;         // the access dialog as filled, each time it showed
  std::vector<std::string> Mensajes() const;  // texts of the "mensaje" calls, in order

  int MuestraError(const ErrorEjecucion& error, std::string_view rutina) override;
  bool Pregunta(std::string_view texto, std::string_view titulo, TipoPregunta tipo) override;
  void Mensaje(std::string_view texto, std::string_view titulo) override;
  int Botones(std::string_view texto, std::string_view titulo, int botones) override;
  bool PideAcceso(DatosAcceso& datos) override;
  std::string PideTexto(std::string_view texto, std::string_view titulo) override;
};

}  // namespace orba
