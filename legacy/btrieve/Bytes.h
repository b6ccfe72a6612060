#pragma once
// Bounds-checked reading of the little-endian values of a Btrieve file. Every access outside
// the bytes throws ErrorBtrieve, so a damaged file can never make the reader step outside its
// buffer.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace orba::legacy::btrieve {

// A file the reader cannot dump: damaged, or using a feature it does not support. The text is
// the reason, in Spanish, without the file name (the caller adds it).
class ErrorBtrieve : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file uses a feature the reader does not handle ("registros comprimidos", ...).
ErrorBtrieve NoSoportado(const std::string& caracteristica);
// The file is damaged: `detalle` says where.
ErrorBtrieve Danado(const std::string& detalle);

class Bytes {
 public:
  Bytes() = default;
  explicit Bytes(std::span<const uint8_t> datos) : datos_(datos) {}

  size_t Tamano() const { return datos_.size(); }
  // `largo` bytes from `desde`; throws when they do not all lie inside.
  Bytes Tramo(uint64_t desde, uint64_t largo) const;
  std::span<const uint8_t> Crudo() const { return datos_; }

  uint8_t U8(uint64_t pos) const;
  uint16_t U16(uint64_t pos) const;  // little-endian word
  uint32_t U32(uint64_t pos) const;  // little-endian double word
  // 32-bit value stored high word first, each word little-endian.
  uint32_t Cruzado(uint64_t pos) const;
  std::string Texto(uint64_t pos, uint64_t largo) const;

 private:
  void Comprueba(uint64_t pos, uint64_t largo) const;
  std::span<const uint8_t> datos_;
};

inline constexpr uint32_t kNulo32 = 0xFFFFFFFFu;

}  // namespace orba::legacy::btrieve
