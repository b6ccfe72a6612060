// Field cutting and conversion. Fields are cut on the raw legacy bytes; text is decoded from
// the legacy code page only after cutting, so positions never shift with accented letters.
#include "legacy/Campos.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/PaginaCodigos.h"
#include "util/Utf8.h"
#include "util/Utilidades.h"

namespace orba::legacy {
namespace U = Utilidades;
namespace {

std::string Decodifica(std::string_view crudo) { return plataforma::DesdeLegado(crudo); }

// A blank as Trim understands it.
bool EsBlanco(char c) { return U::Recortada(std::string_view(&c, 1)).empty(); }

// Per-byte decoding of a single-byte legacy page, plain and with the DOS fill characters as
// blanks. A byte is "igual" when it decodes to itself: a run of such bytes is copied as is; it
// is "recortable" when it is also a blank, so trimming may drop it before decoding.
struct Caracter {
  char utf8[4];
  uint8_t largo;
};
struct Modo {
  std::array<Caracter, 256> car{};
  std::array<bool, 256> igual{}, recortable{};
  // Eight bytes at a time: the blank (0x20) trims, and every printable ASCII byte (0x20-0x7E)
  // decodes to itself.
  bool espacio = false, imprimibles = false;
  void Resume() {
    espacio = recortable[' '];
    imprimibles = std::all_of(igual.begin() + 0x20, igual.begin() + 0x7F, [](bool b) { return b; });
  }
};
struct TablaTexto {
  bool simple = false;
  Modo plano, limpio;
};

bool Llena(Modo& m, const std::string& utf8, unsigned char byte) {
  Caracter& c = m.car[byte];
  if (utf8.empty() || utf8.size() > sizeof c.utf8) return false;
  std::memcpy(c.utf8, utf8.data(), utf8.size());
  c.largo = static_cast<uint8_t>(utf8.size());
  m.igual[byte] = utf8.size() == 1 && static_cast<unsigned char>(utf8[0]) == byte;
  m.recortable[byte] = m.igual[byte] && EsBlanco(static_cast<char>(byte));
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
      bien = bien && Llena(t.plano, (*base)[b], byte) &&
             Llena(t.limpio, U::ConvierteTextoDOS((*base)[b]), byte);
    }
    t.simple = bien;
    t.plano.Resume();
    t.limpio.Resume();
    return t;
  }();
  return tabla;
}

// Date from its groups: FechaA holds year, month, day; FechaB day, month, year. The year takes
// what is left besides the 2-character day and month (2 digits in the dump, 4 if so laid out).
std::optional<Valor> ConvierteFecha(std::string_view t, bool anioPrimero) {
  if (t.size() < 6) return std::nullopt;
  if (t.find_first_not_of(' ') == std::string_view::npos) return std::nullopt;  // blank: no date
  size_t largoAnio = t.size() - 4;
  // Digits only (what the files hold): the groups are read in place, as the general way below
  // would read them.
  if ((largoAnio == 2 || largoAnio == 4) &&
      std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    auto numero = [&](size_t desde, size_t largo) {
      int v = 0;
      for (size_t i = desde; i < desde + largo; ++i) v = v * 10 + (t[i] - '0');
      return v;
    };
    int anio = numero(anioPrimero ? 0 : 4, largoAnio);
    Fecha f{largoAnio == 2 ? AnioCompleto(anio) : anio, numero(anioPrimero ? largoAnio : 2, 2),
            numero(anioPrimero ? largoAnio + 2 : 0, 2)};
    if (!f.Valida()) return std::nullopt;
    return Valor(f);
  }
  std::string_view anio = anioPrimero ? t.substr(0, largoAnio) : t.substr(4);
  std::string_view mes = anioPrimero ? t.substr(largoAnio, 2) : t.substr(2, 2);
  std::string_view dia = anioPrimero ? t.substr(largoAnio + 2, 2) : t.substr(0, 2);
  std::string dma = std::string(dia) + "/" + std::string(mes) + "/" + std::string(anio);
  if (auto f = FechaDesdeDma(dma)) return Valor(*f);
  return std::nullopt;
}

uint64_t Ocho(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

constexpr uint64_t kUnos = 0x0101010101010101ull, kAltos = 0x8080808080808080ull;

// Whether all eight bytes are printable ASCII (0x20-0x7E): none below 0x20, none above 0x7E.
bool Imprimibles(uint64_t w) {
  uint64_t menor = (w - kUnos * 0x20) & ~w & kAltos;
  uint64_t mayor = ((w + kUnos * (127 - 0x7E)) | w) & kAltos;
  return (menor | mayor) == 0;
}

// `crudo` less its trailing blanks that decode to themselves (eight blanks at a time first).
std::string_view SinBlancosAlFinal(std::string_view crudo, const Modo& modo) {
  if (modo.espacio) {
    while (crudo.size() >= 8 && Ocho(crudo.data() + crudo.size() - 8) == kUnos * ' ')
      crudo.remove_suffix(8);
  }
  while (!crudo.empty() && modo.recortable[static_cast<unsigned char>(crudo.back())])
    crudo.remove_suffix(1);
  return crudo;
}

// How many leading bytes of `crudo` decode to themselves.
size_t Iguales(std::string_view crudo, const Modo& modo) {
  size_t n = 0;
  if (modo.imprimibles) {
    while (n + 8 <= crudo.size() && Imprimibles(Ocho(crudo.data() + n))) n += 8;
  }
  while (n < crudo.size() && modo.igual[static_cast<unsigned char>(crudo[n])]) ++n;
  return n;
}

// FormatoCodigo of a text DecodificaTexto already trimmed: the blanks go in front of it, in its
// own storage.
std::string Codigo(std::string texto, int ancho) {
  size_t n = utf8::CuentaCaracteres(texto);
  if (ancho > 0 && n < static_cast<size_t>(ancho))
    texto.insert(0, static_cast<size_t>(ancho) - n, ' ');
  return texto;
}

bool EsTexto(Conv c) {
  return c == Conv::Crudo || c == Conv::Texto || c == Conv::TextoDOS || c == Conv::Codigo;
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
  const Modo& modo = limpia ? t.limpio : t.plano;
  auto b = [&](size_t i) { return static_cast<unsigned char>(crudo[i]); };
  if (recorta) {  // blanks that decode to themselves go whatever follows them
    crudo = SinBlancosAlFinal(crudo, modo);
    if (modo.espacio) {
      while (crudo.size() >= 8 && Ocho(crudo.data()) == kUnos * ' ') crudo.remove_prefix(8);
    }
    while (!crudo.empty() && modo.recortable[b(0)]) crudo.remove_prefix(1);
  }
  size_t iguales = Iguales(crudo, modo);
  // Every byte decodes to itself, and trimmed ends are no blank: the text is the bytes.
  if (iguales == crudo.size()) return std::string(crudo);
  // Room for the widest character per byte; each one is copied whole, then the end moves on by
  // its length. Fields are short: the text is put together on the stack and copied once.
  size_t maximo = iguales + (crudo.size() - iguales) * sizeof(Caracter::utf8);
  char corto[512];
  std::string largo;
  char* inicio = corto;
  if (maximo > sizeof corto) {
    largo.resize(maximo);
    inicio = largo.data();
  }
  std::memcpy(inicio, crudo.data(), iguales);
  char* fin = inicio + iguales;
  for (size_t i = iguales; i < crudo.size(); ++i) {
    const Caracter& c = modo.car[b(i)];
    std::memcpy(fin, c.utf8, sizeof c.utf8);
    fin += c.largo;
  }
  std::string_view texto(inicio, static_cast<size_t>(fin - inicio));
  return std::string(recorta ? U::Recortada(texto) : texto);
}

std::string_view Corta(std::string_view cuerpo, int pos, int largo) {
  if (pos < 1 || largo <= 0) return {};
  size_t desde = static_cast<size_t>(pos - 1);
  if (desde >= cuerpo.size()) return {};
  return cuerpo.substr(desde, static_cast<size_t>(largo));
}

std::string ConvierteTexto(std::string_view cuerpo, const Campo& campo) {
  std::string_view crudo = Corta(cuerpo, campo.pos, campo.largo);
  switch (campo.conv) {
    case Conv::Crudo:
      return DecodificaTexto(crudo, false, false);
    case Conv::Texto:
      return DecodificaTexto(crudo, false, true);
    case Conv::TextoDOS:
      return DecodificaTexto(crudo, true, true);
    case Conv::Codigo:
      return Codigo(DecodificaTexto(crudo, false, true), campo.ancho);
    default: {
      auto v = Convierte(cuerpo, campo);
      return v ? v->Texto() : std::string();
    }
  }
}

std::optional<Valor> Convierte(std::string_view cuerpo, const Campo& campo) {
  std::string_view crudo = Corta(cuerpo, campo.pos, campo.largo);
  switch (campo.conv) {
    case Conv::Crudo:
    case Conv::Texto:
    case Conv::TextoDOS:
    case Conv::Codigo:
      return Valor(ConvierteTexto(cuerpo, campo));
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

namespace {

// A field's value added to a row, a text moved straight into its place.
void Agrega(std::vector<std::optional<Valor>>& valores, std::string_view cuerpo, const Campo& c) {
  if (EsTexto(c.conv))
    valores.emplace_back(std::in_place, ConvierteTexto(cuerpo, c));
  else
    valores.push_back(Convierte(cuerpo, c));
}

}  // namespace

std::vector<std::optional<Valor>> ConvierteTodos(std::string_view cuerpo,
                                                 std::span<const Campo> layout) {
  std::vector<std::optional<Valor>> valores;
  valores.reserve(layout.size());
  for (const Campo& c : layout) Agrega(valores, cuerpo, c);
  return valores;
}

std::string MarcaCampo(std::string_view texto, int pos, int largo, size_t ventana) {
  size_t total = utf8::CuentaCaracteres(texto);
  size_t desde = pos > 0 ? static_cast<size_t>(pos - 1) : 0;
  size_t marcas = static_cast<size_t>(std::max(largo, 1));
  // A long record is shown around the field, its cut ends marked.
  size_t inicio = 0;
  if (total > ventana && ventana > marcas) {
    inicio = std::min(desde - std::min(desde, (ventana - marcas) / 2), total - ventana);
  }
  size_t fin = std::min(total, inicio + ventana);
  size_t a = utf8::BytesDe(texto, inicio);
  std::string visto(texto.substr(a, utf8::BytesDe(texto, fin) - a));
  std::string linea =
      (inicio > 0 ? "…" : "") + U::ConvierteTextoDOS(visto) + (fin < total ? "…" : "");
  return "  " + linea + "\n  " + std::string(desde - inicio + (inicio > 0 ? 1 : 0), ' ') +
         std::string(marcas, '^');
}

std::string SenalaCampo(std::string_view cuerpo, const Campo& campo, size_t ventana) {
  std::string crudo = Decodifica(Corta(cuerpo, campo.pos, campo.largo));
  return std::string(campo.columna ? campo.columna : "") + " (posición " +
         std::to_string(campo.pos) + ", largo " + std::to_string(campo.largo) + "): \"" +
         U::ConvierteTextoDOS(crudo) + "\"\n" +
         MarcaCampo(Decodifica(cuerpo), campo.pos, campo.largo, ventana);
}

namespace {

// An amount field's value; an unreadable text is added to `detalle` as ImportesIlegibles says.
Moneda LeeImporte(std::string_view crudo, const Campo& c, std::string& detalle) {
  auto [valor, lectura] = U::LeeValorNumerico(crudo);
  if (lectura == U::LecturaNumero::Leido || lectura == U::LecturaNumero::Blanco) return valor;
  if (!detalle.empty()) detalle += "; ";
  detalle += std::string(c.columna ? c.columna : "") + "=\"" +
             U::Trim(U::ConvierteTextoDOS(Decodifica(crudo))) + "\"";
  return valor;
}

}  // namespace

std::string ImportesIlegibles(std::string_view cuerpo, std::span<const Campo> layout) {
  std::string detalle;
  for (const Campo& c : layout)
    if (c.conv == Conv::Importe) LeeImporte(Corta(cuerpo, c.pos, c.largo), c, detalle);
  return detalle;
}

std::vector<std::optional<Valor>> ConvierteTodos(std::string_view cuerpo,
                                                 std::span<const Campo> layout,
                                                 std::string& ilegibles) {
  std::vector<std::optional<Valor>> valores;
  valores.reserve(layout.size());
  for (const Campo& c : layout) {
    if (c.conv == Conv::Importe) {
      Moneda importe = LeeImporte(Corta(cuerpo, c.pos, c.largo), c, ilegibles);
      valores.emplace_back(std::in_place, importe);
    } else
      Agrega(valores, cuerpo, c);
  }
  return valores;
}

std::vector<std::string> Columnas(std::span<const Campo> layout) {
  std::vector<std::string> columnas;
  columnas.reserve(layout.size());
  for (const Campo& c : layout) columnas.push_back(c.columna ? c.columna : "");
  return columnas;
}

}  // namespace orba::legacy
