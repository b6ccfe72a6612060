// Text of the dump batch. One engine load, one utility line per dumped file (each but the
// company files followed by a pause line), the engine stop and EXIT.
#include "legacy/LoteVolcado.h"

#include <algorithm>
#include <fstream>

#include "util/Utilidades.h"

namespace orba::legacy {
namespace U = Utilidades;
namespace {

constexpr const char* kFinLinea = "\r\n";

// Commercial files by box, in the batch's order. The masters file serves four boxes.
struct ArchivoComercial {
  std::array<int, 4> cajas;  // -1: unused slot
  const char* nombre;
};
constexpr ArchivoComercial kComerciales[] = {
    {{2, 6, 7, 8}, "AR_MAES"},     {{0, -1, -1, -1}, "AR_TABLA"}, {{4, -1, -1, -1}, "AR_PRMOV"},
    {{3, -1, -1, -1}, "AR_FCMOV"}, {{9, -1, -1, -1}, "AR_STOCK"}, {{1, -1, -1, -1}, "AR_ARTIC"},
};
constexpr int kCajaArticulos = 1;

// Payroll files by box: the two literals that follow the data prefix.
struct ArchivoSueldos {
  int caja;
  const char* primero;
  const char* segundo;
};
constexpr ArchivoSueldos kSueldos[] = {
    {0, "SUEATAB.BTR ", " SUEATAB.SEC"},  {3, "SUEALEG.BTR ", " SUEALEG.SEC"},
    {1, "SUEACON.BTR ", " SUEACON.SEC"},  {2, "SUEACONV.BTR ", " SUEACONV.SEC"},
    {4, "SUEAFAM.BTR", " SUEAFAM.SEC"},   {5, "SUEAEMP.BTR", " SUEAEMP.SEC"},
    {6, "SUEALIQ.BTR", " SUEALIQ.SEC"},   {6, "SUEACTRL.BTR", " SUEACTRL.SEC"},
    {7, "SUEACNAD.BTR", " SUEACNAD.SEC"}, {7, "SUEASUB.BTR", " SUEASUB.SEC"},
    {7, "SUEALEG.BTR", " SUEALEG.SEC"},
};

std::string Forcedos(const ParametrosVolcado& p) { return p.nt ? "Forcedos " : ""; }
std::string Pausa(const ParametrosVolcado& p) { return p.pausar ? "Pause" : ""; }

bool Marcada(const ParametrosVolcado& p, const ArchivoComercial& a) {
  for (int c : a.cajas) {
    if (c >= 0 && p.tablas[c]) return true;
  }
  return false;
}

std::string LineaComercial(const ParametrosVolcado& p, const std::string& d,
                           const std::string& nombre) {
  return Forcedos(p) + "BUTIL -SAVE " + d + nombre + ".BTR " + d + nombre + ".SEC";
}

// With no data prefix the literals are joined as they stand (two blanks between the names of the
// first boxes). With a prefix, joining them as they stand would split the target into "D\" and
// the name (or glue both names together); the names then go one blank apart.
std::string LineaSueldos(const ParametrosVolcado& p, const std::string& d,
                         const ArchivoSueldos& a) {
  if (d.empty()) return Forcedos(p) + "BUTIL -SAVE " + a.primero + a.segundo;
  return Forcedos(p) + "BUTIL -SAVE " + d + U::Trim(a.primero) + " " + d + U::Trim(a.segundo);
}

}  // namespace

std::string ADos(std::string_view ruta) {
  std::string r(ruta);
  for (char& c : r) {
    if (c == '/') c = '\\';
  }
  return r;
}

std::vector<std::string> ArchivosSecuenciales(const ParametrosVolcado& p) {
  std::vector<std::string> r;
  auto agrega = [&r](std::string nombre) {
    if (std::find(r.begin(), r.end(), nombre) == r.end()) r.push_back(std::move(nombre));
  };
  if (p.asistente == AsistenteVolcado::Comercial) {
    for (const ArchivoComercial& a : kComerciales) {
      if (Marcada(p, a)) agrega(std::string(a.nombre) + ".SEC");
    }
  } else {
    for (const ArchivoSueldos& a : kSueldos) {
      if (p.tablas[a.caja]) agrega(U::Trim(a.segundo));
    }
  }
  return r;
}

std::string RutaLote(const ParametrosVolcado& p) {
  return U::NormalizaPath(U::Trim(p.directorioSistema)) + "Tmp.bat";
}

std::string PrefijoDatos(const ParametrosVolcado& p) {
  std::string d = ADos(U::NormalizaPath(p.directorioDatos));
  return d.size() <= 1 ? std::string() : d;
}

std::vector<std::string> LineasVolcado(const ParametrosVolcado& p,
                                       const std::vector<EmpresaLista>& empresas) {
  std::vector<std::string> lineas;
  const std::string d = PrefijoDatos(p);
  if (p.asistente == AsistenteVolcado::Sueldos) {
    for (const ArchivoSueldos& a : kSueldos) {
      if (!p.tablas[a.caja]) continue;
      lineas.push_back(LineaSueldos(p, d, a));
      lineas.push_back(Pausa(p));
    }
    return lineas;
  }
  for (const ArchivoComercial& a : kComerciales) {
    if (!Marcada(p, a)) continue;
    lineas.push_back(LineaComercial(p, d, a.nombre));
    lineas.push_back(Pausa(p));
    if (a.cajas[0] != kCajaArticulos) continue;
    for (const EmpresaLista& e : empresas) lineas.push_back(LineaComercial(p, d, e.nombre));
  }
  return lineas;
}

std::string TextoLote(const ParametrosVolcado& p, const std::vector<EmpresaLista>& empresas) {
  const std::string ruta = RutaLote(p);
  const U::PartesPath partes = U::SeparaPath(ruta);
  std::vector<std::string> lineas = {partes.unidad, "CD " + ADos(partes.directorio), Pausa(p),
                                     Forcedos(p) + " BTRIEVE /P:2048 /T:BTRIEVE.TRN", Pausa(p)};
  for (std::string& l : LineasVolcado(p, empresas)) lineas.push_back(std::move(l));
  lineas.push_back(Forcedos(p) + "BUTIL -STOP");
  lineas.push_back("EXIT");
  std::string texto;
  for (const std::string& l : lineas) texto += l + kFinLinea;
  return texto;
}

bool EscribeLote(const std::string& ruta, const std::string& texto) {
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f << texto;
  f.close();
  return static_cast<bool>(f);
}

}  // namespace orba::legacy
