#pragma once
// The shared utility library: paths, texts, numbers, codes, dates and the INI cipher.
#include <optional>
#include <string>
#include <string_view>

#include "startup/utilidades/Fecha.h"
#include "startup/utilidades/Moneda.h"

namespace orba::Utilidades {

// Directory ending with the native separator; "\" and "/" are both accepted as separators.
std::string NormalizaPath(std::string_view directorio);

struct PartesPath {
  std::string directorio;  // with its closing separator
  std::string nombre;      // without extension
  std::string extension;   // without the dot
  std::string unidad;      // "C:" or empty
};
PartesPath SeparaPath(std::string_view ruta);

std::string QuitaCaracter(std::string_view texto, char c);
std::string Reemplaza(std::string_view texto, std::string_view busca, std::string_view pone);
// Whole words only.
std::string ReemplazaPalabra(std::string_view texto, std::string_view busca, std::string_view pone);

// Number text to an exact currency value: blanks ignored, optional sign (leading, or a
// trailing "-"), "." as decimal point ("," when there is no "."); anything else gives 0.
Moneda ValorNumerico(std::string_view texto);
// The same reading, saying how the text read: a value, a blank text (0), not a number, or a
// number past the currency range (both 0 for ValorNumerico).
enum class LecturaNumero { Leido, Blanco, NoNumerico, FueraDeRango };
struct NumeroLeido {
  Moneda valor;  // 0 unless Leido
  LecturaNumero lectura;
};
NumeroLeido LeeValorNumerico(std::string_view texto);
Moneda ValorImporte(std::string_view texto);
// The leading number of a text (the "number" conversion of record fields): leading blanks
// skipped, stops at the first character that is not part of a number; 0 when there is none.
double ValorInicial(std::string_view texto);

// Trims the code, then right-aligns it in blanks to the width; a longer code is returned whole.
std::string FormatoCodigo(std::string_view codigo, int ancho = 4);
// Pads with blanks to the width, every character kept in place (never cuts).
std::string AjustaTexto(std::string_view texto, int ancho);
// Cuts or fills with blanks to exactly the width (width in characters of UTF-8 text).
std::string AnchoTexto(std::string_view texto, int ancho);
// Cleans decoded legacy text: control characters, NUL, box-drawing and filler characters become
// blanks, one character out per character in.
std::string ConvierteTextoDOS(std::string_view texto);

enum class Motor { SqlServer, SQLite, Oracle };
// Date literal no server setting can misread: 'YYYYMMDD' on SQL Server, 'YYYY-MM-DD' embedded.
std::string FechaSQL(const Fecha& fecha, Motor motor);

// Reversible INI-safe cipher; the key is a setting, never a constant of the code.
std::string Encripta(std::string_view texto);
std::string Desencripta(std::string_view guardado);

int CuentaPalabras(std::string_view sentencia);

std::string Trim(std::string_view texto);
// The same, as a view into `texto`.
std::string_view Recortada(std::string_view texto);
std::string Mayusculas(std::string_view texto);

}  // namespace orba::Utilidades
