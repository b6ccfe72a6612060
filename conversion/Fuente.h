#pragma once
// What a converter reads and what surrounds its records: the source descriptor. The converter
// core (Convertidor.h) opens the source, empties the tables, walks the records, keeps the error
// file and the run report from it; the layout registries read it too, so a file's name and slot
// length are written once.
#include <cstdint>
#include <string>
#include <vector>

namespace orba::conversion {

// How the records of the source are framed.
enum class Lectura {
  Lineas,      // one record per line; the body is what follows the first comma
  Ranuras,     // fixed slots of `largo` bytes (0: the dump's own line length); body after the comma
  SinPrefijo,  // one record per line; the body is the line less its first `largo` characters
};

// What an ignored record leaves in the error file.
enum class LineaErrores {
  ClaveYTexto,  // the record's key text (RegistroEnCurso::Clave), the separator, the trimmed body
                // at positions 25 to 74
  Propia,       // only the items the converter gives (RegistroEnCurso::Rechaza with items)
  Ninguna,      // nothing: the error file keeps only its header line
};

struct Fuente {
  std::string rutina;   // the routine, as the error dialog names it: "ImportaLegajos"
  std::string informe;  // the converter's name in the run report; empty: the routine's
  std::string archivo;  // file name in the data directory (letter case ignored): "SUEALEG.SEC"
  Lectura lectura = Lectura::Lineas;
  uint64_t largo = 0;            // slot length (Ranuras) or characters dropped (SinPrefijo)
  std::string archivoErrores;    // error file name; empty: `archivo` + ".ERR"
  std::string separador = "\t";  // between the items of an error-file line
  LineaErrores lineaErrores = LineaErrores::ClaveYTexto;
  bool puedeFaltar = false;       // a missing file is a notice of the report, not an error
  bool conArchivoErrores = true;  // false: the converter keeps no error file (the price list)
  // Statements emptying the target tables. They run only once the source is open and readable,
  // inside the converter's unit: the tables keep their old rows unless the new ones are stored.
  std::vector<std::string> vaciar;
  std::string tabla;  // the main target table (layout registries, messages)

  const std::string& NombreInforme() const { return informe.empty() ? rutina : informe; }
  std::string NombreErrores() const {
    return archivoErrores.empty() ? archivo + ".ERR" : archivoErrores;
  }
};

// A source read in fixed slots, one read line by line, and one whose lines drop `caracteres`.
Fuente EnRanuras(std::string rutina, std::string archivo, uint64_t ranura,
                 std::vector<std::string> vaciar = {});
Fuente EnLineas(std::string rutina, std::string archivo, std::vector<std::string> vaciar = {});
Fuente SinPrefijo(std::string rutina, std::string archivo, uint64_t caracteres);

}  // namespace orba::conversion
