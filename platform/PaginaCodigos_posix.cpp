// Legacy code page through iconv. A single-byte code page (the DOS ones are) is decoded
// through a 256-entry table built once with iconv; encoding goes through iconv itself.
#include <errno.h>
#include <iconv.h>

#include <array>
#include <cstdlib>
#include <mutex>

#include "platform/PaginaCodigos.h"

namespace orba::plataforma {
namespace {

bool EsAscii(std::string_view s) {
  for (unsigned char c : s) {
    if (c >= 0x80) return false;
  }
  return true;
}

// iconv descriptor closed on destruction.
class Conversor {
 public:
  Conversor(const char* hacia, const char* desde) : cd_(iconv_open(hacia, desde)) {}
  ~Conversor() {
    if (Valido()) iconv_close(cd_);
  }
  Conversor(const Conversor&) = delete;
  Conversor& operator=(const Conversor&) = delete;
  bool Valido() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts `entrada`; each sequence that cannot be converted becomes `reemplazo` and the
  // conversion goes on after it (one byte of input is skipped, then the rest of a broken UTF-8
  // sequence is skipped too).
  std::string Convierte(std::string_view entrada, std::string_view reemplazo,
                        bool* incompleto = nullptr) {
    std::string salida;
    salida.reserve(entrada.size() * 2 + 8);
    char* in = const_cast<char*>(entrada.data());
    size_t inLeft = entrada.size();
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buf[1024];
    while (inLeft > 0) {
      char* out = buf;
      size_t outLeft = sizeof buf;
      size_t r = iconv(cd_, &in, &inLeft, &out, &outLeft);
      salida.append(buf, out - buf);
      if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
      if (errno == EINVAL && incompleto) *incompleto = true;
      salida.append(reemplazo);  // EILSEQ or EINVAL: skip the offending character
      SaltaCaracter(in, inLeft);
    }
    return salida;
  }

 private:
  static void SaltaCaracter(char*& in, size_t& inLeft) {
    ++in, --inLeft;
    while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80) ++in, --inLeft;
  }
  iconv_t cd_;
};

std::string LeePagina() {
  const char* v = std::getenv("ORBAMIG_CODEPAGE");
  return (v && *v) ? std::string(v) : std::string("CP850");
}

// Decoding table of a single-byte code page: UTF-8 of each byte (U+FFFD for a byte the page
// leaves undefined). Not used when a byte alone is an incomplete character (a multi-byte page):
// then every text goes through iconv.
struct Tabla {
  bool simple = false;
  std::array<std::string, 256> utf8;
};

const Tabla& TablaDecodificacion() {
  static const Tabla tabla = [] {
    Tabla t;
    Conversor c("UTF-8", PaginaLegado().c_str());
    if (!c.Valido()) return t;
    t.simple = true;
    bool incompleto = false;
    for (int b = 0; b < 256; ++b) {
      char byte = static_cast<char>(b);
      t.utf8[b] = c.Convierte(std::string_view(&byte, 1), "\xEF\xBF\xBD", &incompleto);
    }
    t.simple = !incompleto;
    return t;
  }();
  return tabla;
}

}  // namespace

const std::string& PaginaLegado() {
  static const std::string pagina = LeePagina();
  return pagina;
}

bool PaginaLegadoDisponible() {
  static const bool disponible = Conversor("UTF-8", PaginaLegado().c_str()).Valido();
  return disponible;
}

const std::array<std::string, 256>* TablaUnByte() {
  const Tabla& t = TablaDecodificacion();
  return t.simple ? &t.utf8 : nullptr;
}

std::string DesdeLegado(std::string_view bytes) {
  if (EsAscii(bytes)) return std::string(bytes);
  const Tabla& t = TablaDecodificacion();
  if (t.simple) {
    std::string s;
    s.reserve(bytes.size() + bytes.size() / 2);
    for (unsigned char c : bytes) s += t.utf8[c];
    return s;
  }
  static std::mutex m;
  std::lock_guard lock(m);
  static Conversor c("UTF-8", PaginaLegado().c_str());
  if (!c.Valido()) return std::string(bytes);
  return c.Convierte(bytes, "\xEF\xBF\xBD");
}

std::string HaciaLegado(std::string_view utf8) {
  if (EsAscii(utf8)) return std::string(utf8);
  static std::mutex m;
  std::lock_guard lock(m);
  static Conversor c(PaginaLegado().c_str(), "UTF-8");
  if (!c.Valido()) return std::string(utf8);
  return c.Convierte(utf8, "?");
}

}  // namespace orba::plataforma
