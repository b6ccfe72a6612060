#pragma once
// The company list: the companies whose article files follow the main one (dumped by the batch
// and read by the article conversion), each with the prefix of its article codes. Shipped as the
// configuration file config/empresas_articulos.txt (format documented there).
#include <filesystem>
#include <string>
#include <vector>

namespace orba::legacy {

struct EmpresaLista {
  std::string nombre;   // file base name (NAME.BTR / NAME.SEC)
  std::string prefijo;  // article code prefix, may be empty
};

struct ResultadoLista {
  std::vector<EmpresaLista> empresas;  // in file order
  std::string error;                   // Spanish text naming the file and line; empty when read
  std::filesystem::path ruta;          // the file read
  bool Ok() const { return error.empty(); }
};

// Reads a company list file.
ResultadoLista CargaListaEmpresas(const std::filesystem::path& ruta);

// Where the list is taken from: the file named by ORBAMIG_EMPRESAS when set; otherwise
// empresas_articulos.txt in the "config" folder beside the executable, in its parent, in
// share/orbamig above it, or in the source tree the tool was built from.
std::filesystem::path RutaListaEmpresas();

// The list from RutaListaEmpresas().
ResultadoLista ListaEmpresas();

}  // namespace orba::legacy
