// Streaming reader of sequential record files. The file is read in large blocks into one
// buffer that only grows for a record longer than the buffer, so memory does not depend on the
// file size and no record allocates.
//
// Framing: a record is "length,bytes" and a line end. When the length prefix is sound (the
// stated number of bytes is followed by a line end) it frames the record, so binary record
// bytes holding CR, LF or 0x1A stay inside their record; otherwise the line runs to the next
// line feed. A line starting with Ctrl-Z (0x1A) is the dump's end-of-file mark, not a record.
//
// Nothing is dropped silently: bytes after an early end mark, a short last slot, a slot whose
// frame is not one line, a line whose length prefix disagrees with it, each come back as a record
// with its `falla` (the caller rejects it); a file without any LF is read with CR as the line
// end, with a notice; a read error is an error, not the end of the file.
#include "legacy/LectorSecuencial.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace orba::legacy {
namespace {

constexpr size_t kBloque = 1 << 20;           // bytes read per call
constexpr uint64_t kMaxPrefijo = 4ull << 20;  // longest record a length prefix may frame
constexpr char kFinArchivo = 0x1A;

// "123," at the start of `s`: the stated length and the prefix size (digits and comma).
bool LeePrefijo(std::string_view s, uint64_t& largo, size_t& prefijo) {
  size_t i = 0;
  largo = 0;
  while (i < s.size() && i < 12 && s[i] >= '0' && s[i] <= '9') largo = largo * 10 + (s[i++] - '0');
  if (i == 0 || i >= s.size() || s[i] != ',') return false;
  prefijo = i + 1;
  return true;
}

// Whether the bytes are only what may follow a dump's end mark.
bool SoloRelleno(std::string_view s) {
  return s.find_first_not_of(std::string_view("\x1A\r\n \0", 5)) == std::string_view::npos;
}

// Whether the file holds a LF (read until the first one); CR: whether it holds a CR.
bool Contiene(const std::filesystem::path& ruta, char c) {
  std::ifstream f(ruta, std::ios::binary);
  std::vector<char> bloque(kBloque);
  while (f.read(bloque.data(), static_cast<std::streamsize>(bloque.size())) || f.gcount() > 0) {
    if (std::memchr(bloque.data(), c, static_cast<size_t>(f.gcount()))) return true;
  }
  return false;
}

std::string_view QuitaFinDeLinea(std::string_view s) {
  if (!s.empty() && s.back() == '\n') s.remove_suffix(1);
  if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
  return s;
}

std::string_view CuerpoTrasComa(std::string_view linea) {
  size_t coma = linea.find(',');
  return coma == std::string_view::npos ? linea : linea.substr(coma + 1);
}

}  // namespace

struct LectorSecuencial::Impl {
  std::ifstream f;
  Modo modo = Modo::Lineas;
  uint64_t quitar = 0;  // SinPrefijo: leading characters dropped
  uint64_t ranura = 0;  // Ranuras: slot length
  uint64_t tamano = 0;  // file size
  uint64_t total = 0;
  uint64_t numero = 0;
  bool terminado = false;
  bool finArchivo = false;
  std::vector<char> buf = std::vector<char>(kBloque);
  size_t ini = 0, fin = 0;
  uint64_t pos = 0;       // file offset of buf[ini]
  char finLinea = '\n';   // '\r' in a file without any LF
  uint64_t marcaFin = 0;  // offset + 1 of an early end mark (records after it are rejected)
  std::string ruta;
  std::string error;
  std::vector<std::string> avisos;
  std::string falla;  // storage of the current record's fault

  void Avanza(size_t n) { ini += n, pos += n; }

  std::string_view Disponible() const { return {buf.data() + ini, fin - ini}; }

  // Makes at least `n` bytes available from `ini` unless the file ends first.
  void Asegura(size_t n) {
    while (fin - ini < n && !finArchivo) {
      if (ini > 0) {
        std::memmove(buf.data(), buf.data() + ini, fin - ini);
        fin -= ini, ini = 0;
      }
      if (fin == buf.size()) buf.resize(std::max(buf.size() * 2, n));
      errno = 0;
      f.read(buf.data() + fin, static_cast<std::streamsize>(buf.size() - fin));
      fin += static_cast<size_t>(f.gcount());
      if (f.bad() && error.empty()) {
        error = fmt::format("Error de lectura en {} cerca del byte {}: {}", ruta, pos + fin - ini,
                            std::strerror(errno ? errno : EIO));
      }
      if (f.gcount() == 0 || f.bad()) finArchivo = true;
    }
  }

  // Length of the next line, line end included: through the next line feed or to the end.
  size_t LargoLinea() {
    size_t desde = 0;
    for (;;) {
      std::string_view d = Disponible();
      const void* lf = std::memchr(d.data() + desde, finLinea, d.size() - desde);
      if (lf) return static_cast<const char*>(lf) - d.data() + 1;
      if (finArchivo) return d.size();
      desde = d.size();
      Asegura(d.size() + kBloque);
    }
  }

  // Length of the framed record at `ini` (prefix, bytes, line end) when the prefix is sound.
  size_t LargoEnmarcado(size_t largoLinea) {
    uint64_t largo;
    size_t prefijo;
    if (!LeePrefijo(Disponible(), largo, prefijo) || largo > kMaxPrefijo) return 0;
    size_t finDatos = prefijo + static_cast<size_t>(largo);
    if (finDatos + 2 == largoLinea || finDatos + 1 == largoLinea) return largoLinea;
    if (finDatos < largoLinea) return 0;
    Asegura(finDatos + 3);
    std::string_view d = Disponible();
    if (finDatos >= d.size()) return finDatos == d.size() ? finDatos : 0;  // at the end
    size_t fin = d[finDatos] == finLinea           ? finDatos + 1
                 : d.substr(finDatos, 2) == "\r\n" ? finDatos + 2
                                                   : 0;
    return fin && SigueRegistro(d, fin) ? fin : 0;
  }

  // What follows a record: the end of the file, its end mark or the next length prefix.
  static bool SigueRegistro(std::string_view d, size_t pos) {
    return pos == d.size() || d[pos] == kFinArchivo || (d[pos] >= '0' && d[pos] <= '9');
  }

  // At an end mark: true when it ends the file. An early one (records follow) is skipped and
  // every record after it is rejected.
  bool EsFinal() {
    Asegura(kBloque);
    size_t hasta = std::min(fin - ini, kBloque);
    if (SoloRelleno(std::string_view(buf.data() + ini, hasta)) && finArchivo) return true;
    if (marcaFin == 0) marcaFin = pos + 1;
    Avanza(1);
    Asegura(2);
    if (Disponible().substr(0, 2) == "\r\n")
      Avanza(2);
    else if (!Disponible().empty() && Disponible()[0] == '\n')
      Avanza(1);
    return false;
  }

  // The record's fault, if any: what an early end mark or the frame says about it.
  void Juzga(Registro& r, std::string motivo) {
    if (marcaFin > 0) {
      motivo = fmt::format("registro después de la marca de fin de archivo (Ctrl-Z) del byte {}",
                           marcaFin - 1);
    }
    falla = std::move(motivo);
    r.falla = falla;
  }

  // A line whose length prefix names another length than its bytes.
  std::string PrefijoDiscorde(std::string_view linea) const {
    uint64_t largo;
    size_t prefijo;
    if (modo != Modo::Lineas || !LeePrefijo(linea, largo, prefijo)) return {};
    if (largo == linea.size() - prefijo) return {};
    return fmt::format("el largo declarado ({}) no coincide con el del registro ({}) en el byte {}",
                       largo, linea.size() - prefijo, pos);
  }

  bool SiguienteLinea(Registro& r) {
    for (;;) {
      Asegura(1);
      if (ini == fin) return false;
      if (buf[ini] != kFinArchivo) break;
      if (EsFinal()) return false;
    }
    size_t largo = LargoLinea();
    if (size_t enmarcado = LargoEnmarcado(largo)) largo = enmarcado;
    r.linea = QuitaFinDeLinea(Disponible().substr(0, largo));
    if (modo == Modo::SinPrefijo) {
      r.cuerpo = r.linea.substr(std::min<uint64_t>(quitar, r.linea.size()));
    } else {
      r.cuerpo = CuerpoTrasComa(r.linea);
    }
    Juzga(r, PrefijoDiscorde(r.linea));
    Avanza(largo);
    return true;
  }

  // The bytes from here to the end of the line, as a rejected record (a slot out of frame, or
  // the short tail of the file).
  bool FueraDeRanura(Registro& r, size_t largo, std::string motivo) {
    r.linea = QuitaFinDeLinea(Disponible().substr(0, largo));
    r.cuerpo = CuerpoTrasComa(r.linea);
    Juzga(r, std::move(motivo));
    Avanza(largo);
    return true;
  }

  bool SiguienteRanura(Registro& r) {
    if (ranura == 0) return false;
    for (;;) {
      Asegura(static_cast<size_t>(ranura));
      if (ini == fin) return false;
      if (buf[ini] != kFinArchivo) break;
      if (EsFinal()) return false;
    }
    std::string_view d = Disponible();
    if (d.size() < ranura) {
      if (SoloRelleno(d)) return false;
      return FueraDeRanura(r, d.size(),
                           fmt::format("registro incompleto al final del archivo: {} de {} bytes",
                                       d.size(), ranura));
    }
    if (d[ranura - 1] != '\n') {  // this slot is not one line: the record ends elsewhere
      size_t largo = LargoLinea();
      return FueraDeRanura(
          r, largo,
          fmt::format("el registro del byte {} ocupa {} bytes, no una ranura de {}", pos, largo,
                      ranura));
    }
    r.linea = QuitaFinDeLinea(d.substr(0, static_cast<size_t>(ranura)));
    r.cuerpo = CuerpoTrasComa(r.linea);
    Juzga(r, {});
    Avanza(static_cast<size_t>(ranura));
    return true;
  }

  // Slot length taken from the file: the first record's prefix, its bytes and its line end;
  // without a sound prefix, the first line's length.
  uint64_t RanuraDelArchivo() {
    size_t largoLinea = LargoLinea();
    size_t enmarcado = LargoEnmarcado(largoLinea);
    return enmarcado ? enmarcado : largoLinea;
  }

  // A slot length counted for CR LF line ends, in a file written with plain LF: one less.
  uint64_t AjustaFinDeLinea(uint64_t largo) {
    if (largo < 2) return largo;
    Asegura(static_cast<size_t>(largo));
    std::string_view d = Disponible();
    bool crlf = d.size() >= largo && d[largo - 1] == '\n';
    bool lf = d.size() >= largo - 1 && d[largo - 2] == '\n' && (largo < 3 || d[largo - 3] != '\r');
    return (!crlf && lf) ? largo - 1 : largo;
  }

  static std::unique_ptr<Impl> Abre(const std::filesystem::path& ruta) {
    auto impl = std::make_unique<Impl>();
    impl->ruta = ruta.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(ruta, ec)) return impl;
    impl->f.open(ruta, std::ios::binary);
    impl->tamano = impl->f ? std::filesystem::file_size(ruta, ec) : 0;
    if (ec) impl->tamano = 0;
    return impl;
  }

  // Rough record count of a line-mode file, from the first line's length.
  uint64_t EstimaTotal() {
    if (tamano == 0) return 0;
    Asegura(1);
    std::string_view d = Disponible();
    const void* lf = std::memchr(d.data(), '\n', d.size());
    size_t primera = lf ? static_cast<const char*>(lf) - d.data() + 1 : d.size();
    return std::max<uint64_t>(1, tamano / std::max<size_t>(1, primera));
  }
};

LectorSecuencial::LectorSecuencial(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
LectorSecuencial::LectorSecuencial(LectorSecuencial&&) noexcept = default;
LectorSecuencial& LectorSecuencial::operator=(LectorSecuencial&&) noexcept = default;
LectorSecuencial::~LectorSecuencial() = default;

LectorSecuencial LectorSecuencial::Lineas(const std::filesystem::path& ruta) {
  auto impl = Impl::Abre(ruta);
  if (impl->f.is_open() && impl->tamano > 0 && !Contiene(ruta, '\n') && Contiene(ruta, '\r')) {
    impl->finLinea = '\r';
    impl->avisos.push_back("el archivo no tiene ningún LF: se leyó cada CR como fin de línea (" +
                           impl->ruta + ")");
  }
  if (impl->f.is_open()) impl->total = impl->EstimaTotal();
  return LectorSecuencial(std::move(impl));
}

LectorSecuencial LectorSecuencial::SinPrefijo(const std::filesystem::path& ruta, uint64_t n) {
  auto lector = Lineas(ruta);
  lector.impl_->modo = Modo::SinPrefijo;
  lector.impl_->quitar = n;
  return lector;
}

LectorSecuencial LectorSecuencial::Ranuras(const std::filesystem::path& ruta,
                                           uint64_t largoRanura) {
  auto impl = Impl::Abre(ruta);
  impl->modo = Modo::Ranuras;
  if (impl->f.is_open() && impl->tamano > 0) {
    impl->ranura =
        largoRanura == 0 ? impl->RanuraDelArchivo() : impl->AjustaFinDeLinea(largoRanura);
    impl->total = impl->ranura ? impl->tamano / impl->ranura : 0;
  } else {
    impl->ranura = largoRanura;
  }
  return LectorSecuencial(std::move(impl));
}

bool LectorSecuencial::Abierto() const { return impl_ && impl_->f.is_open(); }
const std::string& LectorSecuencial::Error() const {
  static const std::string kNinguno;
  return impl_ ? impl_->error : kNinguno;
}
const std::vector<std::string>& LectorSecuencial::Avisos() const {
  static const std::vector<std::string> kNinguno;
  return impl_ ? impl_->avisos : kNinguno;
}
uint64_t LectorSecuencial::Total() const { return impl_ ? impl_->total : 0; }
uint64_t LectorSecuencial::LargoRanura() const {
  return impl_ && impl_->modo == Modo::Ranuras ? impl_->ranura : 0;
}

bool LectorSecuencial::Siguiente(Registro& r) {
  if (!Abierto() || impl_->terminado) return false;
  bool hay = impl_->modo == Modo::Ranuras ? impl_->SiguienteRanura(r) : impl_->SiguienteLinea(r);
  if (!hay) {
    impl_->terminado = true;
    return false;
  }
  r.numero = ++impl_->numero;
  return true;
}

}  // namespace orba::legacy
