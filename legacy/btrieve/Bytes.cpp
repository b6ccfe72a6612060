/*
 * Builds the reader's two kinds of ErrorBtrieve and implements the Bytes accessors. Every read
 * first passes through Comprueba, so any position or length reaching past the span throws instead
 * of touching memory outside it.
 */
#include "legacy/btrieve/Bytes.h"

#include <fmt/format.h>

namespace orba::legacy::btrieve {

ErrorBtrieve NoSoportado(const std::string& caracteristica) {
  return ErrorBtrieve("usa " + caracteristica + ", que el lector de Btrieve no admite");
}

ErrorBtrieve Danado(const std::string& detalle) {
  return ErrorBtrieve("el archivo está dañado o truncado (" + detalle + ")");
}

void Bytes::Comprueba(uint64_t pos, uint64_t largo) const {
  // Testing pos first keeps size - pos from wrapping. Comparing largo with the remainder, not pos
  // + largo with the size, keeps a huge largo from wrapping the sum back into range.
  if (pos > datos_.size() || largo > datos_.size() - pos) {
    throw Danado(fmt::format("se leen {} bytes en la posición {} de un bloque de {}", largo, pos,
                             datos_.size()));
  }
}

Bytes Bytes::Tramo(uint64_t desde, uint64_t largo) const {
  Comprueba(desde, largo);
  // subspan gives a view into the same bytes; nothing is copied.
  return Bytes(datos_.subspan(desde, largo));
}

uint8_t Bytes::U8(uint64_t pos) const {
  Comprueba(pos, 1);
  return datos_[pos];
}

uint16_t Bytes::U16(uint64_t pos) const {
  Comprueba(pos, 2);
  // Low byte first: bytes 34 12 give 0x1234.
  return static_cast<uint16_t>(datos_[pos] | (datos_[pos + 1] << 8));
}

uint32_t Bytes::U32(uint64_t pos) const {
  return static_cast<uint32_t>(U16(pos)) | (static_cast<uint32_t>(U16(pos + 2)) << 16);
}

uint32_t Bytes::Cruzado(uint64_t pos) const {
  // Bytes 01 00 02 00 give 0x00010002 here, but 0x00020001 through U32.
  return (static_cast<uint32_t>(U16(pos)) << 16) | U16(pos + 2);
}

std::string Bytes::Texto(uint64_t pos, uint64_t largo) const {
  Comprueba(pos, largo);
  return std::string(reinterpret_cast<const char*>(datos_.data() + pos), largo);
}

}  // namespace orba::legacy::btrieve
