// The subsidiary journal printed: text for the terminal, or a standalone HTML page.
#include <fmt/format.h>

#include "accounting/LibroSubdiario.h"
#include "util/Utilidades.h"

namespace orba {

namespace {

constexpr int kCuenta = 10;
constexpr int kNombre = 26;
constexpr int kImporte = 14;
// A side of a row is account, name and amount, 50 characters wide in the text output.
constexpr int kLado = kCuenta + kNombre + kImporte;

std::string Derecha(const std::string& t, int ancho) {
  // Longer text is kept whole, not cut, which pushes the columns after it.
  return t.size() >= static_cast<size_t>(ancho) ? t : std::string(ancho - t.size(), ' ') + t;
}

std::string TextoLado(const LadoRenglon& l) {
  // A side with no amount and no account prints as blanks so the Haber column stays aligned.
  if (!l.importe && l.cuenta.empty()) return std::string(kLado, ' ');
  return Utilidades::AnchoTexto(l.cuenta, kCuenta) + Utilidades::AnchoTexto(l.nombre, kNombre) +
         Derecha(l.importe ? Importe(*l.importe) : "", kImporte);
}

std::string Fecha_(const AsientoSubdiario& a) { return a.fecha ? a.fecha->Dma() : "sin fecha"; }

std::string Estado(const AsientoSubdiario& a) {
  if (a.Balancea()) return "balancea";
  // The difference is debe minus haber, so a negative figure means more credit than debit.
  return "NO BALANCEA (diferencia " + Importe(a.debe - a.haber) + ")";
}

std::string Titulo(const LibroSubdiario& l) {
  std::string tipo = l.tipo.empty() ? "sin tipo de registro" : "tipo de registro " + l.tipo;
  return "Libro subdiario (" + tipo + ") del " + l.desde + " al " + l.hasta;
}

void AsientoTexto(std::ostream& s, const AsientoSubdiario& a) {
  s << "Asiento " << a.Numero() << "  " << Fecha_(a) << "  " << a.comprobante << "  " << a.concepto
    << '\n';
  s << "  " << Utilidades::AnchoTexto("Debe", kLado) << " | Haber\n";
  // Each row pairs a debit side with a credit side, split by " | ".
  for (const auto& [d, h] : a.renglones) s << "  " << TextoLado(d) << " | " << TextoLado(h) << '\n';
  // The totals line puts the debit total under the debit amounts and blanks the credit account and
  // name so the credit total lines up.
  s << "  " << Utilidades::AnchoTexto("Total del asiento", kCuenta + kNombre)
    << Derecha(Importe(a.debe), kImporte) << " | " << std::string(kCuenta + kNombre, ' ')
    << Derecha(Importe(a.haber), kImporte) << "  " << Estado(a) << "\n\n";
}

std::string Html(std::string_view t) {
  // Replaces &, <, > and the double quote with their entities; every other character passes
  // unchanged.
  std::string r;
  for (char c : t) {
    switch (c) {
      case '&':
        r += "&amp;";
        break;
      case '<':
        r += "&lt;";
        break;
      case '>':
        r += "&gt;";
        break;
      case '"':
        r += "&quot;";
        break;
      default:
        r += c;
    }
  }
  return r;
}

std::string CeldasHtml(const LadoRenglon& l) {
  return "<td>" + Html(l.cuenta) + "</td><td>" + Html(l.nombre) + "</td><td class=\"imp\">" +
         (l.importe ? Importe(*l.importe) : "") + "</td>";
}

// Unbalanced entries get the desbalanceado class, which colours their header and totals rows.
constexpr const char* kEstilo =
    "body{font-family:sans-serif;margin:2em}table{border-collapse:collapse;width:100%}"
    "th,td{padding:2px 8px;border-bottom:1px solid #ddd;text-align:left}"
    "td.imp,th.imp{text-align:right;font-family:monospace}"
    "tbody.asiento th{background:#eef;border-top:2px solid #99a}"
    "tr.total td{font-weight:bold}tbody.desbalanceado th,tbody.desbalanceado tr.total td"
    "{background:#fdd;color:#900}";

void AsientoHtml(std::ostream& s, const AsientoSubdiario& a) {
  s << "<tbody class=\"asiento" << (a.Balancea() ? "" : " desbalanceado") << "\">\n"
    << "<tr><th colspan=\"6\">Asiento " << a.Numero() << " &middot; " << Fecha_(a) << " &middot; "
    << Html(a.comprobante) << " &middot; " << Html(a.concepto) << "</th></tr>\n";
  for (const auto& [d, h] : a.renglones) s << "<tr>" << CeldasHtml(d) << CeldasHtml(h) << "</tr>\n";
  // Six columns in all: the totals label spans the debit account and name, and the status spans
  // the credit account and name.
  s << "<tr class=\"total\"><td colspan=\"2\">Total del asiento</td><td class=\"imp\">"
    << Importe(a.debe) << "</td><td colspan=\"2\">" << Html(Estado(a)) << "</td><td class=\"imp\">"
    << Importe(a.haber) << "</td></tr>\n</tbody>\n";
}

std::string Resumen(const LibroSubdiario& l) {
  return fmt::format("{} asientos; debe {}, haber {}; {}", l.asientos.size(), Importe(l.debe),
                     Importe(l.haber),
                     l.Desbalanceados() == 0 ? std::string("todos balancean")
                                             : fmt::format("{} NO BALANCEAN", l.Desbalanceados()));
}

}  // namespace

// Title, each entry in the book's order, then the range summary.
void ImprimeSubdiario(std::ostream& s, const LibroSubdiario& libro) {
  s << Titulo(libro) << "\n\n";
  for (const AsientoSubdiario& a : libro.asientos) AsientoTexto(s, a);
  s << "Total del rango: " << Resumen(libro) << '\n';
}

void ImprimeSubdiarioHtml(std::ostream& s, const LibroSubdiario& libro) {
  // A standalone page with inline styles and one table, with a tbody per entry so each can be
  // styled on its own.
  s << "<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n<title>"
    << Html(Titulo(libro)) << "</title>\n<style>" << kEstilo << "</style>\n</head>\n<body>\n<h1>"
    << Html(Titulo(libro)) << "</h1>\n<table>\n<thead><tr><th>Cuenta</th><th>Descripción</th>"
    << "<th class=\"imp\">Debe</th><th>Cuenta</th><th>Descripción</th>"
    << "<th class=\"imp\">Haber</th></tr></thead>\n";
  for (const AsientoSubdiario& a : libro.asientos) AsientoHtml(s, a);
  s << "</table>\n<p><strong>Total del rango:</strong> " << Html(Resumen(libro))
    << "</p>\n</body>\n</html>\n";
}

}  // namespace orba
