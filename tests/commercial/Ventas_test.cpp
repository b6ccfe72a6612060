// The sales vouchers conversion against an embedded database: entries line by line, numbers,
// fiscal years, applications, the rules that keep a voucher out, and a second run.
#include "commercial/Ventas.h"

#include <fmt/format.h>

#include "BaseComercial.h"
#include "commercial/NuevosCodigos.h"
#include "db/Conexion.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orba::comercial {
namespace {

using prueba::Cuerpo;
using prueba::Ranura;
using Filas_ = std::vector<std::vector<std::string>>;

// Right-aligns an amount in 11 columns; an empty text gives 11 blanks, as the blank amount fields
// of a record need.
std::string Importe(const std::string& t) { return fmt::format("{:>11}", t); }

// A sales record with defaults: invoice FV 1 for client 15 on 15 Oct 2006, letter A, total 1210 =
// net 1000 + IVA 210; the tests change single fields with designated initializers.
struct Comprobante {
  std::string tipo = "FV";
  std::string numero = "1";
  std::string cliente = "15";
  std::string fecha = "20061015";
  std::string total = "1210.00";
  std::string neto = "1000.00";
  std::string iva = "210.00";
  std::string anulado = "0";
  // Amount of the record applied to its origin voucher; empty when there is none.
  std::string aplicado;
  std::string origen;  // origin number of an application
  // Cash amount of a receipt.
  std::string efectivo;
  std::string letra = "A";
};

// Lays the fields at their fixed columns in a 1025-character body; the origin is zero-padded to 8
// digits, and column 201 holds "FV" only when an origin is given.
std::string Registro(const Comprobante& c) {
  return Ranura(Cuerpo({{2, fmt::format("{:>6}", c.cliente)},
                        {14, "0001"},
                        {18, fmt::format("{:0>8}", c.origen)},
                        {26, "A"},
                        {27, c.tipo},
                        {29, "0001"},
                        {33, fmt::format("{:>8}", c.numero)},
                        {41, c.letra},
                        {42, c.fecha},
                        {80, Importe(c.total)},
                        {91, "21.00"},
                        {101, Importe(c.neto)},
                        {167, Importe(c.iva)},
                        {201, c.origen.empty() ? "  " : "FV"},
                        {204, Importe(c.total)},
                        {218, c.anulado},
                        {219, " 1"},
                        {221, "Perez Hnos."},
                        {327, " 1"},
                        {329, "20-12345678-9"},
                        {358, Importe(c.aplicado)},
                        {375, Importe(c.efectivo)},
                        {412, "     3"}},
                       1025),
                kLargoVenta);
}

class Ventas : public prueba::BaseComercial {
 protected:
  void SetUp() override {
    BaseComercial::SetUp();
    std::string m;
    // Default masks exist only for FV, NV and PV, so any other type (FP in the rules test) has no
    // mask; NEWCOD.TXT maps client 15 to account 112010015.
    for (const char* t : {"FV", "NV", "PV"}) m += RegistroMascara(MascaraPorDefecto(true, "1", t));
    Archivo("MASCARAS.DAT", m);
    Archivo("NEWCOD.TXT", LineaNuevoCodigo("CL", "15", "112010015") + "\r\n");
  }
  void Movimientos(const std::vector<Comprobante>& cs) {
    std::string t;
    for (const auto& c : cs) t += Registro(c);
    Archivo("AR_FCMOV.SEC", t);
  }
  // Runs the sales import with default options; false means it did not finish.
  bool Corre() { return ImportaVentas(ctx, Datos(), OpcionesVentas{}); }
  // The accounting lines of one voucher, in line order, with account, side, amount, entry number
  // and line number.
  Filas_ Lineas(const std::string& tc, const std::string& numero) {
    return Filas(
        "select Cuenta, [Debe-Haber], Importe, [NUMERO ASIENTO], Secuencia from "
        "MV_ASIENTOS where TC = '" +
        tc + "' and Numero = '" + numero + "' order by Secuencia");
  }
  const ResumenConvertidor& Resumen() { return informe.Convertidores().back(); }
  std::vector<std::string> Errores() { return prueba::LeeLineas(Datos() / "Ventas.ERR"); }
};

TEST_F(Ventas, FacturaLineaPorLineaConSuLibroDeIva) {
  // One default invoice becomes voucher FC 00000001: client debited 1210, 43101 credited 1000 and
  // 21201 credited 210, all in entry 1.
  Movimientos({{}});
  ASSERT_TRUE(Corre());
  EXPECT_EQ(Lineas("FC", "00000001"), (Filas_{{"112010015", "D", "1210", "1", "1"},
                                              {"43101", "H", "1000", "1", "2"},
                                              {"21201", "H", "210", "1", "3"}}));
  EXPECT_EQ(Filas("select Fecha, Mes_Operativo, Periodo, Sucursal, Letra, Tipo_Reg, Detalle, "
                  "Moneda, Vencimiento, IdVendedor, CabCuenta, CabNombre, CabCuit, CabCondIVA, "
                  "LIVA_TIPO, LIVA_TOTAL, LIVA_IMPNETOGRAV, LIVA_IMPIVA, LIVA_EXENTO, LIVA_ALICIVA "
                  "from MV_ASIENTOS where Secuencia = 1"),
            (Filas_{{"2006-10-15", "10",          "2006",          "0001",   "A",
                     "",           "Ventas",      "   1",          "<NULL>", "   3",
                     "112010015",  "Perez Hnos.", "20-12345678-9", "   1",   "Ventas",
                     "1210",       "1000",        "210",           "0",      "21"}}));
  // The other two lines leave both the header and the IVA book columns NULL.
  EXPECT_EQ(Uno("select count(*) from MV_ASIENTOS where Secuencia > 1 and CabCuenta is null "
                "and LIVA_TOTAL is null"),
            "2");
  // The voucher's year creates fiscal year 2006, running from 1 Jan to 31 Dec, with its
  // description stored exactly as shown.
  EXPECT_EQ(
      Filas("select PERIODO, [FECHA DESDE], DESCRIPCION, [FECHA HASTA] from MV_EJERCICIOS"),
      (Filas_{{"2006", "2006-01-01", "EJERCIOCIO ECONOMICO FINANCIERO AÑO 2006", "2006-12-31"}}));
  EXPECT_EQ(Resumen().escritos, 1u);
  EXPECT_EQ(operador.Mensajes(), std::vector<std::string>{kFinVentas});
}

TEST_F(Ventas, NumerosPorMesYNotaDeCreditoAplicada) {
  // Invoices on 15 Oct, 20 Oct and 2 Nov, and an NV credit note on 21 Oct applied to invoice 2.
  Movimientos({{.numero = "1"},
               {.numero = "2", .fecha = "20061020"},
               {.numero = "3", .fecha = "20061102"},
               {.tipo = "NV",
                .numero = "1",
                .fecha = "20061021",
                .total = "121.00",
                .neto = "100.00",
                .iva = "21.00",
                .origen = "2"}});
  // An entry already stored for month 10 of 2006 with number 40 makes the October vouchers
  // continue at 41, 42 and 43, while the November invoice starts its month at 1.
  Ejecuta(
      "INSERT INTO MV_ASIENTOS (Mes_Operativo, Periodo, Tipo_Reg, [NUMERO ASIENTO]) "
      "VALUES (10, '2006', '', 40)");
  ASSERT_TRUE(Corre());
  EXPECT_EQ(Filas("select TC, Numero, min([NUMERO ASIENTO]), max([NUMERO ASIENTO]) from "
                  "MV_ASIENTOS where TC is not null group by TC, Numero order by 3"),
            (Filas_{{"FC", "00000003", "1", "1"},
                    {"FC", "00000001", "41", "41"},
                    {"FC", "00000002", "42", "42"},
                    {"NC", "00000001", "43", "43"}}));
  // The credit note (NC) credits the client's account for 121, in entry 43.
  EXPECT_EQ(Lineas("NC", "00000001")[0],
            (std::vector<std::string>{"112010015", "H", "121", "43", "1"}));
  // In the IVA book a credit note's total is negative.
  EXPECT_EQ(Uno("select LIVA_TOTAL from MV_ASIENTOS where TC = 'NC' and Secuencia = 1"), "-121");
  // The application links NC 0001-00000001 A to FC 0001-00000002 A for 121, under the client's
  // account.
  EXPECT_EQ(
      Filas("select * from mv_aplicacion"),
      (Filas_{{"112010015", "NC", "0001", "00000001", "A", "FC", "0001", "00000002", "A", "121"}}));
}

TEST_F(Ventas, CobroDeVariosRegistrosUnAsientoYSusAplicaciones) {
  // Two PV records with the same default number (origins 1 and 2, applying 100 and 200) form one
  // receipt, CB 00000001, whose 300 is entered once and not doubled.
  Movimientos({{.tipo = "PV",
                .total = "300.00",
                .neto = "",
                .iva = "",
                .aplicado = "100.00",
                .origen = "1",
                .efectivo = "300.00",
                .letra = "X"},
               {.tipo = "PV",
                .total = "300.00",
                .neto = "",
                .iva = "",
                .aplicado = "200.00",
                .origen = "2",
                .efectivo = "300.00",
                .letra = "X"}});
  ASSERT_TRUE(Corre());
  EXPECT_EQ(Lineas("CB", "00000001"),
            (Filas_{{"112010015", "H", "300", "1", "1"}, {"111010001", "D", "300", "1", "2"}}));
  // The application takes the account of the receipt's credit line this run wrote.
  EXPECT_EQ(
      Filas("select cuenta, tc, numero_origen, importe from mv_aplicacion order by 3"),
      (Filas_{{"112010015", "CB", "00000001", "100"}, {"112010015", "CB", "00000002", "200"}}));
  // Both records count as written even though they make a single entry.
  EXPECT_EQ(Resumen().escritos, 2u);
}

TEST_F(Ventas, ReglasQueDejanAfueraUnComprobante) {
  // An empty account for the final consumer makes vouchers without a client have no account.
  Ejecuta("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('CUENTACONSUNMIDORFINAL', '')");
  // Eight records, each kept out by a different rule; the PV's applied amount holds a letter O
  // where a zero belongs.
  Movimientos(
      {{.numero = "1", .fecha = "20060731"},  // before the first date
       {.tipo = "FN", .numero = "2"},         // not converted
       {.tipo = "FP", .numero = "3"},         // no mask
       {.numero = "4", .cliente = "99"},      // not in NEWCOD.TXT
       {.numero = "5", .cliente = ""},        // final consumer without an account
       {.numero = "6", .cliente = ""},
       {.numero = ""},  // blank number
       {.tipo = "PV", .numero = "7", .aplicado = "12O.00", .origen = "1", .efectivo = "1210.00"}});
  ASSERT_TRUE(Corre());
  const ResumenConvertidor& r = Resumen();
  // Worked count: 8 read, 3 omitted, 5 rejected, none written.
  EXPECT_EQ(r.leidos, 8u);
  EXPECT_EQ(r.omitidos, 3u);
  EXPECT_EQ(r.rechazados, 5u);
  EXPECT_EQ(r.escritos, 0u);
  EXPECT_EQ(Uno("select count(*) from MV_ASIENTOS where Cuenta = '' or Cuenta is null"), "0");
  EXPECT_EQ(Uno("select count(distinct Numero) from MV_ASIENTOS"), "1");  // the receipt only
  EXPECT_EQ(Uno("select count(*) from mv_aplicacion"), "0");
  auto err = Errores();
  // Ventas.ERR holds its header plus one line per rejected voucher; the lines checked name the FP
  // type, the unknown client '99' and the amount that is not a number.
  ASSERT_EQ(err.size(), 6u);
  EXPECT_EQ(err[0], "Errores Ignorados");
  EXPECT_NE(err[1].find("para el comprobante FP"), std::string::npos);
  EXPECT_NE(err[2].find("'99'"), std::string::npos);
  EXPECT_NE(err[5].find("'12O.00'"), std::string::npos);
  // The message about the missing account comes once, with the count.
  auto m = operador.Mensajes();
  ASSERT_EQ(m.size(), 2u);
  // The missing-account message starts with kSinCuentaContable and comes once, stating that 3
  // vouchers were affected.
  EXPECT_EQ(m[0].rfind(kSinCuentaContable, 0), 0u);
  EXPECT_NE(m[0].find("(3 comprobantes"), std::string::npos);
}

TEST_F(Ventas, AnuladaConTodasSusLineas) {
  // An annulled invoice keeps 1210 on the client line, writes every other line with amount 0
  // (43101 twice, plus 21203 to 21205), and gives every line the detail "ANULADO (**1210.00**)".
  Movimientos({{.anulado = "1"}});
  ASSERT_TRUE(Corre());
  EXPECT_EQ(Filas("select Cuenta, Importe, Detalle from MV_ASIENTOS order by Secuencia"),
            (Filas_{{"112010015", "1210", "ANULADO (**1210.00**)"},
                    {"43101", "0", "ANULADO (**1210.00**)"},
                    {"43101", "0", "ANULADO (**1210.00**)"},
                    {"21201", "0", "ANULADO (**1210.00**)"},
                    {"21203", "0", "ANULADO (**1210.00**)"},
                    {"21204", "0", "ANULADO (**1210.00**)"},
                    {"21205", "0", "ANULADO (**1210.00**)"}}));
  // The IVA total of an annulled invoice is 0.
  EXPECT_EQ(Uno("select LIVA_TOTAL from MV_ASIENTOS where Secuencia = 1"), "0");
}

TEST_F(Ventas, UnaLineaQueFallaDejaAfueraTodoElComprobante) {
  std::optional<ErrorDB> e;
  // The trigger aborts any insert with amount 999, which with IVA "999" is only invoice 2's IVA
  // line.
  auto disparador = db.Conexion_()->Prepara(
      "CREATE TRIGGER falla BEFORE INSERT ON MV_ASIENTOS WHEN NEW.Importe = 999 BEGIN "
      "SELECT RAISE(ABORT, 'linea rechazada'); END",
      e);
  ASSERT_TRUE(disparador && !e);
  disparador->Paso(e);
  ASSERT_FALSE(e);
  Movimientos({{.numero = "1"}, {.numero = "2", .iva = "999"}, {.numero = "3"}});
  // The operator ignores the failure, so the run goes on after it.
  operador.respuestasError = {kIgnorar};
  ASSERT_TRUE(Corre());
  // None of invoice 2's lines stay, and invoice 3 takes entry number 2 instead of 3.
  EXPECT_EQ(Resumen().rechazados, 1u);
  // Nothing of the second voucher stays, and its number goes to the next one.
  EXPECT_EQ(Filas("select Numero, count(*), min([NUMERO ASIENTO]) from MV_ASIENTOS group by "
                  "Numero order by Numero"),
            (Filas_{{"00000001", "3", "1"}, {"00000003", "3", "2"}}));
  auto err = Errores();
  ASSERT_EQ(err.size(), 2u);
  // The error line starts with type, point of sale, zero-padded number and letter of the voucher.
  EXPECT_EQ(err[1].rfind("FV 0001-00000002A", 0), 0u) << err[1];
}

TEST_F(Ventas, UnaSegundaCorridaSoloAgregaLosNuevos) {
  // The first run stores invoices 1 and 2; the second file repeats them and adds invoice 3.
  Movimientos({{.numero = "1"}, {.numero = "2"}});
  ASSERT_TRUE(Corre());
  auto antes = Filas("select * from MV_ASIENTOS order by TC, Numero, Secuencia");
  Movimientos({{.numero = "1"}, {.numero = "2"}, {.numero = "3"}});
  ASSERT_TRUE(Corre());
  const ResumenConvertidor& r = Resumen();
  // The two vouchers already stored are omitted, so only invoice 3 is written: 3 new lines with
  // entry number 3, and no second fiscal year.
  EXPECT_EQ(r.omitidos, 2u);
  EXPECT_EQ(r.escritos, 1u);
  EXPECT_EQ(r.rechazados, 0u);
  EXPECT_EQ(Uno("select count(*) from MV_ASIENTOS"), std::to_string(antes.size() + 3));
  EXPECT_EQ(Uno("select distinct [NUMERO ASIENTO] from MV_ASIENTOS where Numero = '00000003'"),
            "3");
  EXPECT_EQ(Uno("select count(*) from MV_EJERCICIOS"), "1");
}

}  // namespace
}  // namespace orba::comercial
