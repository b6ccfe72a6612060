#pragma once
// Streaming reader of sequential record files (.SEC): one line per record, "length,bytes" and a
// line end (CR LF or LF). The record body is the bytes after the first comma (a line without a
// comma is its own body). Files are read as bytes; memory does not grow with the file size.
// A sound length prefix frames its record, so CR or LF bytes inside binary records stay in
// their record. A record starting with Ctrl-Z (0x1A, the dump's end mark) ends the file.
// A plain-LF file read in fixed slots counted for CR LF has its slot length taken one less.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orba::legacy {

struct Registro {
  uint64_t numero = 0;      // 1-based record (line or slot) number
  std::string_view linea;   // the whole line or slot, without its line end
  std::string_view cuerpo;  // the record body (raw legacy bytes)
  // Empty for a sound record; otherwise why the file's bytes here form no whole record (a short
  // last slot, bytes after an early end mark, a length prefix its frame disagrees with): the
  // caller counts it as rejected with this reason.
  std::string_view falla;
};

class LectorSecuencial {
 public:
  enum class Modo { Lineas, Ranuras, SinPrefijo };

  // Line mode.
  static LectorSecuencial Lineas(const std::filesystem::path& ruta);
  // Fixed-slot mode: slot length given per file; 0 = the actual line length of the dump (taken
  // from the first record). Record count = file length / slot length, a trailing partial slot
  // is not read.
  static LectorSecuencial Ranuras(const std::filesystem::path& ruta, uint64_t largoRanura);
  // Line mode dropping `n` leading characters instead of cutting at the first comma.
  static LectorSecuencial SinPrefijo(const std::filesystem::path& ruta, uint64_t n);

  LectorSecuencial(LectorSecuencial&&) noexcept;
  LectorSecuencial& operator=(LectorSecuencial&&) noexcept;
  ~LectorSecuencial();

  bool Abierto() const;          // false when the file could not be opened
  uint64_t Total() const;        // slot count; in line mode an estimate from the size (0 if empty)
  uint64_t LargoRanura() const;  // slot length in use (0 in line mode)
  // The next record; false at the end. The views stay valid until the next call.
  bool Siguiente(Registro& r);
  // After the walk: the read error that ended it (empty: none), and notices on the framing.
  const std::string& Error() const;
  const std::vector<std::string>& Avisos() const;

 private:
  struct Impl;
  explicit LectorSecuencial(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace orba::legacy
