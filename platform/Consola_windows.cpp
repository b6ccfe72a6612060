// The console on Windows: arguments read from the UTF-16 command line, and text written to a
// console as UTF-16 (WriteConsoleW), which the console shows whatever its code page.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <algorithm>
#include <cwchar>
#include <iostream>
#include <streambuf>

#include "platform/Ancho_windows.h"
#include "platform/Consola.h"

// The C runtime's conversions between narrow text and UTF-16, which the standard library's
// file-system paths use, take the narrow text as UTF-8, the program's: the link wraps mbrtowc,
// wcrtomb and MB_CUR_MAX (cmake/DependenciasWindows.cmake). Outside the basic plane a path
// cannot be converted (an error, never another name).
extern "C" {

size_t __wrap_mbrtowc(wchar_t* destino, const char* s, size_t n, mbstate_t*) {
  if (s == nullptr) return 0;
  if (n == 0) return static_cast<size_t>(-2);
  auto c = static_cast<unsigned char>(s[0]);
  size_t largo = c < 0x80 ? 1 : (c >= 0xC2 && c < 0xE0) ? 2 : (c & 0xF0) == 0xE0 ? 3 : 0;
  if (largo == 0) return static_cast<size_t>(-1);
  if (n < largo) return static_cast<size_t>(-2);
  char32_t u = largo == 1 ? c : c & (largo == 2 ? 0x1F : 0x0F);
  for (size_t i = 1; i < largo; ++i) {
    auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return static_cast<size_t>(-1);
    u = (u << 6) | (b & 0x3F);
  }
  if ((largo == 3 && u < 0x800) || (u >= 0xD800 && u <= 0xDFFF)) return static_cast<size_t>(-1);
  if (destino) *destino = static_cast<wchar_t>(u);
  return u == 0 ? 0 : largo;
}

size_t __wrap_wcrtomb(char* s, wchar_t w, mbstate_t*) {
  if (s == nullptr) return 1;
  auto u = static_cast<char32_t>(static_cast<unsigned short>(w));
  if (u >= 0xD800 && u <= 0xDFFF) return static_cast<size_t>(-1);
  if (u < 0x80) {
    s[0] = static_cast<char>(u);
    return 1;
  }
  if (u < 0x800) {
    s[0] = static_cast<char>(0xC0 | (u >> 6));
    s[1] = static_cast<char>(0x80 | (u & 0x3F));
    return 2;
  }
  s[0] = static_cast<char>(0xE0 | (u >> 12));
  s[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
  s[2] = static_cast<char>(0x80 | (u & 0x3F));
  return 3;
}

static int MaximoUtf8() { return 3; }
int (*__wrap___imp____mb_cur_max_func)() = MaximoUtf8;

}  // extern "C"

namespace orba::plataforma {

namespace {

// Bytes of `s` up to the end of its last complete UTF-8 sequence.
size_t HastaSecuenciaCompleta(const std::string& s) {
  size_t i = s.size();
  for (size_t atras = 1; atras <= 3 && atras <= s.size(); ++atras) {
    auto c = static_cast<unsigned char>(s[s.size() - atras]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    size_t largo = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (largo > atras) i = s.size() - atras;
    break;
  }
  return i;
}

// A stream buffer that writes straight to a console, keeping only a sequence cut in two.
class SalidaConsola : public std::streambuf {
 public:
  explicit SalidaConsola(HANDLE consola) : consola_(consola) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    char byte = traits_type::to_char_type(c);
    xsputn(&byte, 1);
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    pendiente_.append(s, static_cast<size_t>(n));
    size_t completo = HastaSecuenciaCompleta(pendiente_);
    std::wstring w = Ancho(std::string_view(pendiente_).substr(0, completo));
    DWORD escritos = 0;
    if (!w.empty())
      WriteConsoleW(consola_, w.data(), static_cast<DWORD>(w.size()), &escritos, nullptr);
    pendiente_.erase(0, completo);
    return n;
  }

 private:
  HANDLE consola_;
  std::string pendiente_;
};

void HaciaConsola(std::ostream& flujo, DWORD cual) {
  HANDLE h = GetStdHandle(cual);
  DWORD modo = 0;
  if (h == INVALID_HANDLE_VALUE || h == nullptr || !GetConsoleMode(h, &modo)) return;
  static SalidaConsola* buffers[2] = {};
  SalidaConsola*& b = buffers[cual == STD_OUTPUT_HANDLE ? 0 : 1];
  if (b == nullptr) b = new SalidaConsola(h);  // lives as long as the streams
  flujo.rdbuf(b);
}

}  // namespace

std::vector<std::string> ArgumentosPrograma(int argc, char** argv) {
  int n = 0;
  wchar_t** w = CommandLineToArgvW(GetCommandLineW(), &n);
  if (w == nullptr || n != argc) {  // not ours to second-guess: keep what the runtime gave
    if (w) LocalFree(w);
    return std::vector<std::string>(argv, argv + argc);
  }
  std::vector<std::string> r;
  for (int i = 0; i < n; ++i) r.push_back(Utf8(w[i]));
  LocalFree(w);
  return r;
}

// The C runtime's copy of the environment is in the system's code page: each ORBAMIG_ setting
// with other letters than ASCII is set again from the UTF-16 environment.
void EntornoUtf8() {
  wchar_t* bloque = GetEnvironmentStringsW();
  if (bloque == nullptr) return;
  for (const wchar_t* v = bloque; *v != L'\0'; v += std::wcslen(v) + 1) {
    std::wstring_view variable(v);
    size_t igual = variable.find(L'=');
    if (variable.rfind(L"ORBAMIG_", 0) != 0 || igual == std::wstring_view::npos) continue;
    std::string valor = Utf8(variable.substr(igual + 1));
    if (std::all_of(valor.begin(), valor.end(), [](unsigned char c) { return c < 0x80; })) continue;
    _putenv_s(Utf8(variable.substr(0, igual)).c_str(), valor.c_str());
  }
  FreeEnvironmentStringsW(bloque);
}

void PreparaConsola() {
  HaciaConsola(std::cout, STD_OUTPUT_HANDLE);
  HaciaConsola(std::cerr, STD_ERROR_HANDLE);
}

}  // namespace orba::plataforma
