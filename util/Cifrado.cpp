// The INI cipher: authenticated secret-key encryption (XSalsa20-Poly1305) with a fresh nonce per
// value, stored as URL-safe base64 without padding, so the stored form holds only letters,
// digits, "-" and "_" and survives any INI file.
//
// The key is a setting: the environment variable ORBAMIG_CLAVE (any text, hashed to a key).
// Without it, a random key is generated once per installation and kept in the per-user data
// directory, in a file only its owner may read.
#include <sodium.h>

#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/Sistema.h"
#include "util/Aplicacion.h"
#include "util/Utilidades.h"

namespace orba::Utilidades {

namespace {

namespace fs = std::filesystem;
using Clave = std::array<unsigned char, crypto_secretbox_KEYBYTES>;
constexpr int kVariante = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
constexpr const char* kArchivoClave = "clave-cifrado";

void Inicializa() {
  if (sodium_init() < 0) throw std::runtime_error("No se pudo iniciar la biblioteca de cifrado");
}

std::string ABase64(const unsigned char* datos, size_t n) {
  std::string r(sodium_base64_ENCODED_LEN(n, kVariante), '\0');
  sodium_bin2base64(r.data(), r.size(), datos, n, kVariante);
  r.resize(r.find('\0'));
  return r;
}

std::optional<std::vector<unsigned char>> DeBase64(std::string_view texto) {
  if (texto.empty()) return std::vector<unsigned char>{};
  std::vector<unsigned char> r(texto.size());
  size_t n = 0;
  if (sodium_base642bin(r.data(), r.size(), texto.data(), texto.size(), nullptr, &n, nullptr,
                        kVariante) != 0) {
    return std::nullopt;
  }
  r.resize(n);
  return r;
}

std::optional<Clave> LeeClave(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) return std::nullopt;
  std::stringstream ss;
  ss << f.rdbuf();
  auto bytes = DeBase64(Trim(ss.str()));
  if (!bytes || bytes->size() != crypto_secretbox_KEYBYTES) return std::nullopt;
  Clave c;
  std::copy(bytes->begin(), bytes->end(), c.begin());
  return c;
}

Clave ClaveInstalacion() {
  fs::path ruta = Aplicacion::DirectorioUsuario() / kArchivoClave;
  if (auto c = LeeClave(ruta)) return *c;
  Clave nueva;
  randombytes_buf(nueva.data(), nueva.size());
  plataforma::CreaArchivoPrivado(ruta, ABase64(nueva.data(), nueva.size()) + "\n");
  if (auto c = LeeClave(ruta)) return *c;  // ours, or one another process stored first
  throw std::runtime_error("No se pudo guardar la clave de cifrado en " + ruta.string());
}

Clave ClaveEnUso() {
  Inicializa();
  const char* v = std::getenv("ORBAMIG_CLAVE");
  if (v == nullptr || *v == '\0') return ClaveInstalacion();
  Clave c;
  crypto_generichash(c.data(), c.size(), reinterpret_cast<const unsigned char*>(v),
                     std::char_traits<char>::length(v), nullptr, 0);
  return c;
}

}  // namespace

std::string Encripta(std::string_view texto) {
  Clave clave = ClaveEnUso();
  std::vector<unsigned char> caja(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                  texto.size());
  unsigned char* nonce = caja.data();
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(texto.data()), texto.size(), nonce,
                        clave.data());
  sodium_memzero(clave.data(), clave.size());
  return ABase64(caja.data(), caja.size());
}

// Empty when the stored text was not enciphered with the key in use (or was altered).
std::string Desencripta(std::string_view guardado) {
  Clave clave = ClaveEnUso();
  auto caja = DeBase64(Trim(guardado));
  constexpr size_t kCabecera = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
  std::string r;
  if (caja && caja->size() >= kCabecera) {
    std::string claro(caja->size() - kCabecera, '\0');
    const unsigned char* nonce = caja->data();
    if (crypto_secretbox_open_easy(
            reinterpret_cast<unsigned char*>(claro.data()), nonce + crypto_secretbox_NONCEBYTES,
            caja->size() - crypto_secretbox_NONCEBYTES, nonce, clave.data()) == 0) {
      r = std::move(claro);
    }
  }
  sodium_memzero(clave.data(), clave.size());
  return r;
}

}  // namespace orba::Utilidades
