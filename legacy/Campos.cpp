// Field cutting and conversion. Fields are cut on the raw legacy bytes; text is decoded from
// the legacy code page only after cutting, so positions never shift with accented letters.
#include "legacy/Campos.h"

#include <algorithm>

#include "platform/PaginaCodigos.h"
#include "startup/utilidades/Utilidades.h"

namespace orba::legacy {
namespace U = Utilidades;
namespace {

std::string Decodifica(std::string_view crudo) { return plataforma::DesdeLegado(crudo); }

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
      return Valor(Decodifica(crudo));
    case Conv::Texto:
      return Valor(U::Trim(Decodifica(crudo)));
    case Conv::TextoDOS:
      return Valor(U::Trim(U::ConvierteTextoDOS(Decodifica(crudo))));
    case Conv::Codigo:
      return Valor(U::FormatoCodigo(U::Trim(Decodifica(crudo)), campo.ancho));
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
