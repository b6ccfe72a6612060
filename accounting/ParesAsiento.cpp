/*
 * Builds the rows of the two-column journal. LeeLinea copies one MV_ASIENTOS line, Empareja pairs
 * the debit and credit lines, and AsignaCabecera writes the driving line's header into an
 * AUX_SUBDIARIOS row. The pairs point into the input vectors, so those vectors must outlive the
 * pairs and stay unresized.
 */
#include "accounting/ParesAsiento.h"

#include <algorithm>

#include "accounting/Apoyo.h"

namespace orba {

LineaAsiento LeeLinea(const Recordset& rs) {
  return {Campo(rs, "Fecha"),   Campo(rs, "TC"),     Campo(rs, "Sucursal"),
          Campo(rs, "Numero"),  Campo(rs, "Letra"),  Campo(rs, "Cabimporte"),
          Campo(rs, "Detalle"), Texto(rs, "Cuenta"), Campo(rs, "Importe")};
}

std::vector<ParAsiento> Empareja(const std::vector<LineaAsiento>& debe,
                                 const std::vector<LineaAsiento>& haber) {
  // With three debit lines and one credit line there are three rows. Row 0 holds both lines, and
  // rows 1 and 2 hold debit only, with debit driving.
  const bool guiaDebe = debe.size() >= haber.size();
  std::vector<ParAsiento> r(std::max(debe.size(), haber.size()));
  for (size_t i = 0; i < r.size(); ++i) {
    r[i].debe = i < debe.size() ? &debe[i] : nullptr;
    r[i].haber = i < haber.size() ? &haber[i] : nullptr;
    r[i].guia = guiaDebe ? r[i].debe : r[i].haber;
  }
  return r;
}

void AsignaCabecera(Recordset& aux, const LineaAsiento& guia) {
  // The date is stored as a date whichever side drives: a two-digit year would lose its
  // century.
  std::optional<Fecha> fecha = FechaDe(guia.fecha);
  // A date that does not convert is stored as null.
  aux.Asigna("Fecha", fecha ? Valor(*fecha) : Valor());
  aux.Asigna("TC", guia.tc);
  aux.Asigna("Sucursal", guia.sucursal);
  aux.Asigna("Numero", guia.numero);
  aux.Asigna("Letra", guia.letra);
  aux.Asigna("Cabimporte", guia.cabimporte);
  aux.Asigna("Concepto", guia.detalle);
}

}  // namespace orba
