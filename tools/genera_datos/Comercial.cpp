// The commercial data set: every file the commercial wizard and the per-file window read.
#include "tools/genera_datos/Comercial.h"

#include <filesystem>

namespace orba::genera {

std::vector<Escrito> GeneraComercial(const Parametros& p) {
  std::filesystem::create_directories(DirectorioComercial(p));
  using namespace comercial;
  std::vector<Escrito> v = {EscribeTablas(p), EscribeMaestros(p)};
  for (auto& e : EscribeArticulos(p)) {
    v.push_back(std::move(e));
  }
  v.push_back(EscribeVentas(p));
  v.push_back(EscribeCompras(p));
  v.push_back(EscribeStock(p));
  return v;
}

}  // namespace orba::genera
