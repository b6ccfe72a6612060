// INI files through the system's profile functions, as the legacy platform read them: sections
// and keys without regard to letter case, the first occurrence, a file in the system's code page
// (or UTF-16 / UTF-8 with its byte-order mark). The system removes a value's surrounding quotes
// itself; LectorIni trims what is left.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>
#include <system_error>

#include "platform/Ancho_windows.h"
#include "util/ValorIni.h"

namespace orba {

using plataforma::Ancho;
using plataforma::Utf8;

namespace {

// A default no INI value can hold: tells a missing key from an empty value.
constexpr const wchar_t* kAusente = L"\x1\x2orbamig-ausente\x2\x1";

}  // namespace

std::optional<std::string> BuscaValorIni(const std::filesystem::path& archivo,
                                         std::string_view seccion, std::string_view clave) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(archivo, ec)) return std::nullopt;
  const std::wstring s = Ancho(seccion), c = Ancho(clave), ruta = archivo.wstring();
  std::wstring valor(256, L'\0');
  for (;;) {
    DWORD n = GetPrivateProfileStringW(s.c_str(), c.c_str(), kAusente, valor.data(),
                                       static_cast<DWORD>(valor.size()), ruta.c_str());
    if (n + 1 < valor.size()) {  // otherwise the value was cut to the buffer: a larger one
      valor.resize(n);
      break;
    }
    valor.resize(valor.size() * 2);
  }
  if (valor == kAusente) return std::nullopt;
  // A comment after the value (";" after a blank) is no part of it, as on the other systems.
  for (size_t i = 1; i < valor.size(); ++i) {
    if (valor[i] == L';' && (valor[i - 1] == L' ' || valor[i - 1] == L'\t')) {
      valor.resize(i);
      break;
    }
  }
  return Utf8(valor);
}

}  // namespace orba
