#pragma once
// The lookup definitions file "consultas.cvl" and the values the lookup controller receives at
// start-up. No conversion opens a lookup window; the controller only keeps these values.
#include <filesystem>
#include <string>

namespace orba {

inline constexpr const char* kArchivoConsultas = "consultas.cvl";
inline constexpr int kLargoRegistroConsulta = 1202;

// Appends the standard lookup definitions: fixed-length records of 1202 bytes (caption 100,
// table or view 100, columns 500, condition 500, CR LF), texts left-aligned and blank-filled,
// starting at record (file length / 1202) + 1. False when the file cannot be written.
bool CreaConsultas(const std::filesystem::path& archivo);

// What the lookup controller receives at start-up.
struct ControladorConsultas {
  std::string gConnString;  // holds the password: never print or log it
  bool gUsarMascarasConsultas = false;
  std::string gRutaMascaraConsultas;
};
ControladorConsultas& Lib_ClsCons3();

}  // namespace orba
