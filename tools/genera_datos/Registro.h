#pragma once
// Record bodies built from layout tables, and the writers of the legacy files.
//
// A layout is a table of {position, length, field, value} rows that reads like the record
// layout of the file: 1-based position within the record body, length in bytes, the name of
// the field, the function that gives the field's text (UTF-8) for one record and how the text
// is placed in its slot. Text is written in the legacy code page (CP850), one byte per
// character, so field positions are byte positions.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orba::genera {

enum class Alinea {
  Izquierda,  // left-aligned, filled with blanks
  Derecha,    // right-aligned, filled with blanks
  Ceros,      // right-aligned, filled with zeros
};

template <class T>
struct Campo {
  int posicion;  // 1-based within the body
  int largo;
  const char* campo;
  std::string (*valor)(const T&);
  Alinea alinea = Alinea::Izquierda;
};

// UTF-8 text to CP850 bytes (iconv); characters CP850 lacks become '?'.
std::string HaciaCp850(std::string_view utf8);

// A record body of fixed length, filled with blanks.
class Cuerpo {
 public:
  explicit Cuerpo(int largo) : bytes_(static_cast<size_t>(largo), ' ') {}
  // Places the text at (posicion, largo): converted to CP850, filled as `alinea` says when
  // shorter; left-aligned text is cut to the length when longer, while a longer right-aligned
  // value (a number) is a programming error and throws.
  void Pon(int posicion, int largo, std::string_view utf8, Alinea alinea = Alinea::Izquierda);
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

template <class T>
std::string Arma(std::span<const Campo<T>> tabla, const T& dato, int largo) {
  Cuerpo cuerpo(largo);
  for (const auto& c : tabla) {
    cuerpo.Pon(c.posicion, c.largo, c.valor(dato), c.alinea);
  }
  return cuerpo.Bytes();
}

// One line of the summary: file (relative to the output directory) and records written.
struct Escrito {
  std::string archivo;
  uint64_t registros = 0;
  uint64_t bytes = 0;
};

// A sequential record file: one line per record, the body length in decimal, a comma, the
// body and CR LF. When `largoRanura` is not 0 every line must be exactly that long, line end
// included (files read by slot); a body of another length is a programming error and throws.
class ArchivoSec {
 public:
  ArchivoSec(const std::filesystem::path& ruta, std::string nombre, int largoRanura = 0);
  ~ArchivoSec();
  ArchivoSec(const ArchivoSec&) = delete;
  ArchivoSec& operator=(const ArchivoSec&) = delete;

  void Escribe(std::string_view cuerpo);
  Escrito Cierra();

 private:
  std::ofstream salida_;
  Escrito escrito_;
  int largoRanura_;
};

// The body length that makes a line of `largoRanura` bytes: prefix digits + comma + body + CR LF.
int LargoCuerpo(int largoRanura);

}  // namespace orba::genera
