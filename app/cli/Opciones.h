#pragma once
// The options every command shares: the target database and how the run behaves.
#include <stdexcept>
#include <string>
#include <vector>

namespace orba::cli {

// Exit statuses of the program.
enum Salida : int {
  kCompleto = 0,        // run completed, nothing rejected
  kConRechazos = 1,     // run completed with rejected records (or a missing source file)
  kUso = 2,             // usage error: unknown option, group or command, unreadable directory
  kSinConexion = 3,     // no connection could be opened, or the operator abandoned a converter
  kInterrumpido = 130,  // stopped with Ctrl-C (as a shell reports a program ended by it)
};

enum class AnteError { Preguntar, Ignorar, Abandonar };

struct OpcionesCorrida {
  std::string base;                // --base FILE
  std::string parametros;          // --parametros TEXT
  std::string conexion;            // --conexion TEXT
  std::string anteError;           // --ante-error as typed; empty: by whether stdin is a terminal
  bool si = false;                 // --si
  std::string informe;             // --informe FILE
  bool silencioso = false;         // --silencioso
  std::string traza;               // --traza FILE
  std::vector<std::string> linea;  // the program's arguments as typed

  static constexpr const char* kBasePorDefecto = "orbaplus.db";
  bool UsaServidor() const { return !parametros.empty() || !conexion.empty(); }
  std::string BaseEmbebida() const { return base.empty() ? kBasePorDefecto : base; }
  AnteError Politica() const;  // throws ErrorUso for an unknown answer
};

// A usage error: the message says what is wrong; the program ends with kUso.
class ErrorUso : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace orba::cli
