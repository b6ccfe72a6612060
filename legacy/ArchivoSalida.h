#pragma once
// An output file whose every write is checked: error files, NEWCOD.TXT, the dump batch, the run
// report. A write that fails (disk full, I/O error, a file that cannot be created) is kept as the
// file's error, with the system's reason, and the file is known to be incomplete; Cierra flushes
// and closes and tells whether everything reached the file.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orba::legacy {

class ArchivoSalida {
 public:
  enum class Modo { Nuevo, Agrega };  // created anew (an old one replaced), or appended to

  explicit ArchivoSalida(const std::filesystem::path& ruta, Modo modo = Modo::Nuevo);
  ~ArchivoSalida();
  ArchivoSalida(const ArchivoSalida&) = delete;
  ArchivoSalida& operator=(const ArchivoSalida&) = delete;

  // Writes the bytes as they are; false once any write of the file failed.
  bool Escribe(std::string_view bytes);
  // Pushes what is buffered to the system (no fsync); false once any write failed.
  bool Vacia();
  // Flushes and closes; the first error met, if any ("No se pudo escribir <ruta>: <reason>").
  std::optional<std::string> Cierra();

  bool Abierto() const { return f_ != nullptr; }
  const std::optional<std::string>& Error() const { return error_; }
  const std::filesystem::path& Ruta() const { return ruta_; }

 private:
  void Anota(int errnum);

  std::filesystem::path ruta_;
  std::FILE* f_ = nullptr;
  std::optional<std::string> error_;
};

}  // namespace orba::legacy
