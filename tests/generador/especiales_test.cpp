// The special records the generator's help promises, which other tests rely on: each one is in
// the data set exactly as documented.
#include <gtest/gtest.h>

#include <string>

#include "generador/Generado.h"

namespace orba::prueba {
namespace {

struct Especial {
  const char* dir;
  const char* archivo;
  int pos, largo;
  const char* valor;  // raw, untrimmed bytes of the field
  int veces;          // records holding it
};

constexpr Especial kEspeciales[] = {
    {"DAROROVU", "SUEATAB.SEC", 1, 6, "7 4   ", 1},  // table code "7 ", Madre
    {"DAROROVU", "SUEATAB.SEC", 1, 6, " 75   ", 1},  // table code " 7"
    {"DAROROVU", "SUEATAB.SEC", 1, 3, "035", 2},     // marital state 5 twice
    {"DAROROVU", "SUEAEMP.SEC", 1, 4, "    ", 1},    // blank company code
    {"DAROROVU", "SUEAEMP.SEC", 1, 4, "   2", 2},    // company 2 twice
    {"DAROROVU", "SUEAEMP.SEC", 410, 11, "011-4999002", 1},
    {"DAROROVU", "SUEALEG.SEC", 1, 12, "   1       1", 2},  // employee 1/1 twice
    {"DAROROVU", "SUEALEG.SEC", 5, 8, "        ", 1},       // blank employee number
    {"DAROROVU", "SUEALEG.SEC", 1, 4, "9999", 1},           // company that does not exist
    {"DAROROVU", "SUEALEG.SEC", 258, 2, "si", 1},
    {"DAROROVU", "SUEAFAM.SEC", 112, 1, "s", 1},
    {"DAROROVU", "SUEAFAM.SEC", 1, 4, "9999", 1},
    {"DAROROVU", "SUEACTRL.SEC", 8, 4, "98 3", 1},
    {"DAROROVU", "SUEACTRL.SEC", 838, 2, "si", 1},
    {"DAROROVU", "SUEALIQ.SEC", 8, 8, "99999999", 1},
    {"ORBA/DATOS", "AR_TABLA.SEC", 1, 2, " 7", 1},
    {"ORBA/DATOS", "AR_TABLA.SEC", 1, 2, "7 ", 1},
    {"ORBA/DATOS", "AR_TABLA.SEC", 1, 2, "02", 5},  // IVA conditions: never written
    {"ORBA/DATOS", "AR_MAES.SEC", 1, 6, "AB1   ", 1},
    {"ORBA/DATOS", "AR_MAES.SEC", 1, 6, "100099", 1},
    {"ORBA/DATOS", "AR_MAES.SEC", 195, 2, "TR", 1},
    {"ORBA/DATOS", "AR_MAES.SEC", 101, 2, "99", 1},
    {"ORBA/DATOS", "AR_FCMOV.SEC", 218, 1, "1", 1},        // annulled
    {"ORBA/DATOS", "AR_FCMOV.SEC", 42, 8, "20060715", 1},  // before the first voucher date
    {"ORBA/DATOS", "AR_FCMOV.SEC", 27, 2, "FN", 1},
    {"ORBA/DATOS", "AR_FCMOV.SEC", 33, 8, "        ", 1},  // blank voucher number
    {"ORBA/DATOS", "AR_PRMOV.SEC", 212, 1, "1", 1},        // skip flag
    {"ORBA/DATOS", "AR_STOCK.SEC", 37, 12, "       3.00-", 1},
    {"ORBA/DATOS", "AR_STOCK.SEC", 25, 3, "   ", 1},  // blank warehouse
    {"ORBA/DATOS", "AR_STOCK.SEC", 1, 8, "ART99999", 1},
};

using Especiales = JuegoDeDatos;

TEST_F(Especiales, DocumentedRecordsArePresent) {
  for (const auto& e : kEspeciales) {
    SCOPED_TRACE(std::string(e.archivo) + " at " + std::to_string(e.pos) + ": [" + e.valor + "]");
    int veces = 0;
    for (const auto& c : Cuerpos(Raiz() / e.dir / e.archivo)) {
      veces +=
          c.compare(static_cast<size_t>(e.pos - 1), static_cast<size_t>(e.largo), e.valor) == 0;
    }
    EXPECT_EQ(veces, e.veces);
  }
}

TEST_F(Especiales, ClientWithoutCodeAndFinalConsumerVoucher) {
  int sinCodigo = 0;
  for (const auto& m : Cuerpos(Comercial("AR_MAES.SEC"))) {
    sinCodigo += Campo(m, 1, 6).empty() && Campo(m, 195, 2) == "CL";
  }
  EXPECT_EQ(sinCodigo, 1);
  int consumidor = 0;
  for (const auto& v : Cuerpos(Comercial("AR_FCMOV.SEC"))) {
    consumidor += Campo(v, 2, 6).empty();
  }
  EXPECT_EQ(consumidor, 1);
}

}  // namespace
}  // namespace orba::prueba
