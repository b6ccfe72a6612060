// The code translation file: its fixed layout and how the voucher conversion reads it back.
#include "commercial/NuevosCodigos.h"

#include <gtest/gtest.h>

#include "soporte/DirectorioTemporal.h"

namespace orba::comercial {
namespace {

using prueba::ConDirectorioTemporal;
using prueba::EscribeArchivo;

TEST(NuevosCodigos, LineaDeAnchoFijo) {
  // The line is the two-letter type, then the legacy code trimmed and padded to 15, then the new
  // code padded to 15. For example, "  15  " becomes "15" followed by 13 spaces.
  EXPECT_EQ(LineaNuevoCodigo("CL", "  15  ", "112010015"), "CL15             112010015      ");
  EXPECT_EQ(LineaNuevoCodigo("VE", "7", "7"), "VE7              7              ");
}

class NuevosCodigosArchivo : public ConDirectorioTemporal {};

// Only client lines are kept, and the type letters may be lower case. Legacy codes match without
// regard to case or surrounding spaces, and the first line for a code wins, so "ABC" keeps
// 112010016. A final line ending in LF alone is also read. Codes that are absent or belong to
// other types give "".
TEST_F(NuevosCodigosArchivo, SoloClientesYLaPrimeraLineaDeCadaCodigo) {
  EscribeArchivo(dir / "NEWCOD.TXT", LineaNuevoCodigo("PR", "15", "211010015") + "\r\n" +
                                         LineaNuevoCodigo("CL", "15", "112010015") + "\r\n" +
                                         LineaNuevoCodigo("cl", "abc", "112010016") + "\r\n" +
                                         LineaNuevoCodigo("CL", "ABC", "112010099") + "\r\n" +
                                         LineaNuevoCodigo("VE", "8", "8") + "\n");
  auto t = NuevosCodigos::Lee(dir.Ruta());
  ASSERT_TRUE(t.has_value());
  const std::pair<const char*, const char*> casos[] = {
      {"15", "112010015"}, {" 15 ", "112010015"}, {"Abc", "112010016"}, {"8", ""}, {"99", ""}};
  for (const auto& [legado, nuevo] : casos) EXPECT_EQ(t->Busca(legado), nuevo) << legado;
}

TEST_F(NuevosCodigosArchivo, SinArchivoNoHayTraduccion) {
  EXPECT_FALSE(NuevosCodigos::Lee(dir.Ruta()).has_value());
  VaciaNuevosCodigos();
  EXPECT_FALSE(LeeNuevosCodigos(dir.Ruta(), "CL", "1").has_value());
}

// The first read is cached, so rewriting the file changes nothing until VaciaNuevosCodigos clears
// the cache. The last clear keeps the cached table from reaching other tests.
TEST_F(NuevosCodigosArchivo, LaCacheSeLeeUnaVezHastaVaciarla) {
  VaciaNuevosCodigos();
  EscribeArchivo(dir / "newcod.txt", LineaNuevoCodigo("CL", "1", "112010001") + "\r\n");
  EXPECT_EQ(LeeNuevosCodigos(dir.Ruta(), "CL", "1"), "112010001");
  EscribeArchivo(dir / "newcod.txt", LineaNuevoCodigo("CL", "1", "112010777") + "\r\n");
  EXPECT_EQ(LeeNuevosCodigos(dir.Ruta(), "CL", "1"), "112010001");
  VaciaNuevosCodigos();
  EXPECT_EQ(LeeNuevosCodigos(dir.Ruta(), "CL", "1"), "112010777");
  VaciaNuevosCodigos();
}

}  // namespace
}  // namespace orba::comercial
