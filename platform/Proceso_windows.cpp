// Processes on Windows: CreateProcess in a console window of its own, WaitForSingleObject and
// GetExitCodeProcess. Arguments are quoted by the rules the C runtime uses to split them.
#include <windows.h>

#include "platform/Ancho_windows.h"
#include "platform/Proceso.h"

namespace orba::plataforma {
namespace {

// One argument quoted for the command line (backslashes doubled only before a quote).
std::wstring Cita(const std::wstring& a) {
  // A non-empty argument with no space, tab or quote passes unchanged; an empty one becomes "" so
  // it still counts as an argument.
  if (!a.empty() && a.find_first_of(L" \t\"") == std::wstring::npos) return a;
  std::wstring r = L"\"";
  size_t barras = 0;
  for (wchar_t c : a) {
    // Backslashes are only counted until it is known whether a quote follows them.
    if (c == L'\\') {
      ++barras;
      continue;
    }
    // Before a quote, n backslashes become 2n+1 so the quote stays literal: a\"b is written as
    // "a\\\"b". Elsewhere the backslashes are copied as they are.
    r.append(c == L'"' ? barras * 2 + 1 : barras, L'\\');
    barras = 0;
    r += c;
  }
  r.append(barras * 2, L'\\');
  return r + L"\"";
}

}  // namespace

// Owns the process handle and closes it on destruction, so the move-only Proceso is the handle's
// single owner.
struct Proceso::Impl {
  HANDLE proceso = nullptr;
  ~Impl() {
    if (proceso) CloseHandle(proceso);
  }
};

Proceso::Proceso(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Proceso::Proceso(Proceso&&) noexcept = default;
Proceso& Proceso::operator=(Proceso&&) noexcept = default;
Proceso::~Proceso() = default;

std::optional<Proceso> Proceso::Inicia(const std::vector<std::string>& comando,
                                       const std::filesystem::path& directorio) {
  if (comando.empty() || comando[0].empty()) return std::nullopt;
  std::wstring linea;
  // Each argument is converted to UTF-16 with Ancho, quoted, and joined to the others with single
  // spaces.
  for (const std::string& a : comando) linea += (linea.empty() ? L"" : L" ") + Cita(Ancho(a));
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION pi{};
  std::wstring dir = directorio.wstring();
  // CreateProcessW may write into the command line buffer, hence the mutable linea.data(); with no
  // application name, the first token names the program, and handles are not inherited.
  if (!CreateProcessW(nullptr, linea.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                      dir.empty() ? nullptr : dir.c_str(), &si, &pi)) {
    return std::nullopt;
  }
  // Only the process handle is kept; the thread handle is closed at once so it does not stay open.
  CloseHandle(pi.hThread);
  auto impl = std::make_unique<Impl>();
  impl->proceso = pi.hProcess;
  return Proceso(std::move(impl));
}

bool Proceso::Espera(std::chrono::milliseconds espera) {
  // Only WAIT_OBJECT_0 means the process ended; a timeout or a failure both give false.
  return WaitForSingleObject(impl_->proceso, static_cast<DWORD>(espera.count())) == WAIT_OBJECT_0;
}

int Proceso::CodigoSalida() {
  // Returns STILL_ACTIVE while the process runs and -1 when the code cannot be read.
  DWORD codigo = STILL_ACTIVE;
  if (!GetExitCodeProcess(impl_->proceso, &codigo)) return -1;
  return static_cast<int>(codigo);
}

// Runs the batch text through cmd.exe /c.
std::vector<std::string> ComandoLote(const std::string& lote) { return {"cmd.exe", "/c", lote}; }

}  // namespace orba::plataforma
