// Voucher, journal, account and fixed-asset questions of the entry rules, on the embedded
// database.
#include <gtest/gtest.h>

#include "BaseContable.h"

namespace orba::prueba {
namespace {

class Comprobantes : public BaseContable {
 protected:
  // Voucher FC 0001-0000000n, letter A, booked in entry n of March 2006.
  void Reservado(int n, const std::string& tipoReg = "") {
    // Sucursal "1" and the plain unpadded n match the unpadded branch and number that Valida
    // passes, so the lookup texts find these rows.
    Linea l = L(n, "D", "1101", 100);
    l.nro = std::to_string(n);
    l.sucursal = "1";
    l.tipoReg = tipoReg;
    Asiento(l);
  }
  // ModificaNumeracion VERDADERO or FALSO decides whether a booked number is a hard failure or a
  // question to the operator. Letters AB with B_NRO_HASTA 500 give letter B a numbering range.
  void TipoComprobante(const std::string& modifica, const std::string& codigo = "  FC") {
    Ejecuta(
        "INSERT INTO TA_COMPROBANTES (Codigo, ModificaNumeracion, Letras, B_NRO_HASTA) "
        "VALUES ('" +
        codigo + "', '" + modifica + "', 'AB', 500)");
  }
  // mes and nro receive the month and entry number of the entry where the voucher is booked.
  // ultimo joins them with a dash, e.g. "3-1" for entry 1 of month 3.
  bool Valida(std::string& numero, std::string& mensaje) {
    std::string mes, nro;
    bool r = A().ValidaComprobante("FC", "1", numero, "A", mensaje, mes, nro, "", "");
    ultimo = mes + "-" + nro;
    return r;
  }
  std::string ultimo;
};

TEST_F(Comprobantes, NumeroLibre) {
  TipoComprobante("FALSO");
  std::string numero = "7", mensaje;
  EXPECT_TRUE(Valida(numero, mensaje));
  EXPECT_EQ(numero, "7");
  auto enviadas = Enviadas();
  // Only the second and fourth statements are pinned. The first lookup also requires an empty
  // record type and an empty date; the later one uses the voucher fields alone.
  ASSERT_GE(enviadas.size(), 4u);
  EXPECT_EQ(enviadas[1],
            "SELECT TOP 1 *  FROM MV_ASIENTOS WHERE TIPO_REG = '' AND  TC = '  FC' AND SUCURSAL "
            "= '1' AND NUMERO = '7' AND LETRA = 'A' and Fecha = ''");
  EXPECT_EQ(enviadas[3],
            "SELECT TOP 1 *  FROM MV_ASIENTOS WHERE TC = '  FC' AND SUCURSAL = '1' AND NUMERO = "
            "'7' AND LETRA = 'A'");
  std::string comilla = "7' OR '1'='1";  // a value, never part of the statement
  // The table holds no entries here, so this checks that the statement runs without an error
  // dialog, not which rows it would match.
  EXPECT_TRUE(Valida(comilla, mensaje));
  EXPECT_TRUE(operador.llamadas.empty());
}

TEST_F(Comprobantes, NumeracionFijaNombraElAsiento) {
  TipoComprobante("VERDADERO");
  Reservado(1);
  Reservado(2, "VTA");
  std::string numero = "1", mensaje;
  EXPECT_FALSE(Valida(numero, mensaje));
  // With fixed numbering a booked voucher fails outright, and the message names the entry as
  // month-number.
  EXPECT_EQ(mensaje, "Comprobante registrado en el Asiento 3-1");
  EXPECT_EQ(ultimo, "3-1");
  numero = "2";
  EXPECT_FALSE(Valida(numero, mensaje));
  // A non-empty record type adds the journal to the message after a CRLF.
  EXPECT_EQ(mensaje, "Comprobante registrado en el Asiento 3-2\r\n Para el subdiario: VTA");
  EXPECT_TRUE(operador.llamadas.empty());
}

TEST_F(Comprobantes, NumeracionModificablePregunta) {
  TipoComprobante("FALSO");
  Reservado(1);
  Reservado(2);
  std::string numero = "1", mensaje;
  // Each clash asks the operator, and a yes raises the number by one and looks again. Here 1
  // clashes and becomes 2, which clashes and becomes 3: two questions in all.
  operador.respuestasPregunta = {true, true};
  EXPECT_TRUE(Valida(numero, mensaje));
  EXPECT_EQ(numero, "3");  // 2 is booked too: raised again
  ASSERT_EQ(operador.llamadas.size(), 2u);
  EXPECT_EQ(operador.llamadas[0].texto,
            "El Comprobante Duplicado, el nuevo numero es: 0001-00000002A");
  EXPECT_EQ(operador.llamadas[0].titulo, "Atencion");

  numero = "1";
  // A no keeps the typed number and fails with the duplicate message.
  operador.respuestasPregunta = {false};
  EXPECT_FALSE(Valida(numero, mensaje));
  EXPECT_EQ(numero, "1");
  EXPECT_EQ(mensaje, "Comprobante duplicado");
}

TEST_F(Comprobantes, DatosDelTalonario) {
  Ejecuta(
      "INSERT INTO V_TA_CPTE (CODIGO, UNEGOCIO, TALONARIO, B_SUC_DEFAULT, B_ULTIMO_NRO) "
      "VALUES ('  FC', '   1', 3, 2, 150), ('  FC', '   1', 5, 9, 9)");
  // Sentinel values show which outputs get written.
  std::string suc = "s", nro = "n", letra = "Q";
  A().DatosComprobante("FC", suc, nro, letra, "1");
  EXPECT_EQ(suc + nro + letra, "snQ");  // not a voucher letter: nothing changes
  EXPECT_TRUE(Enviadas().empty());
  letra = "b ";
  // The unit is padded to four characters in the query. With no book for unit 7 the result is book
  // 3's data: branch 2 padded to 4 digits and last number 150 padded to 8, used as is, not
  // incremented.
  A().DatosComprobante("FC", suc, nro, letra, "7");  // no book of unit 7: any unit's
  EXPECT_EQ(suc, "0002");
  EXPECT_EQ(nro, "00000150");
  EXPECT_EQ(letra, "b");
  // The chosen book is left in a global, read back through gTalonario.
  EXPECT_EQ(gTalonario(), 3);
  EXPECT_EQ(Enviadas().front(),
            "SELECT * FROM V_TA_CPTE WHERE CODIGO = '  FC' AND UNEGOCIO = '   7' ORDER BY "
            "TALONARIO ASC");
  // A type with no book clears all three outputs and resets the global book to 0.
  A().DatosComprobante("NC", suc, nro, letra, "");
  EXPECT_EQ(suc + nro + letra, "");
  EXPECT_EQ(gTalonario(), 0);
}

TEST_F(Comprobantes, LetraDelComprobante) {
  struct Caso {
    const char* condiva;  // nullptr: no key
    const char* cliente;
    const char* letra;
  };
  const Caso casos[] = {
      {"1", "3", "B"}, {"1", "1", "A"}, {"1", "2", "A"}, {nullptr, "3", "Z"}, {"4", "1", "C"}};
  for (const Caso& c : casos) {
    // The same A() object serves every case, yet the letters differ, so CONDIVA is read at call
    // time. Wiping the settings gives each case only its own key.
    Ejecuta("DELETE FROM TA_CONFIGURACION");
    if (c.condiva) Configura("CONDIVA", c.condiva);
    EXPECT_EQ(A().DeterminaLetra(c.cliente), c.letra) << (c.condiva ? c.condiva : "-");
  }
}

// PGFP and CBFP are answered without any reading. Other types are looked up in TA_COMPROBANTES:
// with a B range (500) RC is not an entry voucher, with 0 it is, and an unknown type is not.
TEST_F(Comprobantes, ComprobantesDeEntrada) {
  EXPECT_TRUE(A().ComprobanteEntrada("PGFP"));
  EXPECT_FALSE(A().ComprobanteEntrada("CBFP"));
  EXPECT_TRUE(Enviadas().empty());   // known types: no reading
  TipoComprobante("FALSO", "  RC");  // letters A and B; B has a numbering range
  EXPECT_FALSE(A().ComprobanteEntrada("RC"));
  Ejecuta("UPDATE TA_COMPROBANTES SET B_NRO_HASTA = 0");
  EXPECT_TRUE(A().ComprobanteEntrada("RC"));
  EXPECT_FALSE(A().ComprobanteEntrada("XX"));  // unknown type
}

TEST_F(Comprobantes, SubdiarioDelTipo) {
  Ejecuta("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (SUBDIARIO, TC) VALUES (' VTA', 'FC')");
  // Both journal and type are compared trimmed, so " VTA" in the table matches "VTA " given.
  EXPECT_TRUE(A().ValidaSubdiarioTC("VTA ", "FC"));
  EXPECT_FALSE(A().ValidaSubdiarioTC("VTA", "NC"));
  EXPECT_FALSE(A().ValidaSubdiarioTC("CPR", "FC"));
  EXPECT_TRUE(A().ValidaTCRegistraciones("  FC "));
  EXPECT_FALSE(A().ValidaTCRegistraciones("NC"));
}

TEST_F(Comprobantes, FechasCubiertasPorResumenes) {
  Configura("PERIODO", "2006");
  EXPECT_TRUE(A().ValidaFechaSubdiario("15/03/2006", "VTA"));  // no summary entries
  Ejecuta(
      "INSERT INTO MV_CONTROL_AS_RES (SUBDIARIO, ID, PERIODO, Fecha_Desde, Fecha_Hasta, "
      "Anulado) VALUES ('VTA', 7, '2006', '2006-03-01', '2006-03-31', 1), "
      "('VTA', 8, '2006', '2006-04-01', '2006-04-30', 0)");
  EXPECT_TRUE(A().ValidaFechaSubdiario("15/03/2006", " VTA"));  // only an annulled one covers it
  // A live (not annulled) VTA summary covers April, so a date there is refused; another journal is
  // not affected.
  EXPECT_FALSE(A().ValidaFechaSubdiario("30/04/2006", "VTA"));
  EXPECT_TRUE(A().ValidaFechaSubdiario("30/04/2006", "CPR"));

  // The summary id is the number after the dash. Id 7 is annulled, so the call returns true and
  // warns the operator once.
  EXPECT_TRUE(A().AsientoResumenAnulado("VTA", "03-0000007"));
  ASSERT_EQ(operador.llamadas.size(), 1u);
  EXPECT_EQ(operador.llamadas[0].texto, "Este Asiento Resumen ya fue Contrasentado!!!");
  EXPECT_FALSE(A().AsientoResumenAnulado("VTA", "04-0000008"));
  // The error dialog raised by the number that cannot be parsed is answered with abort.
  operador.respuestasError = {kAbortar};
  EXPECT_FALSE(A().AsientoResumenAnulado("VTA", "04-8 OR 1=1"));  // no number: not sent
  EXPECT_EQ(operador.llamadas.back().tipo, "error");
}

TEST_F(Comprobantes, ComprobanteEnLosAsientos) {
  Linea l = L(4, "D", "1101", 100);
  l.tipoReg = "VTA";
  l.tc = "FC";  // these two look the type up trimmed
  Asiento(l);
  Ejecuta("UPDATE MV_ASIENTOS SET CabCuenta = '2101'");
  // The padded type " FC " is sent trimmed as 'FC'.
  EXPECT_TRUE(A().ExisteEnMVAsientos(" FC ", "0001", "00000001", "A"));
  EXPECT_EQ(Enviadas().front(),
            "SELECT * FROM MV_ASIENTOS WHERE TC = 'FC' AND SUCURSAL = '0001' AND NUMERO = "
            "'00000001' AND LETRA = 'A'");
  // A fifth argument restricts the match to a header account. CabCuenta is 2101, so 2102 finds
  // nothing.
  EXPECT_FALSE(A().ExisteEnMVAsientos("FC", "0001", "00000001", "A", "2102"));
  Recordset rs;
  // This form also matches journal, entry number, month and a trimmed period, and leaves the row
  // it found open in rs.
  EXPECT_TRUE(A().ExisteEnMVAsientos2("FC", "0001", "00000001", "A", "VTA", "4", "3", " 2006 ",
                                      "2101", &rs));
  EXPECT_TRUE(rs.Abierto());
  EXPECT_EQ(rs.Campo("Cuenta").Texto(), "1101");
  Ejecuta("UPDATE MV_ASIENTOS SET EsResumen = 1");  // summary entries never count
  EXPECT_FALSE(A().ExisteEnMVAsientos2("FC", "0001", "00000001", "A", "VTA", "4", "3", "2006"));
}

TEST_F(Comprobantes, Cuentas) {
  Ejecuta(
      "INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, Dada_de_baja, Bienes, Ajuste) "
      "VALUES ('1101', 'Caja', 0, 0, 1, 1), ('1', 'ACTIVO', 1, 0, 0, 0), "
      "('1199', 'Vieja', 0, 1, 0, 0)");
  Ejecuta("INSERT INTO MA_CUENTASADIC (Codigo) VALUES ('1101')");
  // The leading blank and the trailing NUL byte are both dropped before lookup. The explicit
  // length 6 keeps the NUL inside the string.
  EXPECT_TRUE(A().CuentaImputable(std::string(" 1101\0", 6)));
  EXPECT_FALSE(A().CuentaImputable("1"));     // a title account
  EXPECT_FALSE(A().CuentaImputable("1199"));  // closed
  bool titulo = true, bienes = false, ajuste = false;
  std::string nombre;
  EXPECT_TRUE(A().ExisteCuentas("1101", &titulo, &nombre, &bienes, &ajuste));
  EXPECT_EQ(nombre, "Caja");
  EXPECT_FALSE(titulo);
  EXPECT_TRUE(bienes && ajuste);
  nombre = "sin tocar";
  // The closed account still counts as existing, but its name is not written.
  EXPECT_TRUE(A().ExisteCuentas("1199", nullptr, &nombre));
  EXPECT_EQ(nombre, "sin tocar");
  EXPECT_FALSE(A().ExisteCuentas("9999"));
  Recordset rs;
  EXPECT_TRUE(A().ExisteDatosAdicionales(" 1101", rs));
  EXPECT_TRUE(rs.Abierto());
  EXPECT_FALSE(A().ExisteDatosAdicionales("1", rs));
}

TEST_F(Comprobantes, IdentificadoresDeBienes) {
  // With empty tables both next ids start at 1.
  EXPECT_EQ(A().UltimoIDBienDeUso(), "1");
  EXPECT_EQ(A().UltimoIDNovedadBienDeUso("7"), "1");
  Ejecuta("INSERT INTO MA_BIENES (CODIGO) VALUES (6), (7)");
  Ejecuta("INSERT INTO MA_BIENES_novedades (CODIGO, ID) VALUES (7, 1), (7, 2), (6, 9)");
  // Ids are the maximum plus one: codes 6 and 7 give 8.
  EXPECT_EQ(A().UltimoIDBienDeUso(), "8");
  // Code 7's novelty ids 1 and 2 give 3; code 6's id 9 is ignored. The code is trimmed and sent as
  // a bare number.
  EXPECT_EQ(A().UltimoIDNovedadBienDeUso(" 7 "), "3");
  EXPECT_EQ(Enviadas().back(),
            "SELECT MAX(ID) AS [ELID] FROM MA_BIENES_novedades WHERE CODIGO = 7");
  operador.respuestasError = {kAbortar};
  EXPECT_EQ(A().UltimoIDNovedadBienDeUso("7; DROP TABLE MA_BIENES"), "");  // no number: not sent
  EXPECT_TRUE(Enviadas().empty());
}

TEST_F(Comprobantes, UnaLecturaFallidaSePreguntaUnaVez) {
  Ejecuta("DROP TABLE MA_BIENES");
  // With the table dropped the read fails. Retry runs it again, which fails again, and abort gives
  // an empty id.
  operador.respuestasError = {kReintentar, kAbortar};
  EXPECT_EQ(A().UltimoIDBienDeUso(), "");
  EXPECT_EQ(operador.llamadas.size(), 2u);  // the recordset's own dialog, retried once
}

}  // namespace
}  // namespace orba::prueba
