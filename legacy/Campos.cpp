// Field cutting and conversion. Fields are cut on the raw legacy bytes; text is decoded from
// the legacy code page only after cutting, so positions never shift with accented letters.
#include "legacy/Campos.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/PaginaCodigos.h"
#include "startup/utilidades/Utilidades.h"

namespace orba::legacy {
namespace U = Utilidades;
namespace {

std::string Decodifica(std::string_view crudo) { return plataforma::DesdeLegado(crudo); }

bool EsBlanco(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\0';
}

std::string_view Recortado(std::string_view t) {
  size_t a = 0, b = t.size();
  while (a < b && EsBlanco(t[a])) ++a;
  while (b > a && EsBlanco(t[b - 1])) --b;
  return t.substr(a, b - a);
}

// Per-byte decoding of a single-byte legacy page, plain and with the DOS fill characters as
// blanks. A byte is "igual" when it decodes to itself: a run of such bytes is copied as is.
struct Caracter {
  char utf8[4];
  uint8_t largo;
  bool igual;
};
struct TablaTexto {
  bool simple = false;
  std::array<Caracter, 256> plano{}, limpio{};
};

bool Llena(Caracter& c, const std::string& utf8, unsigned char byte) {
  if (utf8.empty() || utf8.size() > sizeof c.utf8) return false;
  std::memcpy(c.utf8, utf8.data(), utf8.size());
  c.largo = static_cast<uint8_t>(utf8.size());
  c.igual = utf8.size() == 1 && static_cast<unsigned char>(utf8[0]) == byte;
  return true;
}

const TablaTexto& Tabla() {
  static const TablaTexto tabla = [] {
    TablaTexto t;
    const auto* base = plataforma::TablaUnByte();
    if (!base) return t;
    bool bien = true;
    for (int b = 0; b < 256; ++b) {
      auto byte = static_cast<unsigned char>(b);
      bien = bien && Llena(t.plano[b], (*base)[b], byte) &&
             Llena(t.limpio[b], U::ConvierteTextoDOS((*base)[b]), byte);
    }
    t.simple = bien;
    return t;
  }();
  return tabla;
}

// Date from its groups: FechaA holds year, month, day; FechaB day, month, year. The year takes
// what is left besides the 2-character day and month (2 digits in the dump, 4 if so laid out).
std::optional<Valor> ConvierteFecha(std::string_view t, bool anioPrimero) {
  if (t.size() < 6) return std::nullopt;
  size_t largoAnio = t.size() - 4;
  std::string_view anio = anioPrimero ? t.substr(0, largoAnio) : t.substr(4);
  std::string_view mes = anioPrimero ? t.substr(largoAnio, 2) : t.substr(2, 2);
  std::string_view dia = anioPrimero ? t.substr(largoAnio + 2, 2) : t.substr(0, 2);
  std::string dma = std::string(dia) + "/" + std::string(mes) + "/" + std::string(anio);
  if (auto f = FechaDesdeDma(dma)) return Valor(*f);
  return std::nullopt;
}

bool EsSI(std::string_view texto) {
  std::string t = U::Trim(texto);
  return t.size() == 2 && (t[0] == 'S' || t[0] == 's') && (t[1] == 'I' || t[1] == 'i');
}

}  // namespace

std::string DecodificaTexto(std::string_view crudo, bool limpia, bool recorta) {
  const TablaTexto& t = Tabla();
  if (!t.simple) {  // multi-byte page: decode the whole text
    std::string s = Decodifica(crudo);
    if (limpia) s = U::ConvierteTextoDOS(s);
    return recorta ? U::Trim(s) : s;
  }
  const auto& tabla = limpia ? t.limpio : t.plano;
  size_t iguales = 0;
  while (iguales < crudo.size() && tabla[static_cast<unsigned char>(crudo[iguales])].igual)
    ++iguales;
  if (iguales == crudo.size()) return std::string(recorta ? Recortado(crudo) : crudo);
  std::string s;
  s.reserve(crudo.size() + crudo.size() / 2);
  s.append(crudo.substr(0, iguales));
  for (size_t i = iguales; i < crudo.size(); ++i) {
    const Caracter& c = tabla[static_cast<unsigned char>(crudo[i])];
    s.append(c.utf8, c.largo);
  }
  if (!recorta) return s;
  std::string_view r = Recortado(s);
  if (r.size() == s.size()) return s;
  return std::string(r);
}

std::string_view Corta(std::string_view cuerpo, int pos, int largo) {
  if (pos < 1 || largo <= 0) return {};
  size_t desde = static_cast<size_t>(pos - 1);
  if (desde >= cuerpo.size()) return {};
  return cuerpo.substr(desde, static_cast<size_t>(largo));
}

std::optional<Valor> Convierte(std::string_view cuerpo, const Campo& campo) {
  std::string_view crudo = Corta(cuerpo, campo.pos, campo.largo);
  switch (campo.conv) {
    case Conv::Crudo:
      return Valor(DecodificaTexto(crudo, false, false));
    case Conv::Texto:
      return Valor(DecodificaTexto(crudo, false, true));
    case Conv::TextoDOS:
      return Valor(DecodificaTexto(crudo, true, true));
    case Conv::Codigo:
      return Valor(U::FormatoCodigo(DecodificaTexto(crudo, false, true), campo.ancho));
    case Conv::Numero:
      return Valor(U::ValorInicial(crudo));
    case Conv::Importe:
      return Valor(U::ValorNumerico(crudo));
    case Conv::FechaA:
      return ConvierteFecha(crudo, true);
    case Conv::FechaB:
      return ConvierteFecha(crudo, false);
    case Conv::FlagSI:
      return Valor(EsSI(crudo));
  }
  return std::nullopt;
}

std::vector<std::optional<Valor>> ConvierteTodos(std::string_view cuerpo,
                                                 std::span<const Campo> layout) {
  std::vector<std::optional<Valor>> valores;
  valores.reserve(layout.size());
  for (const Campo& c : layout) valores.push_back(Convierte(cuerpo, c));
  return valores;
}

std::string SenalaCampo(std::string_view cuerpo, const Campo& campo) {
  std::string crudo = Decodifica(Corta(cuerpo, campo.pos, campo.largo));
  std::string linea = U::ConvierteTextoDOS(Decodifica(cuerpo));
  size_t desde = campo.pos > 0 ? static_cast<size_t>(campo.pos - 1) : 0;
  size_t marcas = static_cast<size_t>(std::max(campo.largo, 1));
  return std::string(campo.columna ? campo.columna : "") + " (posición " +
         std::to_string(campo.pos) + ", largo " + std::to_string(campo.largo) + "): \"" +
         U::ConvierteTextoDOS(crudo) + "\"\n  " + linea + "\n  " + std::string(desde, ' ') +
         std::string(marcas, '^');
}

std::vector<std::string> Columnas(std::span<const Campo> layout) {
  std::vector<std::string> columnas;
  columnas.reserve(layout.size());
  for (const Campo& c : layout) columnas.push_back(c.columna ? c.columna : "");
  return columnas;
}

}  // namespace orba::legacy
