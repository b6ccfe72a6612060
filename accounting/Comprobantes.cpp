// Voucher questions of an entry-recording screen: whether a voucher number is booked (and the
// next free one), the voucher book and next number of a type, the letter of a sales voucher,
// incoming voucher types and which journal a type belongs to. None of these writes.
#include <algorithm>
#include <array>
#include <string_view>

#include "accounting/Apoyo.h"
#include "accounting/FormatosAsiento.h"
#include "accounting/Lbc_Asiento.h"
#include "startup/Configuracion.h"
#include "util/Utilidades.h"

namespace orba {

using Utilidades::Trim;

// Booklet set by the last DatosComprobante that reached the database, or 0 when it found no row;
// one value for the whole program, created on first call.
int32_t& gTalonario() {
  static int32_t talonario = 0;
  return talonario;
}

namespace {

// DatosComprobante returns at once, leaving its outputs as they are, for any letter outside these
// seven.
constexpr std::string_view kLetrasTalonario = "ABCXEMR";

std::string Tipo4(const std::string& TC) { return Utilidades::FormatoCodigo(Trim(TC), 4); }

// The three tries of ValidaComprobante, most precise first.
std::array<std::string, 3> BusquedasComprobante(const std::string& subdiario, const std::string& TC,
                                                const std::string& Sucursal,
                                                const std::string& Numero, const std::string& Letra,
                                                const std::string& FechaAsto,
                                                const std::string& cuenta) {
  // Three statements, most precise first: journal, voucher, date and account; then without the
  // date; then without the journal. The account condition arrives already prefixed by AND, or
  // empty.
  const std::string base = "SELECT TOP 1 *  FROM MV_ASIENTOS WHERE ";
  const std::string comprobante = "TC = '" + Esc(Tipo4(TC)) + "' AND SUCURSAL = '" + Esc(Sucursal) +
                                  "' AND NUMERO = '" + Esc(Numero) + "' AND LETRA = '" +
                                  Esc(Trim(Letra)) + "'";
  const std::string diario = "TIPO_REG = '" + Esc(subdiario) + "' AND ";
  return {base + diario + " " + comprobante + " and Fecha = '" + Esc(FechaAsto) + "'" + cuenta,
          base + diario + comprobante + cuenta, base + comprobante + cuenta};
}

bool NumeracionFija(DB_Dll& db, const std::string& TC) {
  std::string m =
      Utilidades::Mayusculas(db.DatosTabla("TA_COMPROBANTES", TC, "ModificaNumeracion", "Codigo"));
  // Any text but FALSO, FALSE or 0 counts as fixed numbering, the empty text included.
  return m != "FALSO" && m != "FALSE" && m != "0";
}

// The answer of one letter of ComprobanteEntrada: no numbering of its own.
bool SinNumeracion(const Recordset& rs, char letra) {
  // Letter 'A' reads A_ULTIMO_NRO, A_NRO_DESDE and A_NRO_HASTA; a positive value in any of them
  // means the letter numbers its own vouchers.
  for (const char* sufijo : {"_ULTIMO_NRO", "_NRO_DESDE", "_NRO_HASTA"}) {
    if (Campo(rs, std::string(1, letra) + sufijo).Numero() > 0) return false;
  }
  return true;
}

}  // namespace

bool Lbc_Asiento::ValidaComprobante(const std::string& TC, const std::string& Sucursal,
                                    std::string& Numero, const std::string& Letra,
                                    std::string& Mensaje, std::string& MesOP,
                                    std::string& NroAsiento, const std::string& FechaAsto,
                                    const std::string& Cuenta) {
  bool resultado = false;
  try {
    std::string cuenta = Trim(Cuenta).empty() ? "" : " AND CUENTA = '" + Esc(Cuenta) + "'";
    std::string subdiario = db_.DatosTabla("MA_SUBDIARIOSCOMPROBANTES", TC, "SUBDIARIO", "TC");
    Recordset rs;
    for (const std::string& sql :
         BusquedasComprobante(subdiario, TC, Sucursal, Numero, Letra, FechaAsto, cuenta)) {
      Abre(db_, sql, rs);
      // The first statement with a row wins; when all three are empty rs stays at Eof and the
      // voucher counts as free.
      if (!rs.Eof()) break;
    }
    if (rs.Eof()) return true;
    // A booked voucher under fixed numbering is refused, and Mensaje names the entry month and
    // number that hold it.
    if (NumeracionFija(db_, TC)) {
      MesOP = Texto(rs, "Mes_Operativo");
      NroAsiento = Texto(rs, "NUMERO ASIENTO");
      Mensaje = "Comprobante registrado en el Asiento " + MesOP + "-" + NroAsiento;
      std::string tipoReg = Trim(Texto(rs, "Tipo_Reg"));
      if (!tipoReg.empty()) Mensaje += "\r\n Para el subdiario: " + tipoReg;
      return false;
    }
    const std::string primero = Numero;
    // Otherwise the next number is offered: "00000123" becomes "124", its zeros dropped, and the
    // question shows it padded by FormatoComprobante.
    Numero = NumeroTexto(Val(Numero) + 1);
    std::string texto = "El Comprobante Duplicado, el nuevo numero es: " +
                        FormatoComprobante(Sucursal, Numero, Letra);
    if (!db_.Operador_().Pregunta(texto, "Atencion")) {
      Numero = primero;
      Mensaje = "Comprobante duplicado";
      return false;
    }
    resultado = true;
    // The accepted number is checked again with no date or account; that call may show its own
    // question and move Numero again, and its answer is not used.
    std::string mes, nro;  // the new number's check: its entry data are not wanted
    ValidaComprobante(TC, Sucursal, Numero, Letra, Mensaje, mes, nro, "", "");
  } catch (const ErrorContable& e) {
    if (!e.mostrado) db_.Operador_().Mensaje(e.error.descripcion);
  }
  return resultado;
}

void Lbc_Asiento::DatosComprobante(const std::string& TC, std::string& suc, std::string& Nro,
                                   std::string& L, const std::string& Uneg) {
  std::string letra = Utilidades::Mayusculas(Trim(L));
  // The letter is compared trimmed and uppercased, so "a" passes, yet L itself is written back
  // only trimmed.
  if (letra.size() != 1 || kLetrasTalonario.find(letra) == std::string_view::npos) return;
  ConConvencion<bool>(db_.Operador_(), "DatosComprobante", false, [&] {
    std::string base = "SELECT * FROM V_TA_CPTE WHERE CODIGO = '" + Esc(Tipo4(TC)) + "'";
    Recordset rs;
    if (!Trim(Uneg).empty()) {
      Abre(db_,
           base + " AND UNEGOCIO = '" + Esc(Utilidades::FormatoCodigo(Uneg, 4)) +
               "' ORDER BY TALONARIO ASC",
           rs);
    }
    // With a business unit its rows are tried first; with none, or no row for it, every row of the
    // type is read, lowest booklet first.
    if (!rs.Abierto() || rs.Eof()) Abre(db_, base + " ORDER BY TALONARIO ASC", rs);
    if (rs.Eof()) {
      // No row at all empties the three outputs and resets the shared booklet.
      suc.clear(), Nro.clear(), L.clear();
      gTalonario() = 0;
      return true;
    }
    std::string l = Trim(L);
    // Field names start with the trimmed letter: a default branch of 1 gives "0001" and a last
    // number of 123 gives "00000123".
    suc = Ceros(static_cast<int64_t>(Val(Texto(rs, l + "_SUC_DEFAULT"))), 4);
    Nro = Ceros(static_cast<int64_t>(Val(Texto(rs, l + "_ULTIMO_NRO"))), 8);
    L = l;
    gTalonario() = static_cast<int32_t>(Val(Texto(rs, "talonario")));
    return true;
  });
}

std::string Lbc_Asiento::DeterminaLetra(const std::string& COND_IVA_CLIEN) {
  std::string aux;
  std::string condiva = LeeConfiguracion(db_, "CONDIVA", aux);
  // With CONDIVA 1 the client's condition decides: 4 gives "B", 1 gives "A"; otherwise a blank
  // setting gives "Z" and any other gives "C".
  if (Val(condiva) == 1) return Val(COND_IVA_CLIEN) > 2 ? "B" : "A";
  return Trim(condiva).empty() ? "Z" : "C";
}

bool Lbc_Asiento::ComprobanteEntrada(const std::string& TC) {
  static constexpr std::string_view kEntrada[] = {"FCC", "NDC", "NCC", "FPC", "NCCP", "PGFP"};
  static constexpr std::string_view kSalida[] = {"FC", "ND", "NC", "FP", "NCFP", "CBFP"};
  std::string tc = Utilidades::Mayusculas(Trim(TC));
  // Known codes answer without the database after trimming and uppercasing, so "fcc " is incoming.
  if (std::ranges::find(kEntrada, tc) != std::end(kEntrada)) return true;
  if (std::ranges::find(kSalida, tc) != std::end(kSalida)) return false;
  return ConConvencion<bool>(db_.Operador_(), "ComprobanteEntrada", false, [&] {
    Recordset rs;
    Abre(db_, "SELECT * FROM TA_COMPROBANTES WHERE CODIGO = '" + Esc(Tipo4(TC)) + "'", rs);
    bool entrada = false;
    std::string letras = rs.Eof() ? "" : Trim(Texto(rs, "Letras"));
    // Each letter of a list such as "A,B" overwrites the answer, so the last letter decides; no
    // row or no letters gives false.
    for (char letra : letras) {
      if (letra != ' ' && letra != ',') entrada = SinNumeracion(rs, letra);
    }
    db_.CierraRecordset(rs);
    return entrada;
  });
}

bool Lbc_Asiento::ValidaSubdiarioTC(const std::string& Subdiario, const std::string& TC) {
  return ConConvencion<bool>(db_.Operador_(), "ValidaSubdiarioTC", false, [&] {
    Recordset rs;
    Abre(db_,
         "SELECT * FROM MA_SUBDIARIOSCOMPROBANTES WHERE RTRIM(LTRIM(SUBDIARIO)) = '" +
             Esc(Trim(Subdiario)) + "'",
         rs);
    for (; !rs.Eof(); rs.MoveNext()) {
      // Codes are compared trimmed and case as written, row by row until one matches.
      if (Trim(Texto(rs, "TC")) == Trim(TC)) return true;
    }
    return false;
  });
}

bool Lbc_Asiento::ValidaTCRegistraciones(const std::string& TC) {
  return ConConvencion<bool>(db_.Operador_(), "ValidaTCRegistraciones", false, [&] {
    Recordset rs;
    Abre(db_, "SELECT TC FROM MA_SUBDIARIOSCOMPROBANTES WHERE TC='" + Esc(Trim(TC)) + "'", rs);
    return !rs.Eof();
  });
}

}  // namespace orba
