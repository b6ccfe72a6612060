#pragma once
// The article master: AR_ARTIC.SEC, then the article file of each company of the configured
// company list (their codes prefixed from the second company on, and one price list per
// company in V_MA_PRECIOS).
#include <filesystem>
#include <string>
#include <vector>

#include "corrida/Contexto.h"

namespace orba::comercial {

// One entry of the company list: the base name of its file (name + ".SEC") and its prefix.
struct EmpresaArticulos {
  std::string nombre;
  std::string prefijo;
};

// Length of a record slot of the article files.
inline constexpr uint64_t kLargoArticulo = 517;

// The article key: prefix "." code from the second company of the list on (k > 1, when the
// prefix is not blank), the code alone otherwise; trimmed and right-aligned to 25.
std::string ClaveArticulo(std::string_view codigo, int k, std::string_view prefijo);

// Reads the main file and then every company file; a company file that does not exist is
// noted in the run report and skipped. ARTICULO.ERR is created once per run and lists the
// failed writes of every file (article code and trimmed description).
void ImportaArticulos(Contexto& ctx, const std::filesystem::path& dirDatos,
                      const std::string& tituloProveedor,
                      const std::vector<EmpresaArticulos>& empresas);

// The per-file window's "Iniciar Articulos": the one file at `ruta` (four leading characters
// dropped from each line), prices and taxes read two positions earlier, a blank unit NULL, no
// company files, no price rows, no error file; a failed write goes to the error dialog. Ends
// with "Proceso Finalizado!!!".
void ImportaArticulosArchivo(Contexto& ctx, std::string_view ruta,
                             const std::string& tituloProveedor);

}  // namespace orba::comercial
