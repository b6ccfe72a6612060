// Text operations of the utility library. Widths count characters of UTF-8 text; a byte that is
// not valid UTF-8 counts as one character, so raw legacy bytes keep their positions too.
#include "util/Utf8.h"
#include "util/Utilidades.h"

namespace orba::Utilidades {

namespace {

bool EsBlanco(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\0';
}

bool EsLetraDePalabra(char c) {
  auto u = static_cast<unsigned char>(c);
  return u >= 0x80 || u == '_' || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') ||
         (u >= 'a' && u <= 'z');
}

// Control characters (C0, DEL, C1), the no-break blank that fills DOS fields, box drawing,
// block elements and the black square of the DOS screens.
bool EsRellenoDOS(uint32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0xA0) || (cp >= 0x2500 && cp <= 0x25A0) ||
         cp == 0xFFFFFFFF;
}

std::string Blancos(size_t n) { return std::string(n, ' '); }

}  // namespace

// Removes leading and trailing blanks (spaces, tabs, line ends and NUL).
std::string Trim(std::string_view texto) { return std::string(Recortada(texto)); }

std::string_view Recortada(std::string_view texto) {
  size_t a = 0;
  size_t b = texto.size();
  while (a < b && EsBlanco(texto[a])) ++a;
  while (b > a && EsBlanco(texto[b - 1])) --b;
  return texto.substr(a, b - a);
}

// Upper case for ASCII and the accented letters of Latin-1 (á -> Á, ñ -> Ñ).
std::string Mayusculas(std::string_view texto) {
  std::string r(texto);
  for (size_t i = 0; i < r.size(); i += utf8::LargoCaracter(r, i)) {
    uint32_t cp = utf8::CodigoEn(r, i);
    if (cp >= 'a' && cp <= 'z') {
      r[i] = static_cast<char>(r[i] - 0x20);
    } else if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) {
      r[i + 1] = static_cast<char>(r[i + 1] - 0x20);  // same lead byte 0xC3
    }
  }
  return r;
}

std::string QuitaCaracter(std::string_view texto, char c) {
  std::string r;
  r.reserve(texto.size());
  for (char x : texto) {
    if (x != c) r += x;
  }
  return r;
}

std::string Reemplaza(std::string_view texto, std::string_view busca, std::string_view pone) {
  if (busca.empty()) return std::string(texto);
  std::string r;
  size_t desde = 0;
  for (size_t p = texto.find(busca); p != std::string_view::npos; p = texto.find(busca, desde)) {
    r.append(texto.substr(desde, p - desde)).append(pone);
    desde = p + busca.size();
  }
  return r.append(texto.substr(desde));
}

// A word is a run of letters, digits, "_" and non-ASCII characters.
std::string ReemplazaPalabra(std::string_view texto, std::string_view busca,
                             std::string_view pone) {
  if (busca.empty()) return std::string(texto);
  std::string r;
  size_t desde = 0;
  for (size_t p = texto.find(busca); p != std::string_view::npos;) {
    size_t fin = p + busca.size();
    bool inicio = p == 0 || !EsLetraDePalabra(texto[p - 1]);
    bool final = fin == texto.size() || !EsLetraDePalabra(texto[fin]);
    if (inicio && final) {
      r.append(texto.substr(desde, p - desde)).append(pone);
      desde = fin;
      p = texto.find(busca, fin);
    } else {
      p = texto.find(busca, p + 1);
    }
  }
  return r.append(texto.substr(desde));
}

std::string FormatoCodigo(std::string_view codigo, int ancho) {
  std::string_view t = Recortada(codigo);
  size_t n = utf8::CuentaCaracteres(t);
  if (ancho <= 0 || n >= static_cast<size_t>(ancho)) return std::string(t);
  std::string r = Blancos(static_cast<size_t>(ancho) - n);
  r.append(t);
  return r;
}

std::string AjustaTexto(std::string_view texto, int ancho) {
  size_t n = utf8::CuentaCaracteres(texto);
  std::string r(texto);
  if (ancho > 0 && n < static_cast<size_t>(ancho)) r += Blancos(static_cast<size_t>(ancho) - n);
  return r;
}

std::string AnchoTexto(std::string_view texto, int ancho) {
  if (ancho <= 0) return {};
  std::string r(texto.substr(0, utf8::BytesDe(texto, static_cast<size_t>(ancho))));
  return AjustaTexto(r, ancho);
}

std::string ConvierteTextoDOS(std::string_view texto) {
  std::string r;
  r.reserve(texto.size());
  for (size_t i = 0; i < texto.size();) {
    size_t largo = utf8::LargoCaracter(texto, i);
    if (EsRellenoDOS(utf8::CodigoEn(texto, i))) {
      r += ' ';
    } else {
      r.append(texto.substr(i, largo));
    }
    i += largo;
  }
  return r;
}

// Words are runs of characters between blanks (spaces, tabs, line ends).
int CuentaPalabras(std::string_view sentencia) {
  int n = 0;
  bool enPalabra = false;
  for (char c : sentencia) {
    bool blanco = EsBlanco(c);
    if (!blanco && !enPalabra) ++n;
    enPalabra = !blanco;
  }
  return n;
}

}  // namespace orba::Utilidades
