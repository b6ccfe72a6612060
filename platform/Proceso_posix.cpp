// Processes on POSIX systems: posix_spawn (with the working directory set for the child only)
// and waitpid without blocking, checked every few milliseconds while waiting.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "platform/Proceso.h"

// The process's current environment, which posix_spawnp hands to the child unchanged.
extern char** environ;

namespace orba::plataforma {

// Keeps the child's pid and, once the child has been reaped, its result; after that terminado
// stays true and waitpid is not called again for a pid that is gone.
struct Proceso::Impl {
  pid_t pid = -1;
  bool terminado = false;
  // Remains kActivo until Consulta reaps the child.
  int codigo = kActivo;

  void Consulta() {
    if (terminado) return;
    int estado = 0;
    // WNOHANG makes waitpid return 0 while the child still runs, so no caller ever blocks here.
    pid_t r = waitpid(pid, &estado, WNOHANG);
    if (r == 0) return;
    terminado = true;
    if (r < 0) {
      // A failing waitpid is treated as an ended child with code -1.
      codigo = -1;
    } else if (WIFEXITED(estado)) {
      codigo = WEXITSTATUS(estado);
    } else if (WIFSIGNALED(estado)) {
      // A child killed by a signal is reported the way shells report it: SIGKILL (9) gives 137.
      codigo = 128 + WTERMSIG(estado);
    }
  }
};

Proceso::Proceso(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Proceso::Proceso(Proceso&&) noexcept = default;
Proceso& Proceso::operator=(Proceso&&) noexcept = default;
Proceso::~Proceso() = default;

std::optional<Proceso> Proceso::Inicia(const std::vector<std::string>& comando,
                                       const std::filesystem::path& directorio) {
  if (comando.empty() || comando[0].empty()) return std::nullopt;
  std::vector<char*> argv;
  for (const std::string& a : comando) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  std::string dir = directorio.string();
  // The directory change is a spawn file action, so it happens only in the child; an empty path
  // keeps the parent's directory.
  if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&acciones, dir.c_str());
  pid_t pid = -1;
  // argv points into `comando`, which outlives this call; posix_spawnp searches PATH when argv[0]
  // has no slash.
  int r = posix_spawnp(&pid, argv[0], &acciones, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acciones);
  if (r != 0) return std::nullopt;
  auto impl = std::make_unique<Impl>();
  impl->pid = pid;
  return Proceso(std::move(impl));
}

// Polls every 10 ms until the child is reaped or the deadline passes, checking at least once even
// for a zero wait; returns whether it ended.
bool Proceso::Espera(std::chrono::milliseconds espera) {
  auto limite = std::chrono::steady_clock::now() + espera;
  for (;;) {
    impl_->Consulta();
    if (impl_->terminado || std::chrono::steady_clock::now() >= limite) return impl_->terminado;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

int Proceso::CodigoSalida() {
  impl_->Consulta();
  return impl_->codigo;
}

// There is no batch interpreter here, so the command is empty.
std::vector<std::string> ComandoLote(const std::string&) { return {}; }

}  // namespace orba::plataforma
