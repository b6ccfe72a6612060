/*
 * Maps page numbers to byte ranges of the file. Old-format files are read by physical number,
 * after checking that the header's page count fits the file. For 6.x the constructor loads the
 * page allocation tables into mapa_, from logical page to physical page and type. Logica then
 * checks both the table entry and the page's own header before returning it. Desplazamiento adds
 * the 4096-byte shift once CargaTablas has set salto_, so every later Fisica call, including
 * Logica's, reads at the shifted place.
 */
#include "legacy/btrieve/Paginas.h"

#include <fmt/format.h>

namespace orba::legacy::btrieve {
namespace {

constexpr uint32_t kNoAsignada = 0xFFFFFF;
// Tools that walk large 6.0/6.1 files report that from the 31st allocation table on, pages
// lie 4096 bytes further than page number times page size. Taken into account only when the
// table is not found at its computed place but is found there.
constexpr uint32_t kTablasAntesDelSalto = 30;
constexpr uint64_t kSalto = 4096;

bool EsTabla(const Bytes& archivo, uint64_t desde, uint32_t tam) {
  // A file too short is "not a table" rather than an error, so the caller can try the other copy.
  if (desde > archivo.Tamano() || archivo.Tamano() - desde < tam) return false;
  return archivo.U8(desde) == 'P' && archivo.U8(desde + 1) == 'P';
}

}  // namespace

Paginas::Paginas(const Bytes& archivo, const Cabecera& cabecera)
    : archivo_(archivo), cab_(cabecera) {
  if (cab_.formato == Formato::Antiguo) {
    if (uint64_t{cab_.paginas} > Fisicas()) {
      throw Danado(fmt::format("la cabecera cuenta {} páginas y el archivo tiene {}", cab_.paginas,
                               Fisicas()));
    }
    return;
  }
  CargaTablas();
}

uint64_t Paginas::Desplazamiento(uint64_t fisica) const {
  uint64_t desde = fisica * cab_.tamPagina;
  if (salto_ != 0 && fisica >= salto_) desde += kSalto;
  return desde;
}

Bytes Paginas::Fisica(uint64_t n) const {
  uint64_t desde = Desplazamiento(n);
  if (desde > archivo_.Tamano() || archivo_.Tamano() - desde < cab_.tamPagina) {
    throw Danado(fmt::format("la página {} está fuera del archivo", n));
  }
  return archivo_.Tramo(desde, cab_.tamPagina);
}

Bytes Paginas::TablaVigente(uint32_t par) const {
  // Pairs lie tam/4 pages apart, each followed by the pages it maps. With 1024-byte pages, pair 0
  // is pages 2-3 and pair 1 is pages 258-259.
  uint64_t primera = 2 + uint64_t{par} * (cab_.tamPagina / 4);
  std::optional<Bytes> vigente;
  for (uint64_t n : {primera, primera + 1}) {
    if (!EsTabla(archivo_, Desplazamiento(n), cab_.tamPagina)) continue;
    Bytes t = Fisica(n);
    // Between two valid copies, the larger count at 0x04 wins; on a tie the first is kept.
    if (!vigente || t.U32(0x04) > vigente->U32(0x04)) vigente = t;
  }
  if (!vigente) throw Danado(fmt::format("falta la tabla de asignación de páginas {}", par));
  return *vigente;
}

void Paginas::CargaTablas() {
  const uint32_t porTabla = cab_.tamPagina / 4 - 2;
  // Logical pages run from 1 to paginas - 1, and mapa_[0] stays unassigned. The header check has
  // already refused paginas equal to 0.
  const uint64_t logicas = cab_.paginas - 1;
  if (logicas > Fisicas()) {
    throw Danado(fmt::format("la cabecera cuenta {} páginas lógicas y el archivo tiene {} páginas",
                             logicas, Fisicas()));
  }
  mapa_.assign(logicas + 1, Entrada{});
  for (uint32_t par = 0; uint64_t{par} * porTabla < logicas; ++par) {
    uint64_t primera = 2 + uint64_t{par} * (cab_.tamPagina / 4);
    // salto_ is set before TablaVigente reads this pair, so this table and every later page are
    // read 4096 bytes further on.
    if (par == kTablasAntesDelSalto && salto_ == 0 &&
        !EsTabla(archivo_, primera * cab_.tamPagina, cab_.tamPagina) &&
        EsTabla(archivo_, primera * cab_.tamPagina + kSalto, cab_.tamPagina)) {
      salto_ = primera;
    }
    Bytes tabla = TablaVigente(par);
    // Entry j lies at 4 + 4j. Entries stop at the last logical page even when the table has room
    // for more.
    for (uint32_t j = 1; j <= porTabla && uint64_t{par} * porTabla + j <= logicas; ++j) {
      uint32_t pos = 4 + 4 * j;
      // The page number is split around the type byte. For example, bytes 00 t 05 01 give physical
      // page 0x000105 of type t.
      uint32_t fisica =
          (uint32_t{tabla.U8(pos)} << 16) | (uint32_t{tabla.U8(pos + 3)} << 8) | tabla.U8(pos + 2);
      Entrada& e = mapa_[uint64_t{par} * porTabla + j];
      e.fisica = fisica;
      // An unassigned entry gets type 0, which TipoLogica also returns outside the map.
      e.tipo = fisica == kNoAsignada ? 0 : tabla.U8(pos + 1);
    }
  }
}

uint8_t Paginas::TipoLogica(uint32_t l) const {
  return (l == 0 || l >= mapa_.size()) ? 0 : mapa_[l].tipo;
}

Bytes Paginas::Logica(uint32_t l, uint8_t tipo) const {
  if (TipoLogica(l) != tipo) {
    throw Danado(fmt::format("la página lógica {} no es de tipo '{}' en la tabla de asignación", l,
                             static_cast<char>(tipo)));
  }
  Bytes p = Fisica(mapa_[l].fisica);
  // The page repeats its own logical number in the same split form and its type at byte 1. A
  // mismatch means the table points at the wrong page.
  uint32_t propia = (uint32_t{p.U8(0)} << 16) | p.U16(2);
  if (p.U8(1) != tipo || propia != l) {
    throw Danado(fmt::format("la página física {} no es la copia de la página lógica {}",
                             mapa_[l].fisica, l));
  }
  return p;
}

}  // namespace orba::legacy::btrieve
