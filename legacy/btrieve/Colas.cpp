#include "legacy/btrieve/Colas.h"

#include <fmt/format.h>

namespace orba::legacy::btrieve {
namespace {

constexpr uint32_t kInicioFragmentos = 0x0C;
constexpr uint16_t kEntradaLibre = 0xFFFF;
constexpr uint16_t kContinua = 0x8000;

}  // namespace

LectorColas::Puntero LectorColas::Decodifica(const Bytes& b) {
  Puntero p;
  p.pagina = (uint32_t{b.U8(0)} << 16) | (uint32_t{b.U8(2)} << 8) | b.U8(1);
  p.fragmento = b.U8(3);
  return p;
}

Bytes LectorColas::PaginaVariable(uint32_t numero) const {
  const Cabecera& c = paginas_.Cab();
  if (c.formato == Formato::Nuevo) return paginas_.Logica(numero, kPaginaVariable);
  if (numero == 0 || numero >= c.paginas) {
    throw Danado(fmt::format("puntero a la página variable {} fuera del archivo", numero));
  }
  Bytes p = paginas_.Fisica(numero);
  if ((p.U16(0x04) & 0x8000) != 0 || p.Cruzado(0) != numero) {
    throw Danado(fmt::format("la página {} no es una página de partes variables", numero));
  }
  return p;
}

LectorColas::Puntero LectorColas::Fragmento(Puntero p, std::string& destino) {
  if (!vistos_.insert((uint64_t{p.pagina} << 8) | p.fragmento).second) {
    throw Danado(
        fmt::format("el fragmento {} de la página {} se alcanza dos veces", p.fragmento, p.pagina));
  }
  Bytes pag = PaginaVariable(p.pagina);
  const uint32_t tam = pag.Tamano();
  const uint32_t cuenta = pag.U16(0x0A);
  const uint64_t directorio = uint64_t{tam} - 2 - 2ull * cuenta;
  if (p.fragmento >= cuenta || 2ull * cuenta + 2 > tam - kInicioFragmentos) {
    throw Danado(fmt::format("fragmento {} inexistente en la página {}", p.fragmento, p.pagina));
  }
  auto entrada = [&](uint32_t f) { return pag.U16(tam - 2 - 2 * f); };
  uint16_t propia = entrada(p.fragmento);
  uint32_t siguiente = p.fragmento + 1;
  while (siguiente < cuenta && entrada(siguiente) == kEntradaLibre) ++siguiente;
  uint32_t inicio = propia & 0x7FFF;
  uint32_t fin = entrada(siguiente) & 0x7FFF;
  if (propia == kEntradaLibre || inicio < kInicioFragmentos || fin < inicio || fin > directorio) {
    throw Danado(
        fmt::format("fragmento {} de la página {} con límites no válidos", p.fragmento, p.pagina));
  }
  Bytes datos = pag.Tramo(inicio, fin - inicio);
  bool encadenado = paginas_.Cab().formato == Formato::Nuevo || (propia & kContinua) != 0;
  Puntero proximo{0xFFFFFF, 0xFF};
  uint32_t salto = 0;
  if (encadenado) {
    proximo = Decodifica(datos.Tramo(0, 4));
    salto = 4;
  }
  auto crudo = datos.Crudo().subspan(salto);
  destino.append(reinterpret_cast<const char*>(crudo.data()), crudo.size());
  return proximo;
}

void LectorColas::Anade(const Bytes& puntero, std::string& destino) {
  for (Puntero p = Decodifica(puntero); !p.Nulo();) p = Fragmento(p, destino);
}

}  // namespace orba::legacy::btrieve
