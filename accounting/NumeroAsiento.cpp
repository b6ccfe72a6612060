// Creation of the entry rules class and the next free entry number of a month.
#include <charconv>
#include <cmath>

#include "accounting/Lbc_Asiento.h"
#include "db/DB_Dll.h"
#include "startup/Configuracion.h"
#include "util/Utilidades.h"

namespace orba {

namespace U = Utilidades;

namespace {

// A period or month given as text, through a number and back to text: "2006", " 3 " -> "3".
std::string TextoNumerico(std::string_view texto) {
  // The value is truncated toward zero, so "3.7" gives "3".
  return std::to_string(static_cast<long long>(std::trunc(U::ValorInicial(texto))));
}

}  // namespace

Lbc_Asiento::Lbc_Asiento(DB_Dll& db) : db_(db) {
  std::string aux;
  std::string valor = U::Trim(LeeConfiguracion(db, "PERIODO", aux));
  if (valor.empty()) return;
  int16_t periodo = 0;
  const char* fin = valor.data() + valor.size();
  // std::from_chars rejects a leading '+', so one is skipped. "-3" is accepted. "70000" is out of
  // the 16-bit range and "12a" leaves characters after the number, and both throw.
  auto [resto, error] = std::from_chars(valor.data() + (valor[0] == '+'), fin, periodo);
  if (error != std::errc() || resto != fin)
    throw ErrorConversion("PERIODO no es un número de período válido: '" + valor + "'");
  PeriodoActual = periodo;
}

std::string Lbc_Asiento::SentenciaUltimoNumero(std::string_view mes, std::string_view periodo,
                                               std::string_view tipoReg) {
  std::string sql =
      "SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOS "
      "WHERE MES_OPERATIVO = " +
      std::string(mes) + " AND PERIODO = '" + std::string(periodo);
  // Quotes in the record type are doubled. The month goes into the statement without quotes, so it
  // must already be numeric text.
  if (!tipoReg.empty()) return sql + "' AND TIPO_REG = '" + U::Reemplaza(tipoReg, "'", "''") + "' ";
  return sql + "' AND (TIPO_REG = '" + std::string(kTipoRegResumen) + "' OR TIPO_REG = '') ";
}

int32_t Lbc_Asiento::UltimoNumeroAsiento(std::string_view Mes, std::optional<std::string> Tipo_Reg,
                                         std::optional<std::string> Periodo) {
  // Normalising the period through a number turns " 2006 " into "2006", which matches the quoted
  // PERIODO value.
  std::string periodo = Periodo ? TextoNumerico(*Periodo) : std::to_string(PeriodoActual);
  std::string tipo = Tipo_Reg ? U::Trim(*Tipo_Reg) : std::string();
  std::string sql = SentenciaUltimoNumero(TextoNumerico(Mes), periodo, tipo);
  Recordset rs;
  db_.AbrirRecordset(sql, rs);
  if (!rs.Abierto()) return 0;  // the operator did not retry the failed query
  int32_t siguiente = 1;
  if (!rs.Eof()) {
    Valor maximo = rs.Campo("Nro_Asiento");
    // MAX gives null when the month has no entries, and then the result stays 1. A maximum of 122
    // gives 123.
    if (!maximo.EsNulo()) siguiente = static_cast<int32_t>(maximo.Numero()) + 1;
  }
  db_.CierraRecordset(rs);
  return siguiente;
}

}  // namespace orba
