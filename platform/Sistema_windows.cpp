/*
 * Windows answers to the system queries: names and paths are read through the wide-character API
 * and turned into UTF-8 with Utf8, and user data goes to the LocalAppData known folder. New files
 * are created with CREATE_NEW, writability is tested with a probe file deleted on close, and files
 * are opened with _wfopen so every letter reaches the system in UTF-16. WIN32_LEAN_AND_MEAN is
 * defined before any header so that windows.h is trimmed.
 */
#define WIN32_LEAN_AND_MEAN
#include <lmcons.h>
#include <shlobj.h>
#include <windows.h>

#include <cstdlib>
#include <ctime>
#include <system_error>

#include "platform/Ancho_windows.h"
#include "platform/Sistema.h"

namespace orba::plataforma {

namespace fs = std::filesystem;

std::string NombreEstacion() {
  wchar_t nombre[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD largo = MAX_COMPUTERNAME_LENGTH + 1;
  // On success largo holds the number of characters copied, not counting the terminating null.
  if (!GetComputerNameW(nombre, &largo)) return {};
  return Utf8(std::wstring_view(nombre, largo));
}

std::string NombreUsuario() {
  wchar_t nombre[UNLEN + 1] = {};
  DWORD largo = UNLEN + 1;
  // GetUserNameW counts the terminating null in largo, so one is subtracted.
  if (!GetUserNameW(nombre, &largo) || largo == 0) return {};
  return Utf8(std::wstring_view(nombre, largo - 1));
}

fs::path DirectorioEjecutable() {
  wchar_t ruta[MAX_PATH * 4] = {};
  DWORD n = GetModuleFileNameW(nullptr, ruta, static_cast<DWORD>(std::size(ruta)));
  // n is the number of characters written, without the null; 0 means failure.
  if (n == 0) return {};
  return fs::path(std::wstring(ruta, n)).parent_path();
}

fs::path DirectorioDatosUsuarioNativo() {
  PWSTR dir = nullptr;
  fs::path base;
  // The folder text is allocated by the shell and freed on every path, including when the call
  // fails and dir is null.
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &dir))) base = dir;
  CoTaskMemFree(dir);
  // When the known folder is unavailable, the temporary directory is used.
  if (base.empty()) base = fs::temp_directory_path();
  return base / "orbamig";
}

// The per-user application data folder is already private to its user on Windows.
bool CreaDirectorioPrivado(const fs::path& dir) {
  std::error_code ec;
  // Errors from create_directories are ignored; the is_directory check alone gives the result.
  fs::create_directories(dir, ec);
  return fs::is_directory(dir, ec);
}

bool CreaArchivoPrivado(const fs::path& ruta, std::string_view contenido) {
  // CREATE_NEW fails when the file already exists; share mode 0 keeps other opens out while
  // writing.
  HANDLE h = CreateFileW(ruta.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD escritos = 0;
  BOOL ok =
      WriteFile(h, contenido.data(), static_cast<DWORD>(contenido.size()), &escritos, nullptr);
  CloseHandle(h);
  if (!ok || escritos != contenido.size()) {
    // A failed or short write removes the file, so a later call can create it again.
    DeleteFileW(ruta.c_str());
    return false;
  }
  return true;
}

bool DirectorioEscribible(const fs::path& dir) {
  if (dir.empty()) return false;
  fs::path prueba = dir / L".orbamig-escritura";
  // The probe file is temporary and deleted when its handle closes, so a successful test leaves
  // nothing behind.
  HANDLE h = CreateFileW(prueba.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

std::string HoraLocal(const char* formato) {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  // localtime_s takes its arguments in the order (tm, time).
  localtime_s(&tm, &t);
  char texto[64];
  size_t n = std::strftime(texto, sizeof texto, formato, &tm);
  return std::string(texto, n);
}

std::FILE* AbreArchivo(const fs::path& ruta, const char* modo) {
  // The mode is widened too, because _wfopen takes both strings in UTF-16.
  return _wfopen(ruta.c_str(), Ancho(modo).c_str());
}

}  // namespace orba::plataforma
