#include "legacy/btrieve/Registros.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>

#include "legacy/btrieve/Colas.h"

namespace orba::legacy::btrieve {
namespace {

constexpr uint32_t kCabeceraPagina = 6;
constexpr uint16_t kPaginaDeDatos = 0x8000;

class Recolector {
 public:
  explicit Recolector(const Paginas& paginas)
      : pag_(paginas), cab_(paginas.Cab()), colas_(paginas) {}

  void Anade(const Bytes& ranura, uint64_t direccion) {
    RegistroLeido r;
    auto fijo = ranura.Tramo(cab_.Prefijo(), cab_.largoLogico).Crudo();
    r.datos.assign(reinterpret_cast<const char*>(fijo.data()), fijo.size());
    if (cab_.variable) colas_.Anade(ranura.Tramo(cab_.Prefijo() + cab_.largoLogico, 4), r.datos);
    if (cab_.posDuplicados != 0) {
      r.anterior = ranura.Cruzado(cab_.posDuplicados);
      r.siguiente = ranura.Cruzado(cab_.posDuplicados + 4);
    }
    r.direccion = direccion;
    registros_.push_back(std::move(r));
  }
  uint32_t Ranuras() const { return (cab_.tamPagina - kCabeceraPagina) / cab_.largoFisico; }
  uint64_t Posicion(uint32_t ranura) const {
    return kCabeceraPagina + uint64_t{ranura} * cab_.largoFisico;
  }
  std::vector<RegistroLeido> Fin() { return std::move(registros_); }

  const Paginas& pag_;
  const Cabecera& cab_;

 private:
  LectorColas colas_;
  std::vector<RegistroLeido> registros_;
};

// ---- 6.x: the current copy of every logical data page; a slot is live when its usage count,
// its first word, is not zero.
std::vector<RegistroLeido> RegistrosNuevos(const Paginas& paginas) {
  Recolector r(paginas);
  for (uint32_t l = 1; l < paginas.Logicas(); ++l) {
    if (paginas.TipoLogica(l) != kPaginaDatos) continue;
    Bytes pagina = paginas.Logica(l, kPaginaDatos);
    for (uint32_t i = 0; i < r.Ranuras(); ++i) {
      Bytes ranura = pagina.Tramo(r.Posicion(i), r.cab_.largoFisico);
      if (ranura.U16(0) != 0) r.Anade(ranura, uint64_t{l} * r.cab_.tamPagina + r.Posicion(i));
    }
  }
  return r.Fin();
}

// ---- old format: every page marked as a data page; deleted slots form a chain from the
// control record (each one's first four bytes point to the next), never-used slots are zero.
bool EsRanuraValida(const Paginas& paginas, uint32_t desplazamiento) {
  const Cabecera& c = paginas.Cab();
  uint32_t pagina = desplazamiento / c.tamPagina;
  uint32_t dentro = desplazamiento % c.tamPagina;
  return pagina >= 1 && pagina < c.paginas && dentro >= kCabeceraPagina &&
         (dentro - kCabeceraPagina) % c.largoFisico == 0 && dentro + c.largoFisico <= c.tamPagina;
}

std::unordered_set<uint32_t> RanurasBorradas(const Paginas& paginas) {
  std::unordered_set<uint32_t> borradas;
  for (uint32_t d = paginas.Cab().borrados; d != kNulo32;) {
    if (!EsRanuraValida(paginas, d) || !borradas.insert(d).second) {
      throw Danado(fmt::format("cadena de registros borrados rota en la posición {}", d));
    }
    d = paginas.Fisica(d / paginas.Tam()).Cruzado(d % paginas.Tam());
  }
  return borradas;
}

// Free pages are chained from the control record through bytes 6-9 of each page; the chain is
// followed only while it names pages of the file.
std::unordered_set<uint32_t> PaginasLibres(const Paginas& paginas) {
  std::unordered_set<uint32_t> libres;
  for (uint32_t p = paginas.Cab().libres; p != 0 && p < paginas.Cab().paginas;) {
    if (!libres.insert(p).second) break;
    p = paginas.Fisica(p).Cruzado(0x06);
  }
  return libres;
}

// A slot freed by the engine keeps a pointer in its first four bytes and zeros after it.
bool EsRanuraVacia(const Paginas& paginas, const Bytes& ranura, bool conPuntero) {
  auto b = ranura.Crudo();
  if (!std::all_of(b.begin() + 4, b.end(), [](uint8_t x) { return x == 0; })) return false;
  uint32_t puntero = ranura.Cruzado(0);
  if (puntero == 0) return true;
  return conPuntero && (puntero == kNulo32 || EsRanuraValida(paginas, puntero));
}

std::vector<RegistroLeido> RegistrosAntiguos(const Paginas& paginas, bool conPuntero) {
  Recolector r(paginas);
  auto borradas = RanurasBorradas(paginas);
  auto libres = PaginasLibres(paginas);
  for (uint32_t n = 1; n < r.cab_.paginas; ++n) {
    Bytes pagina = paginas.Fisica(n);
    if (!(pagina.U16(0x04) & kPaginaDeDatos) || libres.count(n)) continue;
    if (pagina.Cruzado(0) != n) throw Danado(fmt::format("la página {} lleva otro número", n));
    for (uint32_t i = 0; i < r.Ranuras(); ++i) {
      uint64_t direccion = uint64_t{n} * r.cab_.tamPagina + r.Posicion(i);
      Bytes ranura = pagina.Tramo(r.Posicion(i), r.cab_.largoFisico);
      if (borradas.count(direccion) || EsRanuraVacia(paginas, ranura, conPuntero)) continue;
      r.Anade(ranura, direccion);
    }
  }
  return r.Fin();
}

}  // namespace

std::vector<RegistroLeido> LeeRegistros(const Paginas& paginas) {
  const Cabecera& c = paginas.Cab();
  std::vector<RegistroLeido> registros;
  if (c.formato == Formato::Nuevo) {
    registros = RegistrosNuevos(paginas);
  } else {
    // A slot of zeros behind a pointer to another slot is a freed slot missing from the chain
    // only when taking it for a record would not match the engine's count.
    registros = RegistrosAntiguos(paginas, false);
    if (registros.size() != c.registros) registros = RegistrosAntiguos(paginas, true);
  }
  if (registros.size() != c.registros) {
    throw Danado(fmt::format("se encontraron {} registros y la cabecera indica {}",
                             registros.size(), c.registros));
  }
  return registros;
}

}  // namespace orba::legacy::btrieve
