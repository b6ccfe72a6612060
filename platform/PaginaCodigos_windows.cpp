// Legacy code page through the system's code-page conversion (the code page "CP850" is the
// Windows code page 850). Invalid input becomes U+FFFD when decoding and '?' when encoding.
#include <windows.h>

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

// "CP850", "cp850", "IBM850" or "850" -> 850.
UINT NumeroPagina() {
  static const UINT numero = [] {
    const std::string& p = PaginaLegado();
    size_t i = p.find_first_of("0123456789");
    return i == std::string::npos ? UINT{850} : static_cast<UINT>(std::atoi(p.c_str() + i));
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

}  // namespace

const std::string& PaginaLegado() {
  static const std::string pagina = LeePagina();
  return pagina;
}

bool PaginaLegadoDisponible() {
  CPINFO info;
  return GetCPInfo(NumeroPagina(), &info) != 0;
}

const std::array<std::string, 256>* TablaUnByte() {
  static const std::optional<std::array<std::string, 256>> tabla =
      []() -> std::optional<std::array<std::string, 256>> {
    CPINFO info;
    if (!GetCPInfo(NumeroPagina(), &info) || info.MaxCharSize != 1) return std::nullopt;
    std::array<std::string, 256> t;
    for (int b = 0; b < 256; ++b) {
      char byte = static_cast<char>(b);
      t[b] = DesdeLegado(std::string_view(&byte, 1));
    }
    return t;
  }();
  return tabla ? &*tabla : nullptr;
}

std::string DesdeLegado(std::string_view bytes) {
  if (EsAscii(bytes)) return std::string(bytes);
  return Angosto(Ancho(bytes, NumeroPagina()), CP_UTF8);
}

std::string HaciaLegado(std::string_view utf8) {
  if (EsAscii(utf8)) return std::string(utf8);
  return Angosto(Ancho(utf8, CP_UTF8), NumeroPagina());
}

}  // namespace orba::plataforma
