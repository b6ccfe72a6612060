/*
 * Runs the reader's stages for one file held in memory: control record, page access, records in
 * physical order, then an optional key-0 sort. The record bytes are moved out in that order.
 * LineaVolcado frames one record: "abc" becomes "3,abc\r\n".
 */
#include "legacy/btrieve/Lector.h"

#include "legacy/btrieve/OrdenClave.h"
#include "legacy/btrieve/Registros.h"

namespace orba::legacy::btrieve {

std::vector<std::string> LeeRegistrosBtrieve(std::span<const uint8_t> datos, Orden orden) {
  Bytes archivo(datos);
  Cabecera cabecera = LeeCabecera(archivo);
  Paginas paginas(archivo, cabecera);
  std::vector<RegistroLeido> leidos = LeeRegistros(paginas);
  if (orden == Orden::Clave0) OrdenaPorClave0(leidos, paginas);
  std::vector<std::string> registros;
  registros.reserve(leidos.size());
  // Moving leaves each RegistroLeido's datos empty; only the returned copy is used.
  for (auto& r : leidos) registros.push_back(std::move(r.datos));
  return registros;
}

std::string LineaVolcado(const std::string& registro) {
  std::string linea = std::to_string(registro.size());
  linea += ',';
  linea += registro;
  linea += "\r\n";
  return linea;
}

}  // namespace orba::legacy::btrieve
