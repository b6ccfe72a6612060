// End to end: the dump batch of the commercial wizard, run by the tool itself, dumps a real
// Btrieve file with the built-in reader and leaves the .SEC file beside it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "legacy/btrieve/Volcado.h"
#include "platform/Proceso.h"
#include "soporte/DirectorioTemporal.h"

namespace orba::legacy::btrieve {
namespace {
namespace fs = std::filesystem;

TEST(SecuencializarConLectorPropio, VuelcaLaTablaDelDirectorioDeDatos) {
  const fs::path muestra = fs::path(ORBAMIG_SHARED_DIR) / "btrieve-samples" / "VARIABLE.DAT";
  const fs::path orbamig = fs::path(ORBAMIG_BINARY_DIR) / "orbamig";
  if (!fs::exists(muestra) || !fs::exists(orbamig)) GTEST_SKIP() << "sin muestras u orbamig";
  prueba::DirectorioTemporal dir;
  prueba::VariableEntorno sinComando("ORBAMIG_VOLCADO", std::nullopt);
  fs::create_directories(dir / "DATOS");
  fs::copy_file(muestra, dir / "DATOS" / "AR_TABLA.BTR");

  auto proceso = plataforma::Proceso::Inicia({orbamig.string(), "--silencioso", "secuencializar",
                                              "--dir", dir.Ruta().string(), "--grupos", "tablas"},
                                             dir.Ruta());
  ASSERT_TRUE(proceso.has_value());
  ASSERT_TRUE(proceso->Espera(std::chrono::seconds(120)));
  EXPECT_EQ(proceso->CodigoSalida(), 0);

  EXPECT_NE(prueba::LeeArchivo(dir / "Tmp.bat")
                .find("BUTIL -SAVE DATOS\\AR_TABLA.BTR "
                      "DATOS\\AR_TABLA.SEC"),
            std::string::npos);
  ASSERT_TRUE(Volcar(muestra, dir / "ESPERADO.SEC").ok);
  std::string sec = prueba::LeeArchivo(dir / "DATOS" / "AR_TABLA.SEC");
  EXPECT_EQ(sec.size(), fs::file_size(dir / "ESPERADO.SEC"));
  EXPECT_TRUE(sec == prueba::LeeArchivo(dir / "ESPERADO.SEC"));
}

}  // namespace
}  // namespace orba::legacy::btrieve
