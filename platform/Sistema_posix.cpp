/*
 * POSIX answers to the system queries: host and user names from gethostname, the password database
 * and the environment, the executable directory from /proc/self/exe, and the XDG or home data
 * directory. It also creates owner-only directories and files with modes 0700 and 0600, tests
 * writability with access, formats local time with strftime and opens native paths with fopen. The
 * functions share no state and can be called in any order.
 */
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "platform/Sistema.h"

namespace orba::plataforma {

namespace fs = std::filesystem;

std::string NombreEstacion() {
  // The buffer is one byte larger than the size passed, so the name stays NUL-terminated even when
  // it is truncated.
  char nombre[HOST_NAME_MAX + 1] = {};
  if (gethostname(nombre, sizeof nombre - 1) != 0) return {};
  return nombre;
}

std::string NombreUsuario() {
  // The effective user's password entry comes first; USER and then LOGNAME are used only when it
  // gives no name, and empty values are skipped.
  if (const passwd* pw = getpwuid(geteuid()); pw != nullptr && pw->pw_name != nullptr) {
    return pw->pw_name;
  }
  for (const char* var : {"USER", "LOGNAME"}) {
    if (const char* v = std::getenv(var); v != nullptr && *v != '\0') return v;
  }
  return {};
}

fs::path DirectorioEjecutable() {
  std::error_code ec;
  // When /proc/self/exe cannot be read, the result is an empty path.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path();
}

fs::path DirectorioDatosUsuarioNativo() {
  // XDG_DATA_HOME counts only when it is an absolute path starting with '/'.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
    return fs::path(xdg) / "orbamig";
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') {
    const passwd* pw = getpwuid(geteuid());
    home = pw != nullptr ? pw->pw_dir : nullptr;
  }
  // With neither HOME nor a home directory in the password entry, the temporary directory is used.
  if (home == nullptr || *home == '\0') return fs::temp_directory_path() / "orbamig";
  return fs::path(home) / ".local" / "share" / "orbamig";
}

bool CreaDirectorioPrivado(const fs::path& dir) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  // Parents get default permissions and their errors are ignored; mkdir below decides. The
  // comparison stops at a root that is its own parent.
  if (dir.has_parent_path() && dir.parent_path() != dir) {
    fs::create_directories(dir.parent_path(), ec);
  }
  // EEXIST is accepted because the directory may already exist; the final is_directory check
  // rejects a file of that name.
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return fs::is_directory(dir, ec);
}

bool CreaArchivoPrivado(const fs::path& ruta, std::string_view contenido) {
  // O_EXCL makes the call fail when the path already exists; O_CLOEXEC keeps the descriptor out of
  // spawned children.
  int fd = open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // fchmod sets exactly 0600, because the umask may have removed owner bits from the mode given to
  // open.
  bool ok = fchmod(fd, 0600) == 0;
  const char* p = contenido.data();
  size_t resta = contenido.size();
  while (ok && resta > 0) {
    ssize_t n = write(fd, p, resta);
    // An interrupted write is retried; a short write advances the pointer, and a zero-byte write
    // counts as failure so the loop ends.
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) {
      p += n;
      resta -= static_cast<size_t>(n);
    }
  }
  ok = (close(fd) == 0) && ok;
  // On any failure the file is removed, so a later call can create it again.
  if (!ok) unlink(ruta.c_str());
  return ok;
}

bool DirectorioEscribible(const fs::path& dir) {
  // Creating an entry in a directory needs both write and search permission; an empty path is
  // rejected.
  return !dir.empty() && access(dir.c_str(), W_OK | X_OK) == 0;
}

std::string HoraLocal(const char* formato) {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char texto[64];
  // strftime returns 0 when the text does not fit in 64 bytes, which gives an empty string.
  size_t n = std::strftime(texto, sizeof texto, formato, &tm);
  return std::string(texto, n);
}

std::FILE* AbreArchivo(const fs::path& ruta, const char* modo) {
  return std::fopen(ruta.c_str(), modo);
}

}  // namespace orba::plataforma
