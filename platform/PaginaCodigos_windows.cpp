// Legacy code page through the system's code-page conversion (the code page "CP850" is the
// Windows code page 850). Invalid input becomes U+FFFD when decoding and '?' when encoding.
#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/PaginaCodigos.h"

namespace orba::plataforma {
namespace {

bool EsAscii(std::string_view s) {
  for (unsigned char c : s) {
    if (c >= 0x80) return false;
  }
  return true;
}

std::string LeePagina() {
  const char* v = std::getenv("ORBAMIG_CODEPAGE");
  return (v && *v) ? std::string(v) : std::string("CP850");
}

// "CP850", "cp850", "IBM850", "WINDOWS-1252" or "850" -> that number; "UTF-8" -> the system's
// UTF-8 page; 0 for a name that is none of these (a misspelt page is refused, not guessed).
UINT NumeroPagina() {
  static const UINT numero = [] {
    std::string p;
    for (char c : PaginaLegado())
      p += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (p == "UTF-8" || p == "UTF8") return UINT{CP_UTF8};
    for (const char* prefijo : {"CP", "IBM", "WINDOWS-"}) {
      if (p.rfind(prefijo, 0) == 0) p.erase(0, std::char_traits<char>::length(prefijo));
    }
    bool cifras =
        !p.empty() && p.size() <= 5 && p.find_first_not_of("0123456789") == std::string::npos;
    return cifras ? static_cast<UINT>(std::stoul(p)) : UINT{0};
  }();
  return numero;
}

std::wstring Ancho(std::string_view s, UINT pagina) {
  int n = MultiByteToWideChar(pagina, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(n, L'\0');
  MultiByteToWideChar(pagina, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

std::string Angosto(const std::wstring& w, UINT pagina) {
  const char* def = pagina == CP_UTF8 ? nullptr : "?";
  int n = WideCharToMultiByte(pagina, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, def,
                              nullptr);
  std::string s(n, '\0');
  WideCharToMultiByte(pagina, 0, w.data(), static_cast<int>(w.size()), s.data(), n, def, nullptr);
  return s;
}

// The system decodes a byte its page leaves undefined (0x81 in 1252) as the C1 control of the same
// number; legacy text takes it as undefined (U+FFFD), as the other systems' conversion does. The
// ISO 8859 pages (285xx) do define their C1 controls.
bool Indefinido(int byte, const std::wstring& w) {
  return byte >= 0x80 && w.size() == 1 && w[0] >= 0x80 && w[0] <= 0x9F &&
         NumeroPagina() / 100 != 285;
}

}  // namespace

const std::string& PaginaLegado() {
  static const std::string pagina = LeePagina();
  return pagina;
}

bool PaginaLegadoDisponible() {
  CPINFO info;
  return NumeroPagina() != 0 && GetCPInfo(NumeroPagina(), &info) != 0;
}

const std::array<std::string, 256>* TablaUnByte() {
  static const std::optional<std::array<std::string, 256>> tabla =
      []() -> std::optional<std::array<std::string, 256>> {
    CPINFO info;
    if (NumeroPagina() == 0 || !GetCPInfo(NumeroPagina(), &info) || info.MaxCharSize != 1)
      return std::nullopt;
    std::array<std::string, 256> t;
    for (int b = 0; b < 256; ++b) {
      char byte = static_cast<char>(b);
      std::wstring w = Ancho(std::string_view(&byte, 1), NumeroPagina());
      t[b] = Indefinido(b, w) ? std::string("\xEF\xBF\xBD") : Angosto(w, CP_UTF8);
    }
    return t;
  }();
  return tabla ? &*tabla : nullptr;
}

std::string DesdeLegado(std::string_view bytes) {
  if (EsAscii(bytes)) return std::string(bytes);
  if (const auto* tabla = TablaUnByte()) {
    std::string r;
    for (unsigned char c : bytes) r += (*tabla)[c];
    return r;
  }
  return Angosto(Ancho(bytes, NumeroPagina()), CP_UTF8);
}

std::string HaciaLegado(std::string_view utf8) {
  if (EsAscii(utf8)) return std::string(utf8);
  return Angosto(Ancho(utf8, CP_UTF8), NumeroPagina());
}

}  // namespace orba::plataforma
