// The lookup definitions file written at start-up when it is missing.
#include "startup/Consultas.h"

#include <fstream>
#include <string_view>
#include <system_error>

namespace orba {
namespace {

// The three texts of one record, as views of string literals.
struct Consulta {
  std::string_view titulo;
  std::string_view tabla;
  std::string_view columnas;
};

// The TECNICOS record is written twice, as the product always did.
constexpr Consulta kConsultas[] = {
    {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|"},
    {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
    {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
    {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
    {"VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|"},
    {"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"},
    {"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"},
    {"MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
};

// The text is cut to ancho and filled with blanks: "CLIENTES" in 100 becomes 8 letters and 92
// blanks.
void Campo(std::string& registro, std::string_view texto, size_t ancho) {
  std::string c(texto.substr(0, ancho));
  c.resize(ancho, ' ');
  registro += c;
}

// 100 + 100 + 500 + 500 + 2 = 1202 = kLargoRegistroConsulta; the condition field is always blank.
std::string Registro(const Consulta& c) {
  std::string r;
  r.reserve(kLargoRegistroConsulta);
  Campo(r, c.titulo, 100);
  Campo(r, c.tabla, 100);
  Campo(r, c.columnas, 500);
  Campo(r, "", 500);
  r += "\r\n";
  return r;
}

}  // namespace

bool CreaConsultas(const std::filesystem::path& archivo) {
  std::error_code ec;
  // A missing file or a size error gives length 0, and then trunc creates the file, which in|out
  // alone would not.
  uintmax_t largo =
      std::filesystem::exists(archivo, ec) ? std::filesystem::file_size(archivo, ec) : 0;
  if (ec) largo = 0;
  std::fstream f(archivo, std::ios::binary | std::ios::in | std::ios::out |
                              (largo == 0 ? std::ios::trunc : std::ios::openmode{}));
  if (!f) return false;
  // Record numbers count whole records; a partial last record is overwritten.
  f.seekp(static_cast<std::streamoff>(largo / kLargoRegistroConsulta * kLargoRegistroConsulta));
  // Each call appends all eight records again, even when they are already in the file.
  for (const auto& c : kConsultas) f << Registro(c);
  // The flush result reports whether everything was written.
  return static_cast<bool>(f.flush());
}

// A function-local static, built on the first call and shared by every caller.
ControladorConsultas& Lib_ClsCons3() {
  static ControladorConsultas controlador;
  return controlador;
}

}  // namespace orba
