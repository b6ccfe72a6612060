#pragma once
// MASCARAS.DAT as the mask grid sees it: fixed records of 198 bytes (legacy code page), 14
// fields and the line end, addressed by record number from 1. Reading gives one row of 14 texts
// per whole record; saving writes each edited field in place, at its record and field width,
// leaving every other byte of the file as it was.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "commercial/Mascaras.h"

namespace orba::comercial {

inline constexpr size_t kLargoRegistroMascara = kLargoMascara;
inline constexpr int kColumnasMascara = kCamposMascara;
// The first three fields ("C o V", "Motivo", "Comprobante") say which mask a record is: they are
// never edited.
inline constexpr int kPrimerCampoEditable = 3;
inline constexpr const char* kNombreArchivoMascaras = kArchivoMascaras;

// The record layout is the mask conversion's own.
using ColumnaMascara = DefinicionCampo;
inline const std::array<DefinicionCampo, kCamposMascara>& kDisenoMascara = kDefinicionMascara;

using FilaMascara = std::array<std::string, kColumnasMascara>;

// Every whole record of the file, its fields decoded from the legacy code page with the blanks
// on the right removed; a trailing part shorter than a record is not a record. An absent file
// gives no rows; an unreadable one gives no rows and `error`.
std::vector<FilaMascara> LeeFilasMascaras(const std::filesystem::path& archivo, std::string& error);

struct EdicionMascara {
  size_t registro = 0;  // 1-based record number
  int campo = 0;        // 0-based field index, kPrimerCampoEditable or later
  std::string texto;    // UTF-8
};

// Writes each edit at its place, blank-padded to the field's width. Nothing is written when any
// edit is refused (record missing, field not editable, text longer than the field or not
// representable in the legacy code page); the first refusal or write failure is returned as
// the operator's text, empty when every edit was written and flushed.
std::string GuardaMascaras(const std::filesystem::path& archivo,
                           const std::vector<EdicionMascara>& ediciones);

}  // namespace orba::comercial
