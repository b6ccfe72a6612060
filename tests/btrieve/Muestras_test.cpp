// The built-in dump against real Btrieve files of both formats: record counts, lengths, contents
// and key-0 order as documented for each sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "LeeVolcado.h"
#include "legacy/btrieve/Volcado.h"
#include "soporte/DirectorioTemporal.h"

namespace orba::legacy::btrieve {
namespace {
namespace fs = std::filesystem;
using Registros = std::vector<std::string>;

// ORBAMIG_SHARED_DIR comes from the build. Every test here skips when this directory is missing.
fs::path Muestras() { return fs::path(ORBAMIG_SHARED_DIR) / "btrieve-samples"; }

// Reads a little-endian unsigned field by walking from its highest byte down. For example, the
// bytes 01 02 give 0x0201.
uint64_t SinSigno(const std::string& r, size_t pos, size_t largo) {
  uint64_t v = 0;
  for (size_t i = largo; i-- > 0;) v = (v << 8) | static_cast<uint8_t>(r[pos + i]);
  return v;
}

// A zero-terminated text field, upper-cased as the files' collating sequence does.
std::string Mayusculas(const std::string& r, size_t pos, size_t largo) {
  std::string t = r.substr(pos, largo);
  // When no NUL is present, find returns npos and the whole field is kept.
  t = t.substr(0, t.find('\0'));
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t;
}

// Record i of VARIABLE.DAT: 0xDEADBEEF, i mod 64 and i as 16-bit words, then i bytes 0, 1, 2...
std::string RegistroVariable(int i) {
  // The record length is 8 + i, so i from 0 to 1023 spans the declared 8 to 1031. For example, i =
  // 65 gives the words 1 and 65, then 65 bytes counting up from 0.
  std::string r = "\xEF\xBE\xAD\xDE";
  for (int v : {i % 64, i}) {
    r += static_cast<char>(v & 0xFF);
    r += static_cast<char>(v >> 8);
  }
  for (int j = 0; j < i; ++j) r += static_cast<char>(j % 256);
  return r;
}

// Each pair of neighbouring records is compared by the extracted key. Strict mode also rejects
// equal neighbours. A failing ASSERT returns only from this helper, not from the test.
template <typename F>
void CompruebaOrden(const Registros& rs, F clave, bool estricto) {
  for (size_t i = 1; i < rs.size(); ++i) {
    auto a = clave(rs[i - 1]), b = clave(rs[i]);
    if (estricto) {
      ASSERT_LT(a, b) << "registros " << i << " y " << i + 1;
    } else {
      ASSERT_LE(a, b) << "registros " << i << " y " << i + 1;
    }
  }
}

struct Muestra {
  const char* archivo;
  size_t registros;
  size_t largoMinimo;  // fixed part
  size_t largoMaximo;  // equal to the fixed part for fixed-length files
  // Called with the records dumped in key-0 order, to check the order that is specific to each
  // sample.
  std::function<void(const Registros&)> ordenClave0;
};

void PrintTo(const Muestra& m, std::ostream* os) { *os << m.archivo; }

const Muestra kMuestras[] = {
    {"MBBSEMU.DAT", 4, 74, 74,
     [](const Registros& rs) {
       // key 0 (zstring at 2) is a duplicate key: equal names in insertion order, which the
       // autoincrement key at 70 records
       CompruebaOrden(
           rs,
           [](const std::string& r) {
             // Comparing upper-cased name first and autoincrement value second makes strict order
             // hold even between records with equal names.
             return std::make_pair(Mayusculas(r, 2, 32), SinSigno(r, 70, 4));
           },
           true);
     }},
    {"MBMGEPLT.DAT", 22, 493, 493,
     [](const Registros& rs) {
       CompruebaOrden(
           rs, [](const std::string& r) { return SinSigno(r, 0, 6); }, true);
     }},
    {"VARIABLE.DAT", 1024, 8, 8 + 1023,
     [](const Registros& rs) {
       // key 0 = i mod 64 with duplicates: each value's records in insertion order (i rising)
       for (size_t k = 0; k < rs.size(); ++k) {
         // The 1024 records share 64 key values, 16 each. Position k therefore has key k / 16 and
         // is the (k % 16)-th of that value. For example, k = 17 is the second record with key 1,
         // which is i = 1 + 64 = 65.
         int i = static_cast<int>(k / 16 + 64 * (k % 16));
         ASSERT_EQ(rs[k], RegistroVariable(i)) << "posición " << k;
       }
     }},
    {"GALTELA.DAT", 73, 950, 950,
     [](const Registros& rs) {
       CompruebaOrden(
           rs,
           [](const std::string& r) {
             return std::make_pair(Mayusculas(r, 0, 16), Mayusculas(r, 16, 16));
           },
           true);
     }},
    {"MULTIACS.DAT", 0, 0, 0, [](const Registros&) {}},
    {"WCCACMS2.DAT", 7639, 400, 400,
     [](const Registros& rs) {
       // The first two bytes number the records 1, 2, 3…, in the same sequence as key 0.
       for (size_t k = 0; k < rs.size(); ++k) ASSERT_EQ(SinSigno(rs[k], 0, 2), k + 1);
     }},
    {"WGSMENU2.DAT", 46, 448, 2214,
     [](const Registros& rs) {
       CompruebaOrden(
           rs, [](const std::string& r) { return Mayusculas(r, 0, 17); }, true);
     }},
};

class VolcadoMuestras : public ::testing::TestWithParam<Muestra> {
 protected:
  void SetUp() override {
    if (!fs::is_directory(Muestras())) GTEST_SKIP() << "sin muestras en " << Muestras();
  }
  // Writes the dump into the temporary directory, checks the reported count and parses the output.
  // If the framing is broken, the result is an empty list, so the callers' size checks fail as
  // well.
  Registros Vuelca(Orden orden) {
    fs::path sec = dir / "SALIDA.SEC";
    auto r = Volcar(Muestras() / GetParam().archivo, sec, orden);
    EXPECT_TRUE(r.ok) << r.mensaje;
    EXPECT_EQ(r.registros, GetParam().registros);
    auto registros = prueba::LeeVolcado(prueba::LeeArchivo(sec));
    EXPECT_TRUE(registros.has_value()) << "el volcado no tiene la forma de BUTIL -SAVE";
    return registros.value_or(Registros{});
  }
  prueba::DirectorioTemporal dir;
};

TEST_P(VolcadoMuestras, RegistrosEnOrdenDeClave0) {
  Registros rs = Vuelca(Orden::Clave0);
  ASSERT_EQ(rs.size(), GetParam().registros);
  for (const auto& r : rs) {
    ASSERT_GE(r.size(), GetParam().largoMinimo);
    ASSERT_LE(r.size(), GetParam().largoMaximo);
  }
  GetParam().ordenClave0(rs);
}

TEST_P(VolcadoMuestras, OrdenFisicoDaLosMismosRegistros) {
  Registros clave = Vuelca(Orden::Clave0);
  Registros fisico = Vuelca(Orden::Fisico);
  // Both lists are sorted so the comparison ignores order: both orders must yield the same
  // records, duplicates included.
  std::sort(clave.begin(), clave.end());
  std::sort(fisico.begin(), fisico.end());
  EXPECT_TRUE(clave == fisico);
}

INSTANTIATE_TEST_SUITE_P(Muestras, VolcadoMuestras, ::testing::ValuesIn(kMuestras),
                         [](const auto& info) {
                           // The test name is the file name up to its first dot, for example
                           // "MBBSEMU".
                           std::string n = info.param.archivo;
                           return n.substr(0, n.find('.'));
                         });

TEST(VolcadoMuestrasVacias, ArchivoSinRegistrosDaSoloLaMarcaDeFin) {
  if (!fs::is_directory(Muestras())) GTEST_SKIP();
  prueba::DirectorioTemporal dir;
  auto r = Volcar(Muestras() / "MULTIACS.DAT", dir / "M.SEC");
  ASSERT_TRUE(r.ok) << r.mensaje;
  // A single Ctrl-Z is the dump of zero records; LeeVolcado reads it as an empty list.
  EXPECT_EQ(prueba::LeeArchivo(dir / "M.SEC"), "\x1A");
}

// Where physical order and key order differ, the option really changes the order.
TEST(VolcadoMuestrasOrden, OrdenFisicoNoEsElDeLaClave) {
  if (!fs::is_directory(Muestras())) GTEST_SKIP();
  prueba::DirectorioTemporal dir;
  // These samples are the ones whose physical order differs from key order, so their two dumps
  // cannot be byte-identical.
  for (const char* archivo : {"VARIABLE.DAT", "MBMGEPLT.DAT", "WCCACMS2.DAT"}) {
    ASSERT_TRUE(Volcar(Muestras() / archivo, dir / "C.SEC", Orden::Clave0).ok);
    ASSERT_TRUE(Volcar(Muestras() / archivo, dir / "F.SEC", Orden::Fisico).ok);
    EXPECT_NE(prueba::LeeArchivo(dir / "C.SEC"), prueba::LeeArchivo(dir / "F.SEC")) << archivo;
  }
}

}  // namespace
}  // namespace orba::legacy::btrieve
