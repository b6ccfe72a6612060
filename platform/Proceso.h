#pragma once
// A separate process started by the tool and watched until it ends (the dump batch under the
// command interpreter, or a configured dump command). No shell is involved: the program and its
// arguments are passed as they are.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orba::plataforma {

class Proceso {
 public:
  // Exit code reported while the process is still running (the platform's "still active").
  static constexpr int kActivo = 259;

  // Starts comando[0] (looked up in the PATH when it has no directory) with the rest as its
  // arguments, in `directorio` (the current one when empty). Nothing when it cannot be started.
  static std::optional<Proceso> Inicia(const std::vector<std::string>& comando,
                                       const std::filesystem::path& directorio = {});

  Proceso(Proceso&&) noexcept;
  Proceso& operator=(Proceso&&) noexcept;
  ~Proceso();  // does not stop the process

  // Waits at most `espera` for the process to end; true once it has ended.
  bool Espera(std::chrono::milliseconds espera);
  // The exit code once ended (128 + signal for a process ended by a signal), else kActivo.
  int CodigoSalida();

  struct Impl;

 private:
  explicit Proceso(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The system's command interpreter running a batch file ({"cmd.exe", "/c", batch} on Windows);
// empty where the system has none.
std::vector<std::string> ComandoLote(const std::string& lote);

}  // namespace orba::plataforma
