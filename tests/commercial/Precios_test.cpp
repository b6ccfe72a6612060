// The price-list text file into V_MA_PRECIOS: values reach the statement only as literals.
#include "BaseComercial.h"
#include "commercial/Importar.h"

namespace orba::comercial {
namespace {

using Filas_ = std::vector<std::vector<std::string>>;

class ListaDePrecios : public prueba::BaseComercial {};

// Quotes inside the list id and the article code are stored unchanged. The statement-like price is
// rejected as non-numeric, and the 15-digit price is rejected as out of range. The quoted "1,5"
// keeps its comma and is stored as 1.5. The list id is stored with a leading space to four
// characters, and the article code is stored 25 characters wide.
TEST_F(ListaDePrecios, ValoresComoLiteralesYPreciosNoNumericosRechazados) {
  prueba::EscribeArchivo(dir / "lista.txt",
                         "MAY,O'Neil,12.5\r\n"
                         "MAY,A2,1);DELETE FROM v_ma_precios;--\r\n"
                         "L'1,A3,7\r\n"
                         "MAY,A4,\"1,5\"\r\n"
                         "MAY,A5,999999999999999\r\n");
  EXPECT_EQ(ImportaPrecios(ctx, (dir / "lista.txt").string()), 1);
  EXPECT_EQ(Filas("select IdLista, Nombre, trim(IdArticulo), length(IdArticulo), Precio1, "
                  "TipoLista from v_ma_precios order by IdArticulo"),
            (Filas_{{" L'1", " L'1", "A3", "25", "7", "V"},
                    {" MAY", " MAY", "A4", "25", "1.5", "V"},
                    {" MAY", " MAY", "O'Neil", "25", "12.5", "V"}}));
  const auto& r = informe.Convertidores().back();
  EXPECT_EQ(r.leidos, 5u);
  EXPECT_EQ(r.escritos, 3u);
  EXPECT_EQ(r.motivosRechazo.count("precio no numérico"), 1u);
  EXPECT_EQ(r.motivosRechazo.count("precio fuera de rango"), 1u);
}

// A missing file returns the same 1 and marks the converter entry as having no file.
TEST_F(ListaDePrecios, ArchivoFaltante) {
  EXPECT_EQ(ImportaPrecios(ctx, (dir / "no-esta.txt").string()), 1);
  EXPECT_TRUE(informe.Convertidores().back().faltaArchivo);
}

}  // namespace
}  // namespace orba::comercial
