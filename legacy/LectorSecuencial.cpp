// Streaming reader of sequential record files. The file is read in large blocks into one
// buffer that only grows for a record longer than the buffer, so memory does not depend on the
// file size and no record allocates.
//
// Framing: a record is "length,bytes" and a line end. When the length prefix is sound (the
// stated number of bytes is followed by a line end) it frames the record, so binary record
// bytes holding CR, LF or 0x1A stay inside their record; otherwise the line runs to the next
// line feed. A line starting with Ctrl-Z (0x1A) is the dump's end-of-file mark, not a record.
#include "legacy/LectorSecuencial.h"

#include <algorithm>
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

  std::string_view Disponible() const { return {buf.data() + ini, fin - ini}; }

  // Makes at least `n` bytes available from `ini` unless the file ends first.
  void Asegura(size_t n) {
    while (fin - ini < n && !finArchivo) {
      if (ini > 0) {
        std::memmove(buf.data(), buf.data() + ini, fin - ini);
        fin -= ini, ini = 0;
      }
      if (fin == buf.size()) buf.resize(std::max(buf.size() * 2, n));
      f.read(buf.data() + fin, static_cast<std::streamsize>(buf.size() - fin));
      fin += static_cast<size_t>(f.gcount());
      if (f.gcount() == 0) finArchivo = true;
    }
  }

  // Length of the next line, line end included: through the next line feed or to the end.
  size_t LargoLinea() {
    size_t desde = 0;
    for (;;) {
      std::string_view d = Disponible();
      const void* lf = std::memchr(d.data() + desde, '\n', d.size() - desde);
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
    size_t fin = d[finDatos] == '\n'               ? finDatos + 1
                 : d.substr(finDatos, 2) == "\r\n" ? finDatos + 2
                                                   : 0;
    return fin && SigueRegistro(d, fin) ? fin : 0;
  }

  // What follows a record: the end of the file, its end mark or the next length prefix.
  static bool SigueRegistro(std::string_view d, size_t pos) {
    return pos == d.size() || d[pos] == kFinArchivo || (d[pos] >= '0' && d[pos] <= '9');
  }

  bool SiguienteLinea(Registro& r) {
    Asegura(1);
    if (ini == fin || buf[ini] == kFinArchivo) return false;
    size_t largo = LargoLinea();
    if (size_t enmarcado = LargoEnmarcado(largo)) largo = enmarcado;
    r.linea = QuitaFinDeLinea(Disponible().substr(0, largo));
    if (modo == Modo::SinPrefijo) {
      r.cuerpo = r.linea.substr(std::min<uint64_t>(quitar, r.linea.size()));
    } else {
      r.cuerpo = CuerpoTrasComa(r.linea);
    }
    ini += largo;
    return true;
  }

  bool SiguienteRanura(Registro& r) {
    if (numero >= total) return false;
    Asegura(static_cast<size_t>(ranura));
    if (fin - ini < ranura || buf[ini] == kFinArchivo) return false;
    r.linea = QuitaFinDeLinea(Disponible().substr(0, static_cast<size_t>(ranura)));
    r.cuerpo = CuerpoTrasComa(r.linea);
    ini += static_cast<size_t>(ranura);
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
