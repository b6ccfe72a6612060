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

namespace {

struct Extension {
  uint32_t inicio = 0;
  uint32_t fin = 0;
  uint16_t entrada = 0;  // the fragment's directory entry
};

// The bytes of fragment `f`: the directory at the end of the page holds one word per fragment
// (its offset) plus one marking the end of the last; a fragment ends where the next used entry
// begins.
Extension LimitesFragmento(const Bytes& pag, uint32_t pagina, uint8_t f) {
  const uint32_t tam = static_cast<uint32_t>(pag.Tamano());
  const uint32_t cuenta = pag.U16(0x0A);
  if (f >= cuenta || 2ull * cuenta + 2 > tam - kInicioFragmentos) {
    throw Danado(fmt::format("fragmento {} inexistente en la página {}", f, pagina));
  }
  auto entrada = [&](uint32_t i) { return pag.U16(tam - 2 - 2 * i); };
  uint32_t siguiente = f + 1u;
  while (siguiente < cuenta && entrada(siguiente) == kEntradaLibre) ++siguiente;
  Extension e{static_cast<uint32_t>(entrada(f) & 0x7FFF), entrada(siguiente) & 0x7FFFu, entrada(f)};
  if (e.entrada == kEntradaLibre || e.inicio < kInicioFragmentos || e.fin < e.inicio ||
      e.fin > tam - 2 - 2 * cuenta) {
    throw Danado(fmt::format("fragmento {} de la página {} con límites no válidos", f, pagina));
  }
  return e;
}

}  // namespace

LectorColas::Puntero LectorColas::Fragmento(Puntero p, std::string& destino) {
  if (!vistos_.insert((uint64_t{p.pagina} << 8) | p.fragmento).second) {
    throw Danado(
        fmt::format("el fragmento {} de la página {} se alcanza dos veces", p.fragmento, p.pagina));
  }
  Bytes pagina = PaginaVariable(p.pagina);
  Extension e = LimitesFragmento(pagina, p.pagina, p.fragmento);
  Bytes datos = pagina.Tramo(e.inicio, e.fin - e.inicio);
  // 6.x fragments always begin with the pointer to the next one; old ones only when flagged.
  Puntero proximo{0xFFFFFF, 0xFF};
  uint32_t salto = 0;
  if (paginas_.Cab().formato == Formato::Nuevo || (e.entrada & kContinua) != 0) {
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
