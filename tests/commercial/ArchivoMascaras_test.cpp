// MASCARAS.DAT read as grid rows and the grid's edits written back in place.
#include "commercial/ArchivoMascaras.h"

#include <gtest/gtest.h>

#include "soporte/DirectorioTemporal.h"

namespace orba::comercial {
namespace {

// A record from its 14 field texts, each blank-padded to its width, and the line end.
std::string Registro(const std::array<std::string, kColumnasMascara>& campos) {
  // resize both pads and cuts, so a text longer than its column would be shortened rather than
  // widen the record.
  std::string r;
  for (int i = 0; i < kColumnasMascara; ++i) {
    std::string c = campos[i];
    c.resize(static_cast<size_t>(kDisenoMascara[i].largo), ' ');
    r += c;
  }
  return r + "\r\n";
}

const FilaMascara kCompras = {"Compras", "   1 - VARIAS", "FC",    "H",     "13101",
                              "13101",   "11203",         "11203", "11203", "11208",
                              "11209",   "11210",         "",      "FCC"};
const FilaMascara kVentas = {
    "Ventas", "   2 - CONTADO", "FV",    "D",     "43101", "43101", "21201",
    "21201",  "21203",          "21204", "21205", "",      "",      "FC"};

class ArchivoMascaras : public prueba::ConDirectorioTemporal {
 protected:
  // Every test starts from a file of exactly two records, Compras then Ventas.
  void SetUp() override {
    contenido = Registro(kCompras) + Registro(kVentas);
    prueba::EscribeArchivo(Archivo(), contenido);
  }
  std::filesystem::path Archivo() const { return dir / "MASCARAS.DAT"; }
  std::string contenido;
};

TEST_F(ArchivoMascaras, LeeUnaFilaPorRegistroEntero) {
  // The two records make up the whole content, so kLargoRegistroMascara counts the CRLF too.
  ASSERT_EQ(contenido.size(), 2 * kLargoRegistroMascara);
  prueba::EscribeArchivo(Archivo(), contenido + "Ventas    resto");  // not a whole record
  std::string error;
  std::vector<FilaMascara> filas = LeeFilasMascaras(Archivo(), error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(filas.size(), 2u);
  EXPECT_EQ(filas[0], kCompras);
  EXPECT_EQ(filas[1], kVentas);
  // A missing file reads as no rows and no error.
  EXPECT_TRUE(LeeFilasMascaras(dir / "NOESTA.DAT", error).empty());
  EXPECT_EQ(error, "");
}

TEST_F(ArchivoMascaras, GuardaCadaCampoEnSuLugarYAncho) {
  // Edits are record (from 1), column and text. Record 2 column 4 starts at offset 68 with width
  // 15, record 1 column 3 at 67 with width 1, and column 11 at 173; an empty text blanks the
  // field.
  std::string error = GuardaMascaras(Archivo(), {{2, 4, "4310299"}, {1, 3, "D"}, {2, 11, ""}});
  ASSERT_EQ(error, "");
  std::string esperado = contenido;
  esperado.replace(kLargoRegistroMascara + 68, 15, "4310299        ");
  esperado.replace(67, 1, "D");
  esperado.replace(kLargoRegistroMascara + 173, 15, std::string(15, ' '));
  EXPECT_EQ(prueba::LeeArchivo(Archivo()), esperado);
  FilaMascara ventas = kVentas;
  ventas[4] = "4310299";
  EXPECT_EQ(LeeFilasMascaras(Archivo(), error)[1], ventas);
}

TEST_F(ArchivoMascaras, TextoDelCodigoDePaginaLegado) {
  // The text is stored in the legacy code page and padded to the four characters of column 12,
  // which starts at offset 188.
  ASSERT_EQ(GuardaMascaras(Archivo(), {{1, 12, "Ñú"}}), "");
  std::string bytes = prueba::LeeArchivo(Archivo());
  EXPECT_EQ(bytes.size(), contenido.size());
  EXPECT_EQ(bytes.substr(188, 4), "\xA5\xA3  ");  // CP850
}

TEST_F(ArchivoMascaras, EdicionRechazadaNoEscribeNada) {
  // Each set pairs a valid edit with an invalid one, and the file must stay byte for byte as
  // written: one bad edit stops the whole save.
  const std::vector<EdicionMascara> rechazadas[] = {
      {{1, 4, "1"}, {3, 4, "1"}},                 // no record 3
      {{1, 4, "1"}, {1, 1, "OTRO MOTIVO"}},       // motive is not edited
      {{1, 4, "1"}, {1, 12, "12345"}},            // SubDiario holds 4
      {{1, 4, "1"}, {1, 4, "1234567890123456"}},  // 16 in 15
      {{1, 4, "1"}, {1, 4, "€"}},                 // not in CP850
  };
  for (const auto& ediciones : rechazadas) {
    SCOPED_TRACE(ediciones[1].texto);
    EXPECT_NE(GuardaMascaras(Archivo(), ediciones), "");
    EXPECT_EQ(prueba::LeeArchivo(Archivo()), contenido);
  }
  // Unlike reading, saving to a missing file returns an error.
  EXPECT_NE(GuardaMascaras(dir / "NOESTA.DAT", {{1, 4, "1"}}), "");
}

}  // namespace
}  // namespace orba::comercial
