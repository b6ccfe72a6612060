/*
 * Reads one user's AUX_SUBDIARIOS rows back into entries, totals them and formats amounts. Each
 * row becomes one debit/credit pair, and consecutive rows with the same period, month and number
 * are gathered under one entry whose header comes from its first row. LeeAsientosSubdiario leaves
 * the entry and book totals at zero; Totaliza fills them in afterwards.
 */
#include "accounting/LibroSubdiario.h"

#include <cmath>

#include "accounting/Apoyo.h"
#include "accounting/FormatosAsiento.h"
#include "util/Utilidades.h"

namespace orba {

using Utilidades::Trim;

namespace {

// A null amount means that side of the row has no line. Otherwise the number is scaled by
// Moneda::kEscala and rounded to the nearest unit.
std::optional<Moneda> ImporteDe(const Valor& v) {
  if (v.EsNulo()) return std::nullopt;
  return Moneda::DesdeDiezmilesimos(std::llround(v.Numero() * Moneda::kEscala));
}

// The suffix "_D" or "_H" picks the debit or credit columns, for example cuenta_D, descripcion_D
// and importe_D.
LadoRenglon Lado(const Recordset& rs, const char* sufijo) {
  std::string s(sufijo);
  return {Trim(Texto(rs, "cuenta" + s)), Trim(Texto(rs, "descripcion" + s)),
          ImporteDe(Campo(rs, "importe" + s))};
}

AsientoSubdiario Cabecera(const Recordset& rs) {
  AsientoSubdiario a;
  a.periodo = Texto(rs, "Periodo");
  a.mes = static_cast<int>(Campo(rs, "Mes_Operativo").Numero());
  a.numero = static_cast<int64_t>(Campo(rs, "numero asiento").Numero());
  a.fecha = FechaDe(Campo(rs, "Fecha"));
  std::string tc = Trim(Texto(rs, "TC"));
  // A blank TC leaves comprobante empty.
  if (!tc.empty()) {
    a.comprobante =
        tc + " " +
        FormatoComprobante(Texto(rs, "Sucursal"), Texto(rs, "Numero"), Texto(rs, "Letra"));
  }
  a.concepto = Trim(Texto(rs, "Concepto"));
  return a;
}

bool MismoAsiento(const AsientoSubdiario& a, const AsientoSubdiario& b) {
  return a.periodo == b.periodo && a.mes == b.mes && a.numero == b.numero;
}

}  // namespace

std::string AsientoSubdiario::Numero() const { return Ceros(mes, 2) + "-" + Ceros(numero, 7); }

int LibroSubdiario::Desbalanceados() const {
  int n = 0;
  for (const AsientoSubdiario& a : asientos) n += !a.Balancea();
  return n;
}

// Rows are merged only while they are consecutive, so two rows of one entry with another entry's
// row between them give two entries. The query has no ORDER BY, so entries come in the order the
// recordset returns them.
std::vector<AsientoSubdiario> LeeAsientosSubdiario(DB_Dll& db, const std::string& usuario) {
  Recordset rs;
  Abre(db,
       "SELECT * FROM AUX_SUBDIARIOS WHERE RTRIM(LTRIM(USUARIO)) = '" + Esc(Trim(usuario)) + "'",
       rs);
  std::vector<AsientoSubdiario> r;
  for (; !rs.Eof(); rs.MoveNext()) {
    AsientoSubdiario a = Cabecera(rs);
    if (r.empty() || !MismoAsiento(r.back(), a)) r.push_back(std::move(a));
    r.back().renglones.emplace_back(Lado(rs, "_D"), Lado(rs, "_H"));
  }
  return r;
}

void Totaliza(LibroSubdiario& libro) {
  // The totals are reset first, so calling this again gives the same result. A side with no amount
  // counts as zero.
  libro.debe = libro.haber = Moneda();
  for (AsientoSubdiario& a : libro.asientos) {
    a.debe = a.haber = Moneda();
    for (const auto& [d, h] : a.renglones) {
      a.debe = a.debe + d.importe.value_or(Moneda());
      a.haber = a.haber + h.importe.value_or(Moneda());
    }
    libro.debe = libro.debe + a.debe;
    libro.haber = libro.haber + a.haber;
  }
}

std::string Importe(const Moneda& m) {
  // This rounds ten-thousandths to cents, half away from zero. For example, 12345 becomes
  // (12345+50)/100 = 123, printed "1.23", and -12350 becomes -124, printed "-1.24". The sign comes
  // from the rounded cents, so -40 prints "0.00".
  int64_t centavos = (m.Diezmilesimos() + (m.Diezmilesimos() < 0 ? -50 : 50)) / 100;
  int64_t abs = centavos < 0 ? -centavos : centavos;
  return (centavos < 0 ? "-" : "") + std::to_string(abs / 100) + "." + Ceros(abs % 100, 2);
}

}  // namespace orba
