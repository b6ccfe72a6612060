// A sales record and the entry it becomes, line by line, without a database.
#include "commercial/AsientoVenta.h"

#include <gtest/gtest.h>

#include "soporte/Registros.h"
#include "util/Utilidades.h"

namespace orba::comercial {
namespace {

using prueba::Campos;
using prueba::Cuerpo;

// Converts a text amount with ValorNumerico so that expected amounts can be written as plain
// numbers.
Moneda M(const char* t) { return Utilidades::ValorNumerico(t); }

// An invoice of 1000 net, 50 untaxed, 210 IVA and 30 perception: 1290 in all.
Campos Factura(const char* tipo = "FV") {
  // Positions 14 to 26 hold the origin branch, number and letter, 27 the type, and 29 and 33 the
  // own branch and number. 42 and 50 hold the date and due date, 218 the annulled flag and 412 the
  // seller.
  return {{2, "    15"},        {14, "0002"},
          {18, "00000031"},     {26, "A"},
          {27, tipo},           {29, "   1"},
          {33, "      12"},     {41, "A"},
          {42, "20061015"},     {50, "20061114"},
          {69, "       0.00"},  {80, "    1290.00"},
          {91, "21.00"},        {96, "10.50"},
          {101, "    1000.00"}, {112, "      50.00"},
          {123, "      30.00"}, {134, "       0.00"},
          {167, "     210.00"}, {178, "       0.00"},
          {204, "    1290.00"}, {218, "0"},
          {219, " 1"},          {221, "Perez Hnos."},
          {327, " 1"},          {329, "20-12345678-9"},
          {358, "    1290.00"}, {412, "     7"}};
}

const CuentasCobranza kCuentas{"111010001", "111010002", "111010003", "42101", "21209"};

// Reduces each line to account, amount text and side, so a whole entry compares in one
// expectation.
std::vector<std::tuple<std::string, std::string, char>> Lineas(const AsientoVenta& a) {
  std::vector<std::tuple<std::string, std::string, char>> r;
  for (const auto& l : a.lineas) r.emplace_back(l.cuenta, l.importe.Texto(), l.lado);
  return r;
}
using L = std::vector<std::tuple<std::string, std::string, char>>;

// The customer is debited the 1290 total and credited net 1000, untaxed 50, IVA 210 and perception
// 30 on the mask's accounts, and zero-amount lines do not appear. Branch and number are widened to
// 0001 and 00000012, and the period is the year.
TEST(AsientoVenta, FacturaLineaPorLinea) {
  Venta v(Cuerpo(Factura()));
  AsientoVenta a = ArmaAsiento(v, MascaraPorDefecto(true, "1", "FV"), "112010015", kCuentas);
  EXPECT_EQ(Lineas(a), (L{{"112010015", "1290", 'D'},
                          {"43101", "1000", 'H'},
                          {"43101", "50", 'H'},
                          {"21201", "210", 'H'},
                          {"21204", "30", 'H'}}));
  EXPECT_EQ(a.tc, "FC");
  EXPECT_EQ(a.sucursal, "0001");
  EXPECT_EQ(a.numero, "00000012");
  EXPECT_EQ(a.periodo, "2006");
  EXPECT_EQ(a.fecha, (Fecha{2006, 10, 15}));
  EXPECT_EQ(a.vencimiento, (Fecha{2006, 11, 14}));
  EXPECT_EQ(a.detalle, "Ventas");
  EXPECT_EQ(a.vendedor, "   7");
  ASSERT_TRUE(a.libro);
  EXPECT_EQ(a.libro->total, M("1290"));
  EXPECT_EQ(a.libro->netoGravado, M("1000"));
  EXPECT_EQ(a.libro->percepcion, M("30"));
  EXPECT_EQ(a.libro->alicuota, M("21"));
  EXPECT_EQ(a.libro->condicionIva, "   1");
  EXPECT_EQ(a.libro->nombre, "Perez Hnos.");
}

// NV swaps every side and makes the book amounts negative.
TEST(AsientoVenta, NotaDeCreditoConLibroNegativo) {
  Venta v(Cuerpo(Factura("NV")));
  AsientoVenta a = ArmaAsiento(v, MascaraPorDefecto(true, "1", "NV"), "112010015", kCuentas);
  EXPECT_EQ(std::get<2>(Lineas(a)[0]), 'H');
  EXPECT_EQ(std::get<2>(Lineas(a)[1]), 'D');
  ASSERT_TRUE(a.libro);
  EXPECT_EQ(a.libro->total, M("-1290"));
  EXPECT_EQ(a.libro->iva, M("-210"));
  EXPECT_EQ(a.libro->alicuota, M("21"));  // rates keep their sign
}

TEST(AsientoVenta, AnuladaEscribeTodasSusLineasConElTotalLeido) {
  Campos c = Factura();
  // A later field at the same position overrides the earlier one, here replacing the annulled flag
  // 0.
  c.push_back({218, "1"});
  Venta v(Cuerpo(c));
  // An annulled invoice writes every line of the mask, all at zero except the perception. It keeps
  // the read 1290 on the customer line and in its detail, and leaves the book total at zero.
  AsientoVenta a = ArmaAsiento(v, MascaraPorDefecto(true, "1", "FV"), "112010015", kCuentas);
  EXPECT_EQ(Lineas(a), (L{{"112010015", "1290", 'D'},
                          {"43101", "0", 'H'},
                          {"43101", "0", 'H'},
                          {"21201", "0", 'H'},
                          {"21203", "0", 'H'},
                          {"21204", "30", 'H'},  // the perception keeps its amount
                          {"21205", "0", 'H'}}));
  EXPECT_EQ(a.detalle, "ANULADO (**1290.00**)");
  EXPECT_EQ(a.libro->total, Moneda());
  EXPECT_EQ(a.libro->percepcion, M("30"));
}

TEST(AsientoVenta, ReciboConLoCobradoYSuAplicacion) {
  Campos c = Factura("PV");
  // Positions 375, 386, 397 and 659 are debited to the collection accounts, with 659 going again
  // to the second one. 189, 145 and 156 become the lines on 21205, 21204 and the Ganancias
  // account, and 358 now gives 500.
  c.insert(c.end(), {{145, "      10.00"},
                     {156, "       5.00"},
                     {189, "      20.00"},
                     {375, "     600.00"},
                     {386, "     400.00"},
                     {397, "     100.00"},
                     {659, "     155.00"},
                     {201, "fv"},
                     {358, "     500.00"}});
  Venta v(Cuerpo(c));
  Mascara m = MascaraPorDefecto(true, "1", "PV");
  m[kGanancias] = "21206";
  AsientoVenta a = ArmaAsiento(v, m, "112010015", kCuentas);
  EXPECT_EQ(Lineas(a), (L{{"112010015", "1290", 'H'},
                          {"111010001", "600", 'D'},
                          {"111010002", "400", 'D'},
                          {"111010003", "100", 'D'},
                          {"111010002", "155", 'D'},
                          {"21205", "20", 'D'},
                          {"21204", "10", 'D'},
                          {"21206", "5", 'D'}}));
  EXPECT_FALSE(a.libro);  // receipts carry no VAT-book columns
  std::string motivo;
  // The application takes the account of the entry's credit line and type CB. Origin type fv maps
  // to FC, and the origin branch, number and letter come from the record.
  auto ap = ArmaAplicacion(v, CuentaCredito(a), motivo);
  ASSERT_TRUE(ap);
  EXPECT_EQ(ap->cuenta, "112010015");
  EXPECT_EQ(ap->tc, "CB");
  EXPECT_EQ(ap->tcOrigen, "FC");
  EXPECT_EQ(ap->sucursalOrigen, "0002");
  EXPECT_EQ(ap->numeroOrigen, "00000031");
  EXPECT_EQ(ap->letraOrigen, "A");
  EXPECT_EQ(ap->importe, M("500"));
}

}  // namespace
}  // namespace orba::comercial

namespace orba::comercial {
namespace {

// The client name loses the bytes 0 and 255 wherever they are, and is decoded and trimmed.
TEST(AsientoVenta, NombreSinBytesCeroNi255) {
  // Each raw name is padded to 40 characters in the name field. Bytes 0 and 255 drop out, a legacy
  // code-page byte decodes, and an all-blank result becomes empty.
  const struct {
    std::string crudo, nombre;
  } casos[] = {
      {"Perez Hnos.", "Perez Hnos."},
      {std::string("Pe\0rez\xFF", 7) + " S.A.", "Perez S.A."},
      {std::string("\xFF\xFF  Pe\xA4", 7) + "a", "Peña"},
      {std::string("\0", 1) + "   ", ""},
      {"  ", ""},
  };
  for (const auto& c : casos) {
    Campos campos = Factura();
    campos.emplace_back(221, c.crudo + std::string(40 - c.crudo.size(), ' '));
    EXPECT_EQ(Venta(Cuerpo(campos, 700)).Texto(kNombre), c.nombre) << c.crudo;
  }
}

}  // namespace
}  // namespace orba::comercial
