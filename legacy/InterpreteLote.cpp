// Parser of the dump batch's lines. "BUTIL -SAVE" takes its two files apart at the ".BTR"
// that ends the first one, so a data directory holding blanks keeps them.
#include "legacy/InterpreteLote.h"

#include "util/Utilidades.h"

namespace orba::legacy {
namespace U = Utilidades;
namespace {

// Letters a-z in upper case, every other byte as it is (so positions stay those of the line).
std::string MayusculasAscii(std::string_view t) {
  std::string m(t);
  for (char& c : m) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return m;
}

bool Empieza(std::string_view mayus, std::string_view prefijo) {
  return mayus.substr(0, prefijo.size()) == prefijo;
}

// "A:" to "Z:".
bool EsUnidad(std::string_view t) {
  return t.size() == 2 && t[1] == ':' && ((t[0] >= 'A' && t[0] <= 'Z'));
}

OrdenLote Volcado(std::string_view resto, std::string_view mayus) {
  OrdenLote o;
  size_t corte = mayus.find(".BTR");
  if (corte == std::string_view::npos) {
    o.tipo = OrdenLote::Desconocida;
    return o;
  }
  o.tipo = OrdenLote::Volcado;
  o.a = U::Trim(resto.substr(0, corte + 4));
  o.b = U::Trim(resto.substr(corte + 4));
  if (o.a.empty() || o.b.empty()) o.tipo = OrdenLote::Desconocida;
  return o;
}

OrdenLote Analiza(std::string_view linea) {
  std::string t = U::Trim(linea);
  std::string m = MayusculasAscii(t);
  if (Empieza(m, "FORCEDOS ")) {
    t = U::Trim(std::string_view(t).substr(9));
    m = MayusculasAscii(t);
  }
  OrdenLote o;
  if (t.empty() || m == "CD") return o;  // "CD" alone changes nothing
  if (EsUnidad(m))
    o.tipo = OrdenLote::Unidad;
  else if (Empieza(m, "CD "))
    o.tipo = OrdenLote::Directorio, o.a = U::Trim(t.substr(3));
  else if (m == "PAUSE")
    o.tipo = OrdenLote::Pausa;
  else if (m == "BTRIEVE" || Empieza(m, "BTRIEVE "))
    o.tipo = OrdenLote::Motor;
  else if (m == "BUTIL -STOP")
    o.tipo = OrdenLote::Detener;
  else if (Empieza(m, "BUTIL -SAVE "))
    o = Volcado(t.substr(12), std::string_view(m).substr(12));
  else if (m == "EXIT")
    o.tipo = OrdenLote::Salir;
  else
    o.tipo = OrdenLote::Desconocida;
  if (o.tipo == OrdenLote::Desconocida) o.a = t;
  return o;
}

}  // namespace

std::vector<OrdenLote> AnalizaLote(std::string_view texto) {
  std::vector<OrdenLote> ordenes;
  int numero = 0;
  while (!texto.empty()) {
    size_t fin = texto.find('\n');
    std::string_view linea = texto.substr(0, fin);
    texto = fin == std::string_view::npos ? std::string_view() : texto.substr(fin + 1);
    if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
    OrdenLote o = Analiza(linea);
    o.linea = ++numero;
    ordenes.push_back(std::move(o));
    if (ordenes.back().tipo == OrdenLote::Salir) break;
  }
  return ordenes;
}

}  // namespace orba::legacy
