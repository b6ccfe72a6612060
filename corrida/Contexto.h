#pragma once
// What a run hands to the routines it calls: the database, the operator, progress and report.
#include "corrida/Informe.h"
#include "corrida/Operador.h"
#include "corrida/Progreso.h"

namespace orba {

class DB_Dll;

struct Contexto {
  DB_Dll& db;
  Operador& operador;
  Progreso& progreso;
  Informe& informe;
};

}  // namespace orba
