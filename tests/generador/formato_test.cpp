// Framing of the generated files: length prefix, CR LF, fixed slots, CP850 text, determinism.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "generador/Generado.h"

namespace orba::prueba {
namespace {

namespace fs = std::filesystem;

struct Archivo {
  const char* dir;  // "ORBA/DATOS" or "DAROROVU"
  const char* nombre;
  int ranura;  // line length with CR LF, 0 for files read line by line
};

// A nonzero slot is the fixed line length including CR LF. The determinism test compares these
// same files across seeds.
constexpr Archivo kArchivos[] = {
    {"ORBA/DATOS", "AR_TABLA.SEC", 0},    {"ORBA/DATOS", "AR_MAES.SEC", 0},
    {"ORBA/DATOS", "AR_ARTIC.SEC", 517},  {"ORBA/DATOS", "ALFA.SEC", 517},
    {"ORBA/DATOS", "BRAVO.SEC", 517},     {"ORBA/DATOS", "CHARLIE.SEC", 517},
    {"ORBA/DATOS", "AR_PRECI.SEC", 0},    {"ORBA/DATOS", "AR_FCMOV.SEC", 1031},
    {"ORBA/DATOS", "AR_PRMOV.SEC", 1031}, {"ORBA/DATOS", "AR_STOCK.SEC", 0},
    {"DAROROVU", "SUEATAB.SEC", 0},       {"DAROROVU", "SUEACON.SEC", 900},
    {"DAROROVU", "SUEACONV.SEC", 0},      {"DAROROVU", "SUEALEG.SEC", 1050},
    {"DAROROVU", "SUEAFAM.SEC", 220},     {"DAROROVU", "SUEAEMP.SEC", 450},
    {"DAROROVU", "SUEACTRL.SEC", 850},    {"DAROROVU", "SUEALIQ.SEC", 69},
    {"DAROROVU", "SUEACNAD.SEC", 64},     {"DAROROVU", "SUEASUB.SEC", 514},
};

using Formato = JuegoDeDatos;

TEST_F(Formato, EveryLineIsLengthCommaBodyAndFixedSlotsHaveEqualLines) {
  for (const auto& a : kArchivos) {
    SCOPED_TRACE(a.nombre);
    const fs::path ruta = Raiz() / a.dir / a.nombre;
    const auto lineas = Lineas(ruta);
    ASSERT_FALSE(lineas.empty());
    for (size_t i = 0; i < lineas.size(); ++i) {
      const std::string& l = lineas[i];
      const size_t coma = l.find(',');
      ASSERT_NE(coma, std::string::npos) << "line " << i + 1;
      // The prefix before the comma is the decimal length of the body after it. Example: "5,hello"
      // has size 7 and its comma at 1, so 7 - 1 - 1 = 5 must equal the prefix.
      EXPECT_EQ(l.substr(0, coma), std::to_string(l.size() - coma - 1)) << "line " << i + 1;
      if (a.ranura != 0) {
        // Lineas strips the CR LF, so 2 is added back; a 517-byte slot means 515 characters,
        // prefix included.
        EXPECT_EQ(l.size() + 2, static_cast<size_t>(a.ranura)) << "line " << i + 1;
      }
    }
    if (a.ranura != 0) {
      // When every line is one slot long including its CR LF, the file size must be an exact
      // multiple of the slot.
      EXPECT_EQ(fs::file_size(ruta) % static_cast<uintmax_t>(a.ranura), 0u);
    }
  }
}

TEST_F(Formato, PerFileWindowPrefixesHaveTheWidthItDrops) {
  // The per-file window drops 4 characters of tables, masters and articles, 3 of price lists
  // and 5 of the movement files instead of cutting at the comma.
  const std::pair<const char*, size_t> casos[] = {{"AR_TABLA.SEC", 4}, {"AR_MAES.SEC", 4},
                                                  {"AR_ARTIC.SEC", 4}, {"AR_PRECI.SEC", 3},
                                                  {"AR_FCMOV.SEC", 5}, {"AR_PRMOV.SEC", 5}};
  for (const auto& [nombre, ancho] : casos) {
    for (const auto& l : Lineas(Comercial(nombre))) {
      // A window of width w puts the comma at 0-based index w - 1, leaving w - 1 length digits;
      // for AR_TABLA (4) the comma is at index 3.
      ASSERT_EQ(l.find(','), ancho - 1) << nombre << ": " << l.substr(0, 10);
    }
  }
}

TEST_F(Formato, FormulaFileIsRecordsOf55BytesWithValidChains) {
  const std::string bytes = LeeBytes(Sueldos("SUEAFORM.RDM"));
  ASSERT_FALSE(bytes.empty());
  // The formula file has no line breaks: it is a run of fixed 55-byte records.
  ASSERT_EQ(bytes.size() % 55, 0u);
  EXPECT_EQ(bytes.find_first_of("\r\n"), std::string::npos);
  const size_t n = bytes.size() / 55;
  for (size_t i = 0; i < n; ++i) {
    const std::string_view r(bytes.data() + i * 55, 55);
    // The last six bytes of each record give the 1-based number of the next record in its chain,
    // with 0 ending the chain; atoi reads a blank slot as 0.
    const int siguiente = std::atoi(std::string(r.substr(49, 6)).c_str());
    ASSERT_GE(siguiente, 0);
    ASSERT_LE(static_cast<size_t>(siguiente), n) << "record " << i + 1;
    if (siguiente != 0) {
      EXPECT_GT(static_cast<size_t>(siguiente), i + 1) << "chains only go forward";
      // A linked record must share the trimmed first 15 bytes. Example: record 3 pointing to 7
      // compares the bytes at offsets 0 to 14 of both records.
      EXPECT_EQ(Campo(r, 1, 15),
                Campo(std::string_view(bytes).substr((siguiente - 1) * 55, 55), 1, 15));
    }
  }
}

TEST_F(Formato, TextIsCp850WithAccentsEnesAndApostrophes) {
  for (const char* nombre : {"SUEALEG.SEC", "SUEAFAM.SEC", "SUEATAB.SEC"}) {
    const std::string bytes = LeeBytes(Sueldos(nombre));
    // No UTF-8 lead byte followed by a continuation byte (CP850 text never has "Ã±" and such).
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
      const auto a = static_cast<unsigned char>(bytes[i]);
      const auto b = static_cast<unsigned char>(bytes[i + 1]);
      // In UTF-8, accented Latin letters are encoded as 0xC2 or 0xC3 followed by a byte from 0x80
      // to 0xBF. Finding such a pair would mean the text was written as UTF-8.
      ASSERT_FALSE((a == 0xC3 || a == 0xC2) && b >= 0x80 && b <= 0xBF) << nombre << " at " << i;
    }
  }
  const std::string tablas = LeeBytes(Sueldos("SUEATAB.SEC"));
  EXPECT_NE(tablas.find("C\xA2nyuge"), std::string::npos);  // ó
  // The literal is split so that the hex escape \xA4 does not absorb the following "a", which is a
  // hex digit.
  EXPECT_NE(tablas.find("Espa\xA4"
                        "a"),
            std::string::npos);  // ñ
  EXPECT_NE(tablas.find("Uni\xA2n de hecho"), std::string::npos);
  const std::string maestros = LeeBytes(Comercial("AR_MAES.SEC"));
  // Split for the same reason: "a" would extend the \xA1 escape.
  EXPECT_NE(maestros.find("Panader\xA1"
                          "a D'Angelo e Hijos"),
            std::string::npos);  // í
  EXPECT_NE(LeeBytes(Sueldos("SUEACON.SEC")).find("O.S. D'Angelo y Asociados"), std::string::npos);
}

TEST(GeneradorDeterminismo, SameSeedGivesSameBytesAndOtherSeedOtherData) {
  const fs::path base = fs::temp_directory_path() / fmt::format("generador-det-{}", ::getpid());
  for (const char* d : {"a", "b", "c"}) {
    // Directories a and b use seed 7 and c uses seed 8. a and b must match byte for byte, and c
    // must differ from a in at least five files.
    const int semilla = *d == 'c' ? 8 : 7;
    ASSERT_EQ(CorreGenerador(fmt::format("--dir \"{}\" --escala 1 --semilla {}",
                                         (base / d).string(), semilla)),
              0);
  }
  int distintos = 0;
  for (const auto& a : kArchivos) {
    const std::string uno = LeeBytes(base / "a" / a.dir / a.nombre);
    EXPECT_EQ(uno, LeeBytes(base / "b" / a.dir / a.nombre)) << a.nombre;
    distintos += uno != LeeBytes(base / "c" / a.dir / a.nombre);
  }
  EXPECT_GE(distintos, 5) << "another seed changes the data";
  fs::remove_all(base);
}

TEST(GeneradorOpciones, RejectsMissingDirectoryAndScaleOutOfRange) {
  const fs::path base = fs::temp_directory_path() / fmt::format("generador-opc-{}", ::getpid());
  // Without --dir the generator must exit nonzero, and so must a run with scale 0 or a non-numeric
  // scale.
  EXPECT_NE(CorreGenerador("--escala 1"), 0);
  EXPECT_NE(CorreGenerador(fmt::format("--dir \"{}\" --escala 0", base.string())), 0);
  EXPECT_NE(CorreGenerador(fmt::format("--dir \"{}\" --escala x", base.string())), 0);
  // None of the rejected runs may create the directory it was given.
  EXPECT_FALSE(fs::exists(base));
}

}  // namespace
}  // namespace orba::prueba
