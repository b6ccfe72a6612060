// The dump as a file: the exact bytes BUTIL -SAVE writes, progress, and what a failed dump
// leaves behind (nothing under the target's name).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "Construye.h"
#include "legacy/btrieve/Volcado.h"
#include "soporte/DirectorioTemporal.h"

namespace orba::legacy::btrieve {
namespace {
namespace fs = std::filesystem;
using namespace orba::prueba;

// Two 8-byte records whose bytes include a line end and the end-of-file mark.
std::string Archivo() {
  Antiguo a;
  std::string r1(
      "\x02\x00"
      "b\r\n\x1A\x00z",
      8);
  std::string r2(
      "\x01\x00"
      "a,12,x",
      8);
  a.ranuras = {r1, r2};
  a.registros = 2;
  return a.Bytes();
}

class VolcarArchivo : public ConDirectorioTemporal {};

TEST_F(VolcarArchivo, EscribeComoButilSave) {
  EscribeArchivo(dir / "AR_TABLA.BTR", Archivo());
  ProgresoGrabador progreso;
  auto r = Volcar(dir / "AR_TABLA.BTR", dir / "AR_TABLA.SEC", Orden::Clave0, &progreso);
  ASSERT_TRUE(r.ok) << r.mensaje;
  EXPECT_EQ(r.registros, 2u);
  std::string esperado(
      "8,\x01\x00"
      "a,12,x\r\n8,\x02\x00"
      "b\r\n\x1A\x00z\r\n\x1A",
      25);
  EXPECT_EQ(LeeArchivo(dir / "AR_TABLA.SEC"), esperado);
  ASSERT_EQ(progreso.etapas.size(), 1u);
  EXPECT_EQ(progreso.etapas[0].total, 2u);
  EXPECT_EQ(progreso.etapas[0].ultimo, 2u);
  EXPECT_TRUE(progreso.etapas[0].terminada);
}

TEST_F(VolcarArchivo, ReemplazaUnVolcadoAnterior) {
  EscribeArchivo(dir / "A.BTR", Archivo());
  EscribeArchivo(dir / "A.SEC", std::string(5000, 'v'));
  ASSERT_TRUE(Volcar(dir / "A.BTR", dir / "A.SEC", Orden::Fisico).ok);
  EXPECT_EQ(LeeArchivo(dir / "A.SEC").size(), 25u);
}

// A refused file must not leave a partial dump, nor the dump of an earlier run that the
// conversions would then read as if it were current.
TEST_F(VolcarArchivo, FalloNoDejaVolcado) {
  std::string comprimido = Archivo();
  PonU16(comprimido, 0x106, 0x0008);
  EscribeArchivo(dir / "AR_MAES.BTR", comprimido);
  EscribeArchivo(dir / "AR_MAES.SEC", "3,old\r\n\x1A");
  auto r = Volcar(dir / "AR_MAES.BTR", dir / "AR_MAES.SEC");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.mensaje.find("AR_MAES.BTR"), std::string::npos) << r.mensaje;
  EXPECT_NE(r.mensaje.find("registros comprimidos"), std::string::npos) << r.mensaje;
  EXPECT_FALSE(fs::exists(dir / "AR_MAES.SEC"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Ruta()), fs::directory_iterator()), 1);
}

// A dump onto its own source must neither overwrite nor, failing, delete the Btrieve file.
TEST_F(VolcarArchivo, NuncaSobreElArchivoDeOrigen) {
  EscribeArchivo(dir / "A.BTR", Archivo());
  fs::create_directories(dir / "sub");
  for (fs::path destino : {dir / "A.BTR", dir / "sub" / ".." / "A.BTR"}) {
    auto r = Volcar(dir / "A.BTR", destino);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.mensaje.find("sobre sí mismo"), std::string::npos) << r.mensaje;
    EXPECT_EQ(LeeArchivo(dir / "A.BTR"), Archivo());
  }
}

// Only an absent target or an ordinary file holding no legacy data is written; anything else is
// refused and left exactly as it was (arguments swapped, a directory, a link, a device).
TEST_F(VolcarArchivo, SoloReemplazaUnArchivoComunSinDatosDelSistema) {
  EscribeArchivo(dir / "A.BTR", Archivo());
  EscribeArchivo(dir / "A.SEC", "8,registro\r\n\x1A");
  EscribeArchivo(dir / "otro.txt", "texto");
  struct Caso {
    const char* origen;
    const char* destino;
    std::function<void(const fs::path&)> prepara;
    const char* motivo;
  };
  const Caso casos[] = {
      {"A.SEC", "A.BTR", nullptr, "es un archivo Btrieve"},  // arguments swapped
      {"A.BTR", "D", [](const fs::path& p) { fs::create_directory(p); }, "es un directorio"},
      {"A.BTR", "L", [&](const fs::path& p) { fs::create_symlink(dir / "otro.txt", p); },
       "es un enlace simbólico"},
      {"A.BTR", "F", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "no es un archivo común"},
      {"A.BTR", "H", [&](const fs::path& p) { fs::create_hard_link(dir / "A.BTR", p); },
       "sobre sí mismo"},
      {"A.BTR", "P.SEC.parcial", [](const fs::path& p) { fs::create_directory(p); },
       "es un directorio"},
  };
  for (const Caso& c : casos) {
    const fs::path destino = dir / c.destino;
    if (c.prepara) c.prepara(destino);
    const fs::file_type tipo = fs::symlink_status(destino).type();
    fs::path pedido = std::string_view(c.destino).ends_with(".parcial") ? dir / "P.SEC" : destino;
    auto r = Volcar(dir / c.origen, pedido);
    EXPECT_FALSE(r.ok) << c.destino;
    EXPECT_NE(r.mensaje.find(c.motivo), std::string::npos) << c.destino << ": " << r.mensaje;
    EXPECT_EQ(fs::symlink_status(destino).type(), tipo) << c.destino;
    EXPECT_EQ(LeeArchivo(dir / "A.BTR"), Archivo()) << c.destino;
    EXPECT_EQ(LeeArchivo(dir / "otro.txt"), "texto") << c.destino;
  }
  EXPECT_FALSE(fs::exists(dir / "P.SEC"));
  // an ordinary file that is not legacy data is still replaced
  EXPECT_TRUE(Volcar(dir / "A.BTR", dir / "otro.txt").ok);
  EXPECT_EQ(LeeArchivo(dir / "otro.txt").size(), 25u);
}

TEST_F(VolcarArchivo, ArchivoInexistente) {
  auto r = Volcar(dir / "NOESTA.BTR", dir / "NOESTA.SEC");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.mensaje.find("NOESTA.BTR"), std::string::npos) << r.mensaje;
  EXPECT_FALSE(fs::exists(dir / "NOESTA.SEC"));
}

}  // namespace
}  // namespace orba::legacy::btrieve
