// Booked entries, summary entries of a journal, accounts and fixed assets: the questions asked
// before a voucher is booked. None of these writes.
#include "accounting/Apoyo.h"
#include "accounting/Lbc_Asiento.h"
#include "util/Utilidades.h"

namespace orba {

using Utilidades::Trim;

namespace {

std::string ComprobanteEnAsientos(const std::string& TC, const std::string& suc,
                                  const std::string& Nro, const std::string& L) {
  // TC and letter are trimmed; branch and number go in as given, so "1" and "0001" do not match
  // each other.
  return "SELECT * FROM MV_ASIENTOS WHERE TC = '" + Esc(Trim(TC)) + "' AND SUCURSAL = '" +
         Esc(suc) + "' AND NUMERO = '" + Esc(Nro) + "' AND LETRA = '" + Esc(Trim(L)) + "'";
}

std::string CondicionProveedor(const std::optional<std::string>& Proveedor) {
  // An absent supplier adds nothing; a present one, even blank, adds its trimmed value as a
  // condition.
  return Proveedor ? " AND CABCUENTA = '" + Esc(Trim(*Proveedor)) + "'" : "";
}

// Opens the statement into the caller's recordset when given (left open), else a local one.
bool HayFilas(DB_Dll& db, const std::string& sql, Recordset* lrcsaux) {
  // With a caller's recordset the rows stay open in it for the caller to read; otherwise they go
  // to a local one.
  Recordset local;
  Recordset& rs = lrcsaux ? *lrcsaux : local;
  Abre(db, sql, rs);
  return !rs.Eof();
}

// MAX(column) + 1 of a statement, as text; "1" when there is no row or it is null.
std::string Siguiente(DB_Dll& db, const std::string& sql, const char* columna) {
  Recordset rs;
  Abre(db, sql, rs);
  // An empty table gives a null maximum and so "1"; a maximum of 41 gives "42".
  if (rs.Eof() || Campo(rs, columna).EsNulo()) return "1";
  return NumeroTexto(Val(Texto(rs, columna)) + 1);
}

}  // namespace

bool Lbc_Asiento::ValidaFechaSubdiario(const std::string& Fecha, const std::string& Subdiario) {
  // Not wrapped in ConConvencion: a date that does not read throws ErrorContable to the caller.
  orba::Fecha dia = FechaTexto(Fecha);
  Recordset rs;
  Abre(db_,
       "SELECT * FROM MV_CONTROL_AS_RES WHERE RTRIM(LTRIM(SUBDIARIO)) = '" + Esc(Trim(Subdiario)) +
           "' AND PERIODO = " + std::to_string(PeriodoActual),
       rs);
  for (; !rs.Eof(); rs.MoveNext()) {
    auto desde = FechaDe(Campo(rs, "Fecha_Desde"));
    auto hasta = FechaDe(Campo(rs, "Fecha_Hasta"));
    bool cubre = desde && hasta && *desde <= dia && dia <= *hasta;
    // A summary entry of this journal and the current period whose inclusive range covers the date
    // refuses it unless annulled; rows missing either date cover nothing.
    if (cubre && !Verdadero(rs, "Anulado")) return false;
  }
  return true;
}

bool Lbc_Asiento::AsientoResumenAnulado(const std::string& Subdiario,
                                        const std::string& NroAsiento_ConFomato) {
  return ConConvencion<bool>(db_.Operador_(), "AsientoResumenAnulado", false, [&] {
    // "03-0000012" splits into month "03" and id "0000012"; without a dash the whole text is the
    // month and the empty id makes NumeroSQL throw, which ends as false.
    size_t guion = NroAsiento_ConFomato.find('-');
    std::string mes = NroAsiento_ConFomato.substr(0, guion);
    std::string id = guion == std::string::npos ? "" : NroAsiento_ConFomato.substr(guion + 1);
    Recordset rs;
    Abre(db_,
         "SELECT * FROM MV_CONTROL_AS_RES WHERE SUBDIARIO='" + Esc(Trim(Subdiario)) +
             "' AND ID=" + NumeroSQL(id) + " AND MONTH(FECHA_DESDE) = " + NumeroSQL(mes) +
             " AND PERIODO = " + std::to_string(PeriodoActual),
         rs);
    if (rs.Eof() || !Verdadero(rs, "Anulado")) return false;
    // An annulled summary entry is reported to the user and the answer is true.
    db_.Operador_().Botones("Este Asiento Resumen ya fue Contrasentado!!!", "", 16);
    return true;
  });
}

bool Lbc_Asiento::ExisteEnMVAsientos(const std::string& TC, const std::string& suc,
                                     const std::string& Nro, const std::string& L,
                                     const std::optional<std::string>& Proveedor,
                                     Recordset* lrcsaux) {
  return ConConvencion<bool>(db_.Operador_(), "ExisteEnMVAsientos", false, [&] {
    return HayFilas(db_, ComprobanteEnAsientos(TC, suc, Nro, L) + CondicionProveedor(Proveedor),
                    lrcsaux);
  });
}

bool Lbc_Asiento::ExisteEnMVAsientos2(const std::string& TC, const std::string& suc,
                                      const std::string& Nro, const std::string& L,
                                      const std::string& TipoReg, const std::string& NroAsiento,
                                      const std::string& MesOP, const std::string& Periodo,
                                      const std::optional<std::string>& Proveedor,
                                      Recordset* lrcsaux) {
  return ConConvencion<bool>(db_.Operador_(), "ExisteEnMVAsientos2", false, [&] {
    // Numbers go through NumeroSQL, so a non-numeric entry number, period or month throws and the
    // answer is false; ESRESUMEN = 0 leaves summary entries out.
    std::string sql = ComprobanteEnAsientos(TC, suc, Nro, L) +
                      " AND [NUMERO ASIENTO] = " + NumeroSQL(NroAsiento) +
                      " AND Periodo = " + NumeroSQL(Periodo) +
                      " AND MES_OPERATIVO = " + NumeroSQL(MesOP) + " AND Tipo_Reg = '" +
                      Esc(TipoReg) + "' AND (ESRESUMEN = 0)" + CondicionProveedor(Proveedor);
    return HayFilas(db_, sql, lrcsaux);
  });
}

bool Lbc_Asiento::CuentaImputable(const std::string& Cuenta) {
  return ConConvencion<bool>(db_.Operador_(), "CuentaImputable", false, [&] {
    std::string codigo = Utilidades::QuitaCaracter(Trim(Cuenta), '\0');
    Recordset rs;
    Abre(db_, "SELECT * FROM MA_CUENTAS WHERE CODIGO ='" + Esc(codigo) + "' AND DADA_DE_BAJA=0",
         rs);
    // An account takes entries only when it exists, is not deactivated and is not a title account.
    return !rs.Eof() && !Verdadero(rs, "Titulo");
  });
}

bool Lbc_Asiento::ExisteCuentas(const std::string& Valor_Buscado, bool* Tipo,
                                std::string* NombreLeido, bool* BiendeUso, bool* Ajustable) {
  return ConConvencion<bool>(db_.Operador_(), "ExisteCuentas", false, [&] {
    Recordset rs;
    Abre(db_, "SELECT * FROM MA_CUENTAS WHERE Codigo = '" + Esc(Trim(Valor_Buscado)) + "'", rs);
    if (rs.Eof()) return false;
    // A deactivated account (DADA_DE_BAJA 1) still counts as existing but fills no outputs; null
    // output pointers are skipped.
    if (Campo(rs, "DADA_DE_BAJA").Numero() != 1) {
      if (Tipo) *Tipo = Verdadero(rs, "Titulo");
      if (NombreLeido) *NombreLeido = Texto(rs, "Descripcion");
      if (BiendeUso) *BiendeUso = Verdadero(rs, "BIENES");
      if (Ajustable) *Ajustable = Verdadero(rs, "Ajuste");
    }
    db_.CierraRecordset(rs);
    return true;
  });
}

bool Lbc_Asiento::ExisteDatosAdicionales(const std::string& Valor_Buscado, Recordset& LRsTmp) {
  return ConConvencion<bool>(db_.Operador_(), "ExisteDatosAdicionales", false, [&] {
    // Whatever LRsTmp held is closed first; the rows found stay open in it for the caller.
    db_.CierraRecordset(LRsTmp);
    Abre(db_, "SELECT * FROM MA_CUENTASADIC WHERE Codigo = '" + Esc(Trim(Valor_Buscado)) + "'",
         LRsTmp);
    return !LRsTmp.Eof();
  });
}

std::string Lbc_Asiento::UltimoIDBienDeUso() {
  return ConConvencion<std::string>(db_.Operador_(), "UltimoIDBienDeUso", "", [&] {
    // The next code after the highest, as text; "" when the query fails.
    return Siguiente(db_, "SELECT MAX(CODIGO) AS [ELCODIGO] FROM MA_BIENES", "ELCODIGO");
  });
}

std::string Lbc_Asiento::UltimoIDNovedadBienDeUso(const std::string& CodigoBien) {
  return ConConvencion<std::string>(db_.Operador_(), "UltimoIDNovedadBienDeUso", "", [&] {
    // The code must read as a plain number; otherwise the answer is "".
    return Siguiente(db_,
                     "SELECT MAX(ID) AS [ELID] FROM MA_BIENES_novedades WHERE CODIGO = " +
                         NumeroSQL(Trim(CodigoBien)),
                     "ELID");
  });
}

}  // namespace orba
