/*
 * Reads MASCARAS.DAT into rows of texts and overwrites edited fields in place. Fila decodes each
 * field of a record from the legacy code page. GuardaMascaras first turns every edit into padded
 * bytes through Bytes, stopping at the first refusal. Only after all edits pass does it open the
 * file for read-write and seek to each field, so a refused edit leaves the file untouched.
 */
#include "commercial/ArchivoMascaras.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

#include "platform/PaginaCodigos.h"

namespace orba::comercial {

namespace {

namespace fs = std::filesystem;

std::string SinBlancosDerecha(std::string s) {
  // When every character is a blank, npos + 1 wraps to 0 and the whole string is erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

FilaMascara Fila(std::string_view registro) {
  FilaMascara fila;
  for (int i = 0; i < kColumnasMascara; ++i) {
    const ColumnaMascara& c = kDisenoMascara[i];
    fila[i] = SinBlancosDerecha(plataforma::DesdeLegado(registro.substr(c.offset, c.largo)));
  }
  return fila;
}

// The field's bytes, or the reason the edit cannot be stored.
std::string Bytes(const EdicionMascara& e, size_t registros, std::string& motivo) {
  // registros counts only whole records, so a trailing partial record cannot be edited.
  if (e.registro < 1 || e.registro > registros) {
    motivo = fmt::format("no existe el registro {} de {}", e.registro, kNombreArchivoMascaras);
    return {};
  }
  if (e.campo < kPrimerCampoEditable || e.campo >= kColumnasMascara) {
    motivo = fmt::format("el campo {} de las máscaras no se modifica", e.campo + 1);
    return {};
  }
  const ColumnaMascara& c = kDisenoMascara[e.campo];
  std::string bytes = plataforma::HaciaLegado(e.texto);
  // If the bytes do not decode back to the same text, some character had no legacy equivalent.
  if (plataforma::DesdeLegado(bytes) != e.texto) {
    motivo = fmt::format("\"{}\" ({}, registro {}) tiene caracteres que el archivo no admite",
                         e.texto, c.titulo, e.registro);
  } else if (bytes.size() > static_cast<size_t>(c.largo)) {
    motivo = fmt::format("\"{}\" ({}, registro {}) no cabe en {} caracteres", e.texto, c.titulo,
                         e.registro, c.largo);
  }
  // The bytes are padded even when refused; the caller checks motivo before using them.
  bytes.resize(static_cast<size_t>(c.largo), ' ');
  return bytes;
}

}  // namespace

std::vector<FilaMascara> LeeFilasMascaras(const fs::path& archivo, std::string& error) {
  std::vector<FilaMascara> filas;
  std::error_code ec;
  if (!fs::exists(archivo, ec)) return filas;
  std::ifstream f(archivo, std::ios::binary);
  std::string registro(kLargoRegistroMascara, '\0');
  // A read that cannot fill a whole record fails, which ends the loop and drops a short tail.
  while (f.read(registro.data(), static_cast<std::streamsize>(kLargoRegistroMascara))) {
    filas.push_back(Fila(registro));
  }
  // Reaching the end sets eof, including after a short tail; any other stop is reported.
  if (!f.eof()) error = "no se pudo leer " + archivo.string();
  return filas;
}

std::string GuardaMascaras(const fs::path& archivo, const std::vector<EdicionMascara>& ediciones) {
  std::error_code ec;
  const uintmax_t largo = fs::file_size(archivo, ec);
  if (ec) return "no se pudo abrir " + archivo.string() + ": " + ec.message();
  const size_t registros = largo / kLargoRegistroMascara;
  std::vector<std::string> bytes;
  for (const EdicionMascara& e : ediciones) {
    std::string motivo;
    bytes.push_back(Bytes(e, registros, motivo));
    if (!motivo.empty()) return motivo;
  }
  std::fstream f(archivo, std::ios::binary | std::ios::in | std::ios::out);
  for (size_t i = 0; f && i < ediciones.size(); ++i) {
    const EdicionMascara& e = ediciones[i];
    // Record 2 starts at byte 198, so a field at offset o is written at 198 + o.
    auto lugar = (e.registro - 1) * kLargoRegistroMascara + kDisenoMascara[e.campo].offset;
    f.seekp(static_cast<std::streamoff>(lugar));
    f.write(bytes[i].data(), static_cast<std::streamsize>(bytes[i].size()));
  }
  f.flush();
  if (!f) return "no se pudo escribir " + archivo.string();
  f.close();
  // A failed close is also reported, because the stream state is checked again afterwards.
  return f ? "" : "no se pudo escribir " + archivo.string();
}

}  // namespace orba::comercial
