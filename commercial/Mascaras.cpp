/*
 * Converts the voucher-type masks between field arrays and fixed-width records, and builds the
 * default ones. kDefinicionMascara places each field in the record. RegistroMascara writes the
 * fields into a record in the legacy code page, and LeeRegistroMascara cuts them back out and
 * trims them. MascaraPorDefecto fills a mask from the rule and account tables, LeeMascaras reads
 * the file record by record, and MascaraVenta picks a sales mask from the records it read.
 */
#include "commercial/Mascaras.h"

#include <fstream>

#include "legacy/BuscaArchivo.h"
#include "legacy/Campos.h"
#include "platform/PaginaCodigos.h"
#include "util/Utilidades.h"

namespace orba::comercial {

namespace U = Utilidades;

// Each field starts where the previous one ends (0+10=10, 10+55=65, ... 192+4=196), so the fields
// fill exactly the 196 bytes before the CR LF.
const std::array<DefinicionCampo, kCamposMascara> kDefinicionMascara = {{
    {0, 10, "C o V"},
    {10, 55, "Motivo"},
    {65, 2, "Comprobante"},
    {67, 1, "Debe-Haber"},
    {68, 15, "Neto Gravado"},
    {83, 15, "Neto no Gravado"},
    {98, 15, "IVA RI"},
    {113, 15, "IVA Adicional"},
    {128, 15, "IVA RNI"},
    {143, 15, "Percipcion IVA "},
    {158, 15, "Ing. Brutos"},
    {173, 15, "Ganancias"},
    {188, 4, "SubDiario"},
    {192, 4, "Nuevo Cpte."},
}};

namespace {

struct Regla {
  const char* tipo;
  const char* lado;
  const char* nuevo;
};

// Types are matched exactly, letter case included; a type in neither table gets no side and no new
// type.
constexpr Regla kReglasVentas[] = {
    {"FV", "D", "FC"},  {"NV", "H", "NC"}, {"DV", "D", "ND"}, {"FP", "D", "FP"}, {"PV", "H", "CB"},
    {"DB", "D", "DBC"}, {"FN", "H", "CC"}, {"V+", "D", "CC"}, {"V-", "H", "CC"},
};
constexpr Regla kReglasCompras[] = {
    {"FC", "H", "FCC"}, {"NC", "D", "NCC"}, {"DC", "H", "NDC"}, {"PG", "D", "PG"},
    {"FR", "D", "CC"},  {"RC", "H", "CC"},  {"GB", "H", "CC"},
};

// Accounts from "Neto Gravado" to "Ganancias".
constexpr const char* kCuentasVentas[] = {"43101", "43101", "21201", "21201",
                                          "21203", "21204", "21205", ""};
// One entry per column from kNetoGravado to kGanancias, in enum order.
constexpr const char* kCuentasCompras[] = {"13101", "13101", "11203", "11203",
                                           "11203", "11208", "11209", "11210"};

}  // namespace

std::string RegistroMascara(const Mascara& m) {
  std::string r(kLargoMascara - 2, ' ');
  for (int i = 0; i < kCamposMascara; ++i) {
    std::string bytes = plataforma::HaciaLegado(m[i]);
    const DefinicionCampo& d = kDefinicionMascara[i];
    // Text longer than the field is cut to its width, and shorter text leaves the rest blank:
    // "Ventas" fills bytes 0-5 of C o V, and bytes 6-9 stay blank.
    r.replace(d.offset, std::min<size_t>(bytes.size(), d.largo), bytes, 0, d.largo);
  }
  return r + "\r\n";
}

Mascara LeeRegistroMascara(std::string_view registro) {
  Mascara m;
  for (int i = 0; i < kCamposMascara; ++i) {
    const DefinicionCampo& d = kDefinicionMascara[i];
    m[i] = legacy::DecodificaTexto(legacy::Corta(registro, d.offset + 1, d.largo), false, false);
    // An all-blank field gives npos, and npos + 1 wraps to 0, so the whole field is erased.
    m[i].erase(m[i].find_last_not_of(' ') + 1);  // left-aligned: trailing blanks only
  }
  return m;
}

Mascara MascaraPorDefecto(bool ventas, std::string_view motivo, std::string_view tipo) {
  Mascara m;
  m[kCoV] = ventas ? "Ventas" : "Compras";
  m[kMotivo] = std::string(motivo);
  m[kComprobante] = std::string(tipo);
  for (const Regla& r : ventas ? std::span<const Regla>(kReglasVentas) : kReglasCompras) {
    if (tipo != r.tipo) continue;
    m[kDebeHaber] = r.lado;
    m[kNuevoComprobante] = r.nuevo;
  }
  const char* const* cuentas = ventas ? kCuentasVentas : kCuentasCompras;
  // Index i - kNetoGravado runs from 0 to 7 over the eight account columns; SubDiario stays empty.
  for (int i = kNetoGravado; i <= kGanancias; ++i) m[i] = cuentas[i - kNetoGravado];
  return m;
}

std::vector<Mascara> LeeMascaras(const std::filesystem::path& dir) {
  std::vector<Mascara> r;
  auto ruta = legacy::BuscaArchivo(dir, kArchivoMascaras);
  if (!ruta) return r;
  std::ifstream f(*ruta, std::ios::binary);
  // A short read ends the loop, so a trailing partial record is dropped; the CR LF stays in the
  // buffer but lies past every field.
  std::string registro(kLargoMascara, '\0');
  while (f.read(registro.data(), static_cast<std::streamsize>(kLargoMascara)))
    r.push_back(LeeRegistroMascara(registro));
  return r;
}

const Mascara* MascaraVenta(const std::vector<Mascara>& mascaras, std::string_view tipo) {
  for (const Mascara& m : mascaras) {
    if (m[kCoV].starts_with('V') && m[kComprobante] == tipo) return &m;
  }
  return nullptr;
}

}  // namespace orba::comercial
