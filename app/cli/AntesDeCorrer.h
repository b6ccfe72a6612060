#pragma once
// What a wizard's run checks before it connects and converts: that it converts something (else
// it says why not), that the data directory holds some of the files it asks for (else it stops
// and says where they probably are), and that its outputs can be written.
#include <string>
#include <vector>

#include "app/cli/Volcado.h"

namespace orba::cli {

// A wizard's request, as typed: its directories and boxes (in box order).
struct Pedido {
  Asistente asistente;
  std::string sistema;   // --dir
  std::string subdatos;  // --datos
  std::string dirDatos;  // the run's data directory
  std::vector<bool> marcados;
  bool secuencializar = false;
};

// Notices for the boxes that convert nothing in this system (purchases, cheques) and for a
// request with no box at all; empty when every ticked box converts something.
std::vector<std::string> AvisosSinConversion(const Pedido& pedido);

// Throws ErrorUso when the data directory does not exist, or holds none of the source files of
// the ticked boxes, naming the directory searched and, when it can tell, where the files are (the
// other wizard's directory, a doubled data sub-directory, a directory below).
void ExigeOrigenes(const Pedido& pedido);

// Throws ErrorUso, with the system's reason, when the report cannot be written at `informe`
// (empty: none asked).
void ExigeInformeEscribible(const std::string& informe);
// Throws ErrorUso, with the system's reason, when no file can be created in the data directory
// (error files, NEWCOD.TXT).
void ExigeDatosEscribibles(const std::string& dirDatos);

}  // namespace orba::cli
