/*
 * Builds source descriptors for the three record framings: EnLineas and SinPrefijo start from
 * EnRanuras and then overwrite the framing, so each other field keeps its Fuente default.
 */
#include "conversion/Fuente.h"

namespace orba::conversion {

Fuente EnRanuras(std::string rutina, std::string archivo, uint64_t ranura,
                 std::vector<std::string> vaciar) {
  Fuente f;
  f.rutina = std::move(rutina);
  f.archivo = std::move(archivo);
  f.lectura = Lectura::Ranuras;
  f.largo = ranura;
  f.vaciar = std::move(vaciar);
  return f;
}

Fuente EnLineas(std::string rutina, std::string archivo, std::vector<std::string> vaciar) {
  Fuente f = EnRanuras(std::move(rutina), std::move(archivo), 0, std::move(vaciar));
  f.lectura = Lectura::Lineas;
  return f;
}

Fuente SinPrefijo(std::string rutina, std::string archivo, uint64_t caracteres) {
  // SinPrefijo passes no vaciar, so a source built here empties no tables.
  Fuente f = EnRanuras(std::move(rutina), std::move(archivo), caracteres);
  f.lectura = Lectura::SinPrefijo;
  return f;
}

}  // namespace orba::conversion
