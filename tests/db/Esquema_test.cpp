// The schema embedded in the library is the one in db/esquema, file by file, in name order.
#include "db/Esquema.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace orba {
namespace {

TEST(EsquemaEmbebido, CoincideConLosArchivosDelRepositorio) {
  std::filesystem::path dir = std::filesystem::path(ORBAMIG_SOURCE_DIR) / "db" / "esquema";
  if (!std::filesystem::exists(dir)) GTEST_SKIP() << "sin fuentes";
  std::set<std::string> nombres;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".sql") nombres.insert(e.path().filename().string());
  auto embebido = EsquemaEmbebido();
  ASSERT_EQ(embebido.size(), nombres.size());
  auto nombre = nombres.begin();
  for (const ArchivoEsquema& a : embebido) {
    EXPECT_EQ(a.nombre, *nombre);
    std::ifstream f(dir / *nombre++, std::ios::binary);
    std::stringstream texto;
    texto << f.rdbuf();
    EXPECT_EQ(a.sql, texto.str()) << a.nombre << " changed: the build must embed it again";
  }
}

}  // namespace
}  // namespace orba
