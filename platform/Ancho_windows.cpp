/*
 * Converts between UTF-8 and UTF-16 with the system's conversion calls, each in two passes: the
 * first call measures the result, the second fills a string of exactly that length.
 */
#define WIN32_LEAN_AND_MEAN
#include "platform/Ancho_windows.h"

#include <windows.h>

namespace orba::plataforma {

std::wstring Ancho(std::string_view utf8) {
  // The length is passed explicitly, so no terminating null is counted or written.
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
  return w;
}

std::string Utf8(std::wstring_view ancho) {
  // Empty input measures 0 and gives an empty string.
  int n = WideCharToMultiByte(CP_UTF8, 0, ancho.data(), static_cast<int>(ancho.size()), nullptr, 0,
                              nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, ancho.data(), static_cast<int>(ancho.size()), s.data(), n,
                      nullptr, nullptr);
  return s;
}

}  // namespace orba::plataforma
