// The journal read back from the work table and printed as text and as HTML.
#include "accounting/LibroSubdiario.h"

#include <gtest/gtest.h>

#include <sstream>

#include "BaseContable.h"
#include "corrida/Progreso.h"
#include "startup/IniciaSistema.h"

namespace orba::prueba {
namespace {

class Libro : public BaseContable {
 protected:
  // The same user name "ana" is set globally before the work table is built and passed to the
  // reader, so both refer to the same user's rows.
  LibroSubdiario Genera() {
    Globales().gUsuarioLogeado = "ana";
    ProgresoNulo progreso;
    A().GeneraAuxiliarSubdiarios("01/03/2006", "31/03/2006", "", progreso);
    LibroSubdiario l{"", "01/03/2006", "31/03/2006", LeeAsientosSubdiario(db, "ana"), {}, {}};
    Totaliza(l);
    return l;
  }
  static std::string Texto(const LibroSubdiario& l) {
    std::ostringstream s;
    ImprimeSubdiario(s, l);
    return s.str();
  }
};

TEST_F(Libro, AsientosConSusTotales) {
  Ejecuta(
      "INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('1101', 'Caja'), "
      "('4101', 'Ventas <netas> & otras')");
  // Entry 1 has three debits of 100.10 against one credit of 300.30.
  for (const char* c : {"1101", "1101", "1101"}) Asiento(L(1, "D", c, 100.10));
  Asiento(L(1, "H", "4101", 300.30));
  Asiento(L(2, "D", "1101", 121));  // unbalanced
  Asiento(L(2, "H", "4101", 100));
  LibroSubdiario l = Genera();
  ASSERT_EQ(l.asientos.size(), 2u);
  const AsientoSubdiario& a = l.asientos[0];
  EXPECT_EQ(a.Numero(), "03-0000001");
  EXPECT_EQ(a.comprobante, "FC 0001-00000001A");
  ASSERT_EQ(a.renglones.size(), 3u);
  EXPECT_EQ(a.renglones[0].second.cuenta, "4101");  // the credit on the first row
  // Rows pair a debit with a credit. The second row has no credit side.
  EXPECT_FALSE(a.renglones[1].second.importe);
  EXPECT_TRUE(a.Balancea());  // 3 x 100.10 = 300.30 exactly
  EXPECT_FALSE(l.asientos[1].Balancea());
  // Debits are 3 x 100.10 + 121 = 421.30 and credits 300.30 + 100 = 400.30. Entry 2 is off by
  // 21.00.
  EXPECT_EQ(Importe(l.debe), "421.30");
  EXPECT_EQ(Importe(l.haber), "400.30");
  EXPECT_EQ(l.Desbalanceados(), 1);

  std::string t = Texto(l);
  EXPECT_NE(t.find("Asiento 03-0000001  15/03/2006  FC 0001-00000001A  Ventas"), std::string::npos)
      << t;
  EXPECT_NE(t.find("NO BALANCEA (diferencia 21.00)"), std::string::npos) << t;
  EXPECT_NE(t.find("Total del rango: 2 asientos; debe 421.30, haber 400.30; 1 NO BALANCEAN"),
            std::string::npos)
      << t;

  std::ostringstream html;
  ImprimeSubdiarioHtml(html, l);
  // Account names are HTML-escaped, so the raw "<netas>" never appears.
  EXPECT_NE(html.str().find("Ventas &lt;netas&gt; &amp; otras"), std::string::npos);
  EXPECT_EQ(html.str().find("<netas>"), std::string::npos);
  EXPECT_NE(html.str().find("<tbody class=\"asiento desbalanceado\">"), std::string::npos);
}

TEST(ImporteSubdiario, DosDecimales) {
  const std::pair<int64_t, const char*> casos[] = {
      {0, "0.00"}, {12345, "1.23"}, {12350, "1.24"}, {-12350, "-1.24"}, {10000000, "1000.00"}};
  // Amounts are kept in ten-thousandths and rounded to two decimals, halves away from zero: 12350
  // is 1.235, printed 1.24, and -12350 prints -1.24.
  for (auto [diezmilesimos, texto] : casos)
    EXPECT_EQ(Importe(Moneda::DesdeDiezmilesimos(diezmilesimos)), texto) << diezmilesimos;
}

}  // namespace
}  // namespace orba::prueba
