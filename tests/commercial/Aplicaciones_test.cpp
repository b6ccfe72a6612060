// Payment and collection applications: mv_aplicacion rows from the movement files, each taking
// its account from the settling voucher's entry line in MV_ASIENTOS.
#include "commercial/Aplicaciones.h"

#include "BaseComercial.h"
#include "soporte/DirectorioTemporal.h"

namespace orba::comercial {
namespace {

using prueba::Campos;
using Filas_ = std::vector<std::vector<std::string>>;

// A movement line: five leading characters, then the body with the fields at their positions.
std::string Movimiento(const Campos& campos) {
  // The body is 400 characters wide, so every position used by Pago and Cobranza stays below 400,
  // and each line ends in CRLF.
  return "0400," + prueba::Cuerpo(campos, 400) + "\r\n";
}

// A supplier payment record (AR_PRMOV): type, branch, number, letter, origin, amounts.
std::string Pago(const char* tipo, const char* numero, const char* numeroOrigen,
                 const char* tipoOrigen, const char* importeNota, const char* importe,
                 const char* marca = " ") {
  // Positions 8 and 19 hold the origin branch and letter, and 20 to 34 the voucher's own type,
  // branch, number and letter. The credit-note amount is at 198 and the payment amount at 379.
  return Movimiento({{8, "0002"},
                     {12, numeroOrigen},
                     {19, "B"},
                     {20, tipo},
                     {23, "0001"},
                     {27, numero},
                     {34, "A"},
                     {198, importeNota},
                     {201, tipoOrigen},
                     {212, marca},
                     {379, importe}});
}

// A customer collection record (AR_FCMOV).
std::string Cobranza(const char* tipo, const char* numero, const char* numeroOrigen,
                     const char* tipoOrigen, const char* importe, const char* marca = " ") {
  // Here the origin branch and letter sit at 14 and 26, the receipt at 27 to 41, and the applied
  // amount at 358. The fixed 999.00 at 204 never shows up in the expected rows.
  return Movimiento({{14, "0009"},
                     {18, numeroOrigen},
                     {26, "X"},
                     {27, tipo},
                     {29, "0003"},
                     {33, numero},
                     {41, "C"},
                     {201, tipoOrigen},
                     {204, "    999.00"},
                     {218, marca},
                     {358, importe}});
}

class Aplicaciones : public prueba::BaseComercial {
 protected:
  // An entry line of voucher `tc` branch `sucursal` number `numero` letter `letra`.
  void Asiento(const std::string& tc, const std::string& sucursal, const std::string& numero,
               const std::string& letra, const std::string& lado, const std::string& cuenta) {
    // Values go between single quotes as given, so a letter holding a quote needs a hand-written
    // insert, as LetraConComillaYArchivoVacio does.
    Ejecuta(
        "insert into MV_ASIENTOS (Cuenta, TC, Sucursal, Numero, Letra, [Debe-Haber]) values ('" +
        cuenta + "','" + tc + "','" + sucursal + "','" + numero + "','" + letra + "','" + lado +
        "')");
  }
  void Importa(const ReglasAplicacion& reglas, const std::string& contenido) {
    Archivo("MOV.SEC", contenido);
    ImportaAplicaciones(ctx, reglas, Datos() / "MOV.SEC");
  }
  // Rows are ordered by number so the expected rows can be listed in a fixed order.
  Filas_ Aplicadas() {
    return Filas(
        "select cuenta,tc,sucursal,numero,letra,tco_origen,sucursal_origen,"
        "numero_origen,letra_origen,importe from mv_aplicacion order by numero");
  }
};

// NC maps to NCC and takes 150 from the credit-note amount, with origin number 0000045 widened to
// 00000045. The PG with origin zero applies to itself: its origin FP becomes FPR, and its account
// comes from the D line, not the H one.
TEST_F(Aplicaciones, PagoNotaDeCreditoYPagoConOrigenCeroQueSeAplicaASiMismo) {
  Asiento("NCC", "0001", "00000123", "A", "D", "211010001");
  Asiento("PG", "0001", "00000124", "A", "D", "211010002");
  Asiento("PG", "0001", "00000124", "A", "H", "111010001");
  Importa(kPagos, Pago("NC", "0000123", "0000045", "", "     150.00", "") +
                      Pago("PG", "0000124", "0000000", "FP", "", "      80.50"));
  EXPECT_EQ(
      Aplicadas(),
      (Filas_{
          {"211010001", "NCC", "0001", "00000123", "A", "NCC", "0002", "00000045", "B", "150"},
          {"211010002", "PG", "0001", "00000124", "A", "FPR", "0001", "00000124", "A", "80.5"}}));
  EXPECT_EQ(operador.Mensajes(), std::vector<std::string>{"Proceso Finalizado!!!"});
}

// Receipt 77 has an H line and is written with type CB, its origin FV becoming FC. Receipt 78 has
// no entry and 79 only a D line, so both are omitted under one reason.
TEST_F(Aplicaciones, CobranzaConLineaDelHaberDelReciboYSinElla) {
  Asiento("CB", "0003", "00000077", "C", "H", "112010015");
  Asiento("CB", "0003", "00000079", "C", "D",
          "112010016");  // only the debit side: not the one searched
  Importa(kCobranzas, Cobranza("PV", "00000077", "00000000", "FV", "     120.00") +
                          Cobranza("PV", "00000078", "00000012", "", "     130.00") +
                          Cobranza("PV", "00000079", "00000012", "", "     140.00"));
  EXPECT_EQ(
      Aplicadas(),
      (Filas_{{"112010015", "CB", "0003", "00000077", "C", "FC", "0009", "00000000", "X", "120"}}));
  const auto& r = informe.Convertidores().back();
  EXPECT_EQ(r.leidos, 3u);
  EXPECT_EQ(r.escritos, 1u);
  EXPECT_EQ(r.omitidos, 2u);
  EXPECT_EQ(r.motivosOmision.begin()->first, "comprobante sin asiento (no convertido)");
}

// The marked record, the zero amount, the FV type and the negative amount are omitted; only the
// text 12,50); x is rejected as not numeric.
TEST_F(Aplicaciones, MarcaImporteCeroOtroTipoEImporteInvalidoNoSeEscriben) {
  Asiento("CB", "0003", "00000077", "C", "H", "112010015");
  Importa(kCobranzas, Cobranza("PV", "00000077", "1", "", "     120.00", "1") +
                          Cobranza("PV", "00000077", "1", "", "       0.00") +
                          Cobranza("FV", "00000077", "1", "", "     120.00") +
                          Cobranza("PV", "00000077", "1", "", "  12,50); x") +
                          Cobranza("PV", "00000077", "1", "", "     -15.00"));
  EXPECT_TRUE(Aplicadas().empty());
  const auto& r = informe.Convertidores().back();
  EXPECT_EQ(r.omitidos, 4u);
  EXPECT_EQ(r.rechazados, 1u);
  EXPECT_EQ(r.motivosRechazo.begin()->first.find("importe no numérico"), 0u)
      << r.motivosRechazo.begin()->first;
  // MV_ASIENTOS still holds just the one row inserted above, so the rejected amount's text changed
  // no data.
  EXPECT_EQ(Uno("select count(*) from MV_ASIENTOS"), "1");
}

// An empty file still ends with the closing message. In the second import, branch 1 and number 5
// are padded to 0001 and 00000005 to meet the entry, and with no origin the record applies to
// itself, so letter and origin letter are each a quote.
TEST_F(Aplicaciones, LetraConComillaYArchivoVacio) {
  Importa(kPagos, "");
  EXPECT_EQ(operador.Mensajes(), std::vector<std::string>{"Proceso Finalizado!!!"});
  Ejecuta(
      "insert into MV_ASIENTOS (Cuenta, TC, Sucursal, Numero, Letra, [Debe-Haber]) values "
      "('21101', 'PG', '0001', '00000005', '''', 'D')");
  Importa(kPagos, Movimiento({{20, "PG"}, {23, "1"}, {27, "5"}, {34, "'"}, {379, "10"}}));
  EXPECT_EQ(Uno("select letra || letra_origen || numero_origen from mv_aplicacion"), "''00000005");
}

// Known sale and purchase types are mapped, and FP in any case becomes FPR. Unknown types pass
// through, leading blanks are dropped, and a blank field takes the given default.
TEST(TipoOrigen, MapaDeTipos) {
  const std::pair<const char*, const char*> casos[] = {{"FV", "FC"},  {"NV", "NC"},  {"DV", "ND"},
                                                       {"FP", "FPR"}, {"fp", "FPR"}, {"XX", "XX"},
                                                       {"  ", "CB"},  {" ND", "ND"}};
  for (const auto& [campo, esperado] : casos) EXPECT_EQ(TipoOrigen(campo, "CB"), esperado) << campo;
}

}  // namespace
}  // namespace orba::comercial
