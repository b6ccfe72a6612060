/*
 * Wraps a C FILE so that the first failure of opening, writing, flushing or closing is kept as a
 * message, and every later write is refused. The destructor goes through Cierra, so an unclosed
 * file is still flushed and closed.
 */
#include "legacy/ArchivoSalida.h"

#include <cerrno>
#include <cstring>

#include "platform/Sistema.h"

namespace orba::legacy {

ArchivoSalida::ArchivoSalida(const std::filesystem::path& ruta, Modo modo) : ruta_(ruta) {
  f_ = plataforma::AbreArchivo(ruta, modo == Modo::Agrega ? "ab" : "wb");
  if (!f_) Anota(errno);
}

ArchivoSalida::~ArchivoSalida() { Cierra(); }

void ArchivoSalida::Anota(int errnum) {
  // Only the first error is kept; later failures leave the message unchanged.
  if (error_) return;
  error_ = "No se pudo escribir " + ruta_.string() + ": " + std::strerror(errnum);
}

bool ArchivoSalida::Escribe(std::string_view bytes) {
  if (!f_ || error_) return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size()) Anota(errno);
  return !error_;
}

bool ArchivoSalida::Vacia() {
  if (!f_ || error_) return false;
  if (std::fflush(f_) != 0) Anota(errno);
  return !error_;
}

std::optional<std::string> ArchivoSalida::Cierra() {
  if (f_) {
    if (std::fflush(f_) != 0) Anota(errno);
    if (std::fclose(f_) != 0) Anota(errno);
    f_ = nullptr;
  }
  return error_;
}

}  // namespace orba::legacy
