#pragma once
// The tool's own interpreter of the dump batch, for systems without the DOS command interpreter.
// It understands exactly the lines the batch is made of: a drive line, "CD dir", "Pause", the
// engine load "BTRIEVE ...", "BUTIL -SAVE a b", "BUTIL -STOP" and "EXIT", each optionally
// after "Forcedos"; an empty line does nothing.
#include <string>
#include <string_view>
#include <vector>

namespace orba::legacy {

struct OrdenLote {
  enum Tipo { Nada, Unidad, Directorio, Pausa, Motor, Volcado, Detener, Salir, Desconocida };
  Tipo tipo = Nada;
  std::string a;  // Directorio: the directory; Volcado: the Btrieve file; Desconocida: the line
  std::string b;  // Volcado: the sequential file
  int linea = 0;  // 1-based line number in the batch
};

// The batch text (CR LF or LF lines) as orders, in order; nothing after "EXIT".
std::vector<OrdenLote> AnalizaLote(std::string_view texto);

}  // namespace orba::legacy
