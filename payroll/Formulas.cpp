/*
 * Rebuilds formula text from the formula file, which is read whole and cut into 55-byte records.
 * The constructor indexes each upper-cased code to the lowest record that carries it.
 * BuscaFormulaRandom starts at that record and follows each record's next-record number, decoding
 * the 34-byte element at offset 15 of each record. ArmaFormula then joins the elements into one
 * string, formatting each one with or without arguments.
 */
#include "payroll/Formulas.h"

#include <fstream>
#include <iterator>

#include "legacy/Campos.h"
#include "platform/PaginaCodigos.h"
#include "util/Utilidades.h"

namespace orba::sueldos {

namespace {

// The position is 1-based; the bytes are decoded from the legacy code page and then trimmed.
std::string Texto(std::string_view bytes, int pos, int largo) {
  return Utilidades::Trim(plataforma::DesdeLegado(legacy::Corta(bytes, pos, largo)));
}

bool EsOperador(const std::string& t) { return t == "-" || t == "+" || t == "/" || t == "*"; }

// An element with arguments: "tok[a1,a2]" (an empty argument becomes a blank); nothing for
// type 0.
std::string ConArgumentos(const ElementoFormula& e) {
  // A type 0 element that has arguments adds nothing to the formula.
  if (e.tipo == 0) return "";
  std::string a1 = e.argumento1.empty() ? " " : e.argumento1;
  std::string a2 = e.argumento2.empty() ? " " : e.argumento2;
  std::string tok = e.token;
  // Example: type 2, token "SUELDO", arguments "A" and "" gives "SUELDOI[A, ]".
  if (e.tipo == 2) tok += "I";
  if (e.tipo == 3) tok = "<" + tok + ">";
  if (e.tipo == 5) tok += "C";
  return tok + "[" + a1 + "," + a2 + "]";
}

std::string SinArgumentos(const ElementoFormula& e) {
  // Operators are padded with spaces, so "+" becomes " + ". Types 4 and 6 get their suffix only
  // when the element has no arguments.
  std::string tok = EsOperador(e.token) ? " " + e.token + " " : e.token;
  if (e.tipo == 2 || e.tipo == 4) tok += "I";
  if (e.tipo == 3) tok = "<" + tok + ">";
  if (e.tipo == 5 || e.tipo == 6) tok += "C";
  return tok;
}

size_t Siguiente(std::string_view registro) {
  // The next-record number sits at (50, 6). A fraction is truncated, so 3.7 gives 3, and any value
  // below 1 gives 0, which ends the chain.
  double n = Utilidades::ValorInicial(Texto(registro, 50, 6));
  return n >= 1 ? static_cast<size_t>(n) : 0;
}

}  // namespace

ElementoFormula ElementoDesde(std::string_view elemento) {
  ElementoFormula e;
  // The type comes from bytes 4 and 5 of the element, the token from the 15 bytes after them.
  e.tipo = static_cast<int>(Utilidades::ValorInicial(Texto(elemento, 4, 2)));
  e.token = Texto(elemento, 6, 15);
  e.argumento1 = Texto(elemento, 21, 10);
  e.argumento2 = Texto(elemento, 31, 4);
  return e;
}

std::string ArmaFormula(const std::vector<ElementoFormula>& elementos) {
  std::string formula;
  for (const auto& e : elementos) {
    bool conArgumentos = !e.argumento1.empty() || !e.argumento2.empty();
    formula += conArgumentos ? ConArgumentos(e) : SinArgumentos(e);
  }
  return formula;
}

std::optional<ArchivoFormulas> ArchivoFormulas::Abre(const std::filesystem::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) return std::nullopt;
  // The file is read in binary mode. A trailing partial record is ignored, because Cantidad
  // divides the size down.
  return ArchivoFormulas(std::string(std::istreambuf_iterator<char>(f), {}));
}

ArchivoFormulas::ArchivoFormulas(std::string contenido) : contenido_(std::move(contenido)) {
  // Walking from the last record to the first lets lower numbers overwrite higher ones. For
  // example, a code in records 9 and 3 ends up mapped to 3.
  for (size_t n = Cantidad(); n >= 1; --n) {
    primeros_[Utilidades::Mayusculas(Codigo(n))] = n;  // the lowest record number stays
  }
}

std::string_view ArchivoFormulas::Registro(size_t n) const {
  // n must lie in 1..Cantidad; the callers check this bound before calling.
  return std::string_view(contenido_)
      .substr((n - 1) * kLargoRegistroFormula, kLargoRegistroFormula);
}

std::string ArchivoFormulas::Codigo(size_t n) const { return Texto(Registro(n), 1, 15); }

size_t ArchivoFormulas::Primero(std::string_view codigo) const {
  // The code is trimmed and upper-cased here so that it matches the keys the constructor stored.
  auto it = primeros_.find(Utilidades::Mayusculas(Utilidades::Trim(codigo)));
  return it == primeros_.end() ? 0 : it->second;
}

std::optional<ErrorEjecucion> BuscaFormulaRandom(const ArchivoFormulas& archivo,
                                                 std::string_view codBuscado,
                                                 std::string& TokenDevuelto) {
  TokenDevuelto.clear();
  std::vector<ElementoFormula> elementos;
  // A next-record number past the end of the file ends the chain.
  for (size_t n = archivo.Primero(codBuscado); n >= 1 && n <= archivo.Cantidad();) {
    // The cap also stops a chain that points back to an earlier record: it reaches 200 elements
    // and returns error 9 instead of looping.
    if (elementos.size() == kMaximoElementos) {
      ErrorEjecucion e;
      e.numero = 9;  // subscript out of range
      e.descripcion = "cadena de fórmula mayor que 200 elementos: " + std::string(codBuscado);
      return e;
    }
    std::string_view registro = archivo.Registro(n);
    elementos.push_back(ElementoDesde(registro.substr(15, 34)));
    n = Siguiente(registro);
  }
  TokenDevuelto = ArmaFormula(elementos);
  return std::nullopt;
}

}  // namespace orba::sueldos
