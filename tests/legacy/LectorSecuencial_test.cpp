/*
 * Checks LectorSecuencial, which splits a legacy sequential file into records in one of three
 * ways. Lineas treats each line as a record whose body follows the first comma and checks it
 * against the length prefix. SinPrefijo drops a fixed number of characters from each line. Ranuras
 * reads fixed-size slots, taking the size from the first record when it is given as 0. Each
 * successful Siguiente fills a Registro with a running number, body, whole line and a fault text.
 * A record that cannot be framed still comes back, with falla set, while warnings go to Avisos and
 * read errors to Error.
 */
#include "legacy/LectorSecuencial.h"

#include <string>
#include <vector>

#include "Temporal.h"

namespace orba::legacy {
namespace {

using prueba::DirectorioTemporal;
using Cuerpos = std::vector<std::string>;

class LectorTest : public DirectorioTemporal {
 protected:
  // The bodies of the sound records (records with a framing fault are left to LeeFallas).
  static Cuerpos Lee(LectorSecuencial& l) {
    Cuerpos v;
    Registro r;
    uint64_t esperado = 1;
    while (l.Siguiente(r)) {
      EXPECT_EQ(r.numero, esperado++);
      if (r.falla.empty()) v.emplace_back(r.cuerpo);
    }
    // A further call after the end must still return false, not restart or crash.
    EXPECT_FALSE(l.Siguiente(r)) << "the end stays the end";
    return v;
  }
  // Each record as its body, or "!" and the start of its fault.
  static Cuerpos LeeFallas(LectorSecuencial& l) {
    Cuerpos v;
    Registro r;
    while (l.Siguiente(r)) {
      v.push_back(r.falla.empty() ? std::string(r.cuerpo)
                                  : "!" + std::string(r.falla.substr(0, r.falla.find(' ', 12))));
    }
    return v;
  }
};

struct CasoLineas {
  const char* nombre;
  std::string contenido;
  Cuerpos cuerpos;
};

// The cases expect the following: the body starts after the first comma only ("5,de,fg" gives
// "de,fg"), and a prefix can carry a body across an embedded CR LF. A lone Ctrl-Z at the end adds
// no record. A prefix that disagrees with its line turns that record into a fault, which Lee
// leaves out.
TEST_F(LectorTest, LineModeFramesBodiesAfterTheFirstComma) {
  const CasoLineas casos[] = {
      {"crlf", "3,abc\r\n5,de,fg\r\n", {"abc", "de,fg"}},
      {"plain lf", "3,abc\n2,xy\n", {"abc", "xy"}},
      {"no comma is its own body", "sin coma\r\n2,ok\r\n", {"sin coma", "ok"}},
      {"last line without end", "2,ab\r\n2,cd", {"ab", "cd"}},
      {"ctrl-z ends the file", "2,ab\r\n\x1A", {"ab"}},
      {"only the end mark", "\x1A", {}},
      {"empty file", "", {}},
      {"empty line is a record", "2,ab\r\n\r\n1,c\r\n", {"ab", "", "c"}},
      // a length prefix its line disagrees with is a fault of the record (NadaSePierdeEnSilencio)
      {"prefix shorter than the line", "2,abcdef\r\n", {}},
      {"prefix longer than the line", "9,abc\r\n3,def\r\n", {"def"}},
      {"binary crlf inside a record", "4,a\r\nb\r\n1,\x1A\r\n", {"a\r\nb", "\x1A"}},
      {"binary lf ending a record", "2,a\n\r\n1,b\r\n", {"a\n", "b"}},
      {"blank before comma in data", "3, ab\r\n", {" ab"}},
      {"record holding NUL", std::string("3,a\0b\r\n", 7), {std::string("a\0b", 3)}},
  };
  for (const auto& c : casos) {
    auto ruta = Escribe("A.SEC", c.contenido);
    auto l = LectorSecuencial::Lineas(ruta);
    ASSERT_TRUE(l.Abierto()) << c.nombre;
    EXPECT_EQ(Lee(l), c.cuerpos) << c.nombre;
  }
}

// linea holds the whole line, prefix included but without its CR or LF. In line mode LargoRanura
// reports 0.
TEST_F(LectorTest, WholeLineIsKeptWithoutItsLineEnd) {
  auto l = LectorSecuencial::Lineas(Escribe("A.SEC", "3,abc\r\n4,defg\n"));
  Registro r;
  ASSERT_TRUE(l.Siguiente(r));
  EXPECT_EQ(r.linea, "3,abc");
  ASSERT_TRUE(l.Siguiente(r));
  EXPECT_EQ(r.linea, "4,defg");
  EXPECT_EQ(l.LargoRanura(), 0u);
}

// With n = 5, each line loses "0011,". A line shorter than n, such as "12", gives an empty body
// rather than an error. With n = 0, the whole line is kept.
TEST_F(LectorTest, DropVariantTakesTheLineAfterNCharacters) {
  const struct {
    uint64_t n;
    Cuerpos cuerpos;
  } casos[] = {
      {5, {"DESCRIPCION", "B", ""}},
      {0, {"0011,DESCRIPCION", "0011,B", "12"}},
  };
  for (const auto& c : casos) {
    auto l =
        LectorSecuencial::SinPrefijo(Escribe("P.SEC", "0011,DESCRIPCION\r\n0011,B\n12\r\n"), c.n);
    EXPECT_EQ(Lee(l), c.cuerpos) << c.n;
  }
}

// ranura is the slot size requested; ranuraEnUso is what LargoRanura must report afterwards.
struct CasoRanuras {
  const char* nombre;
  std::string contenido;
  uint64_t ranura;
  uint64_t ranuraEnUso;
  Cuerpos cuerpos;
};

// A slot counts its line end: "4,abcd\r\n" is 8 bytes. Only whole slots are records, so 20 bytes
// with 8-byte slots give a Total of 2. With size 0 the first record sets the length, for example
// "3,abc\n" gives 6. For a file with only LF endings, a requested 8 must be reported as 7 in use.
TEST_F(LectorTest, FixedSlotsCountWholeSlotsOnly) {
  const CasoRanuras casos[] = {
      {"two slots", "4,abcd\r\n4,efgh\r\n", 8, 8, {"abcd", "efgh"}},
      {"partial tail not read", "4,abcd\r\n4,efgh\r\n4,ij", 8, 8, {"abcd", "efgh"}},
      {"end mark is a partial tail", "4,abcd\r\n\x1A", 8, 8, {"abcd"}},
      {"plain lf file, crlf length", "4,abcd\n4,efgh\n", 8, 7, {"abcd", "efgh"}},
      {"slot holds line end bytes", std::string("4,a\nbc\r\n4,efgh\r\n"), 8, 8, {"a\nbc", "efgh"}},
      {"length from the file", "4,abcd\r\n4,efgh\r\n4,i", 0, 8, {"abcd", "efgh"}},
      {"length from the file, lf", "3,abc\n3,def\n", 0, 6, {"abc", "def"}},
      {"length from a binary record", "3,a\nb\r\n3,cde\r\n", 0, 7, {"a\nb", "cde"}},
      {"shorter than one slot", "4,ab", 8, 8, {}},
      {"empty", "", 8, 8, {}},
  };
  for (const auto& c : casos) {
    auto l = LectorSecuencial::Ranuras(Escribe("R.SEC", c.contenido), c.ranura);
    ASSERT_TRUE(l.Abierto()) << c.nombre;
    EXPECT_EQ(l.LargoRanura(), c.ranuraEnUso) << c.nombre;
    EXPECT_EQ(l.Total(), c.cuerpos.size()) << c.nombre;
    EXPECT_EQ(Lee(l), c.cuerpos) << c.nombre;
  }
}

// The record is 3 << 20 = 3,145,728 bytes and must come back whole in both modes. In slot mode
// with size 0, the slot equals that first record, so the 6-byte "2,ok" tail is shorter than a slot
// and is not read.
TEST_F(LectorTest, RecordsLongerThanTheReadBlockStayWhole) {
  std::string grande(3 << 20, 'x');
  std::string contenido = std::to_string(grande.size()) + "," + grande + "\r\n2,ok\r\n";
  auto ruta = Escribe("G.SEC", contenido);
  auto lineas = LectorSecuencial::Lineas(ruta);
  EXPECT_EQ(Lee(lineas), (Cuerpos{grande, "ok"}));
  auto ranuras = LectorSecuencial::Ranuras(ruta, 0);
  EXPECT_EQ(Lee(ranuras), Cuerpos{grande});
}

// Line ends alternate between LF and CRLF. ASSERT_EQ stops at the first wrong body instead of
// reporting up to 200000 failures.
TEST_F(LectorTest, ManyRecordsAcrossBlockBoundaries) {
  std::string contenido;
  const int n = 200000;  // about 3 MB: crosses several read blocks at odd offsets
  for (int i = 0; i < n; ++i) {
    std::string cuerpo = "REG" + std::to_string(i);
    contenido += std::to_string(cuerpo.size()) + "," + cuerpo + (i % 2 ? "\r\n" : "\n");
  }
  auto l = LectorSecuencial::Lineas(Escribe("M.SEC", contenido));
  Registro r;
  int i = 0;
  for (; l.Siguiente(r); ++i) {
    ASSERT_EQ(r.cuerpo, "REG" + std::to_string(i));
  }
  EXPECT_EQ(i, n);
}

// Bytes that form no sound record come back as records with their fault, never dropped.
TEST_F(LectorTest, NadaSePierdeEnSilencio) {
  struct Caso {
    const char* nombre;
    std::string contenido;
    uint64_t ranura;  // 0: line mode
    Cuerpos leidos;
  };
  const Caso casos[] = {
      {"ctrl-z temprano",
       "2,ab\r\n\x1A\r\n2,cd\r\n2,ef\r\n\x1A",
       0,
       {"ab", "!registro después", "!registro después"}},
      {"ctrl-z final con relleno", "2,ab\r\n\x1A\r\n\x1A", 0, {"ab"}},
      {"prefijo discorde", "2,abcdef\r\n2,gh\r\n", 0, {"!el largo declarado", "gh"}},
      {"ranura final corta", "4,abcd\r\n4,ef\r\n", 8, {"abcd", "!registro incompleto"}},
      {"ranura final es la marca", "4,abcd\r\n\x1A", 8, {"abcd"}},
      {"línea larga desalinea una ranura",
       "4,abcd\r\n9,abcdefghi\r\n4,efgh\r\n",
       8,
       {"abcd", "!el registro del", "efgh"}},
      {"ctrl-z temprano en ranuras",
       "4,abcd\r\n\x1A\r\n4,efgh\r\n",
       8,
       {"abcd", "!registro después"}},
  };
  // A slot size of 0 selects line mode. An empty Error() confirms that a bad framing is reported
  // on the record, not as a failure of the reader.
  for (const auto& c : casos) {
    auto ruta = Escribe("F.SEC", c.contenido);
    auto l = c.ranura ? LectorSecuencial::Ranuras(ruta, c.ranura) : LectorSecuencial::Lineas(ruta);
    EXPECT_EQ(LeeFallas(l), c.leidos) << c.nombre;
    EXPECT_TRUE(l.Error().empty()) << c.nombre;
  }
}

// A lone CR still ends each line, and the reader adds exactly one warning that names the file.
TEST_F(LectorTest, SoloRetornoDeCarroSeLeeComoFinDeLinea) {
  auto l = LectorSecuencial::Lineas(Escribe("CR.SEC", "2,ab\r2,cd\r2,ef"));
  EXPECT_EQ(Lee(l), (Cuerpos{"ab", "cd", "ef"}));
  ASSERT_EQ(l.Avisos().size(), 1u);
  EXPECT_NE(l.Avisos()[0].find("CR.SEC"), std::string::npos) << l.Avisos()[0];
}

// A missing file, a missing file in slot mode, and a directory all leave the reader closed, with
// Siguiente false and Total 0 and no exception.
TEST_F(LectorTest, MissingFileIsNotOpenAndYieldsNothing) {
  LectorSecuencial lectores[] = {LectorSecuencial::Lineas(dir_ / "NO.SEC"),
                                 LectorSecuencial::Ranuras(dir_ / "NO.SEC", 517),
                                 LectorSecuencial::Lineas(dir_)};
  for (auto& l : lectores) {
    EXPECT_FALSE(l.Abierto());
    Registro r;
    EXPECT_FALSE(l.Siguiente(r));
    EXPECT_EQ(l.Total(), 0u);
  }
}

}  // namespace
}  // namespace orba::legacy
