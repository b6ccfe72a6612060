// Referential consistency of the generated data set: every code a record refers to exists in
// the file that defines it, apart from the documented orphans.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "generador/Generado.h"

namespace orba::prueba {
namespace {

using Referencias = JuegoDeDatos;

// Keys of a file: the trimmed fields at the given positions joined with "|".
std::set<std::string> Claves(const std::vector<std::string>& cuerpos,
                             std::initializer_list<std::pair<int, int>> campos) {
  // A std::set, so rows that give the same key collapse into one. Every field is followed by "|",
  // including the last one. Company "0001" with employee "00000012" therefore gives
  // "0001|00000012|", and lookups must be built with the same trailing separator.
  std::set<std::string> v;
  for (const auto& c : cuerpos) {
    std::string k;
    for (const auto& [pos, largo] : campos) {
      k += Campo(c, pos, largo) + "|";
    }
    v.insert(k);
  }
  return v;
}

// Entry codes of one table of a reference-tables file (table code compared by value).
std::set<std::string> Tabla(const std::vector<std::string>& cuerpos, int tabla) {
  std::set<std::string> v;
  for (const auto& c : cuerpos) {
    // The table code is compared as a number, so "07" and "7" both select table 7. A non-numeric
    // code becomes 0 and never matches the positive table numbers used here.
    if (std::atoi(Campo(c, 1, 2).c_str()) == tabla) {
      // The entry code is the 4-character field at position 3; duplicates across rows are kept
      // once.
      v.insert(Campo(c, 3, 4));
    }
  }
  return v;
}

TEST_F(Referencias, EmployeesFamilyAndRunLinesBelongToExistingCompaniesAndEmployees) {
  const auto empresas = Valores(Sueldos("SUEAEMP.SEC"), 1, 4);
  const auto legajos = Cuerpos(Sueldos("SUEALEG.SEC"));
  // The employee key is company plus employee number, matched below against the family and run
  // files.
  const auto claves = Claves(legajos, {{1, 4}, {5, 8}});
  int huerfanos = 0;
  for (const auto& l : legajos) {
    // Counts each employee whose company field is absent from the company file.
    huerfanos += !empresas.contains(Campo(l, 1, 4));
  }
  // Exactly one orphan is expected, no more and no fewer.
  EXPECT_EQ(huerfanos, 1) << "only the documented employee of company 9999";
  for (const auto& f : Cuerpos(Sueldos("SUEAFAM.SEC"))) {
    // Family rows of company "9999" are exempt; every other row must name an existing company and
    // employee pair.
    if (Campo(f, 1, 4) != "9999") {
      EXPECT_TRUE(claves.contains(Campo(f, 1, 4) + "|" + Campo(f, 5, 8) + "|")) << f.substr(0, 40);
    }
  }
  for (const auto& q : Cuerpos(Sueldos("SUEALIQ.SEC"))) {
    // In the run file the employee number is at position 8, not 5 as in the employee file. Lines
    // of employee "99999999" are exempt.
    if (Campo(q, 8, 8) != "99999999") {
      EXPECT_TRUE(claves.contains(Campo(q, 1, 4) + "|" + Campo(q, 8, 8) + "|")) << q;
    }
  }
}

TEST_F(Referencias, PayrollCodesExistInTheirCatalogues) {
  const auto conceptos = Valores(Sueldos("SUEACON.SEC"), 1, 3);
  // The agreement key is three fields. Each employee builds the same key from positions 203, 192
  // and 196, in that order.
  const auto convenios = Claves(Cuerpos(Sueldos("SUEACONV.SEC")), {{1, 3}, {8, 4}, {12, 4}});
  const auto tablas = Cuerpos(Sueldos("SUEATAB.SEC"));
  // Tables 3, 4 and 7 of the reference-tables file, used below for the employee's fields at 148
  // and 152 and the family's field at 62.
  const auto estados = Tabla(tablas, 3), paises = Tabla(tablas, 4), parentescos = Tabla(tablas, 7);
  for (const auto& q : Cuerpos(Sueldos("SUEALIQ.SEC"))) {
    // Every run line's concept code, at position 18, must exist in the concept file, with no
    // exemption.
    EXPECT_TRUE(conceptos.contains(Campo(q, 18, 3))) << q;
  }
  for (const auto& l : Cuerpos(Sueldos("SUEALEG.SEC"))) {
    SCOPED_TRACE(l.substr(0, 40));
    EXPECT_TRUE(convenios.contains(Campo(l, 203, 3) + "|" + Campo(l, 192, 4) + "|" +
                                   Campo(l, 196, 4) + "|"));
    EXPECT_TRUE(conceptos.contains(Campo(l, 200, 3)));
    // Only the first character of the concept field at 200 is checked: it must be "6".
    EXPECT_EQ(Campo(l, 200, 1), "6") << "health insurance is a 6xx concept";
    EXPECT_TRUE(estados.contains(Campo(l, 148, 4)));
    EXPECT_TRUE(paises.contains(Campo(l, 152, 4)));
    // Fifteen fixed-concept slots, 33 characters apart. Slot 1 is at 317, slot 2 at 350, and slot
    // 15 at 317 + 33 × 14 = 779. An empty slot is allowed.
    for (int n = 0; n < 15; ++n) {
      const std::string c = Campo(l, 317 + 33 * n, 3);
      EXPECT_TRUE(c.empty() || conceptos.contains(c)) << "fixed concept " << n + 1;
    }
  }
  for (const auto& f : Cuerpos(Sueldos("SUEAFAM.SEC"))) {
    EXPECT_TRUE(parentescos.contains(Campo(f, 62, 4))) << f.substr(0, 40);
  }
  // The concept codes at position 71 of the agreements file must also be known concepts.
  const auto union_conceptos = Valores(Sueldos("SUEACONV.SEC"), 71, 3);
  for (const auto& c : union_conceptos) {
    EXPECT_TRUE(conceptos.contains(c)) << c;
  }
}

TEST_F(Referencias, ConceptFormulasExistInTheFormulaFile) {
  // The formula file is read as raw bytes of fixed 55-byte records.
  const std::string rdm = LeeBytes(Sueldos("SUEAFORM.RDM"));
  std::set<std::string> formulas;
  // The loop stops before a trailing partial record. With 120 bytes, records at 0 and 55 are read
  // and the last 10 bytes are ignored.
  for (size_t i = 0; i + 55 <= rdm.size(); i += 55) {
    formulas.insert(Campo(std::string_view(rdm).substr(i, 55), 1, 15));
  }
  // A concept with an empty formula field is allowed; any other value must name a formula from the
  // file.
  for (const auto& f : Valores(Sueldos("SUEACON.SEC"), 878, 10)) {
    EXPECT_TRUE(f.empty() || formulas.contains(f)) << f;
  }
}

TEST_F(Referencias, ArticlesReferToExistingGroupsUnitsTypesAndSuppliers) {
  const auto tablas = Cuerpos(Comercial("AR_TABLA.SEC"));
  const auto rubros = Tabla(tablas, 7), unidades = Tabla(tablas, 8), tipos = Tabla(tablas, 81);
  std::set<std::string> proveedores;
  for (const auto& m : Cuerpos(Comercial("AR_MAES.SEC"))) {
    // Only master entries whose 2-character type at 195 is "PR" count as suppliers.
    if (Campo(m, 195, 2) == "PR") {
      proveedores.insert(Campo(m, 1, 6));
    }
  }
  // The same checks run over the main article file and three further article files.
  for (const char* archivo : {"AR_ARTIC.SEC", "ALFA.SEC", "BRAVO.SEC", "CHARLIE.SEC"}) {
    for (const auto& a : Cuerpos(Comercial(archivo))) {
      SCOPED_TRACE(a.substr(0, 40));
      const std::string rubro = Campo(a, 95, 4), unidad = Campo(a, 120, 3), prov = Campo(a, 142, 6);
      EXPECT_TRUE(rubro.empty() || rubros.contains(rubro));
      EXPECT_TRUE(unidad.empty() || unidades.contains(unidad));
      // The type field has no empty exemption, unlike the group, unit and supplier fields.
      EXPECT_TRUE(tipos.contains(Campo(a, 90, 5)));
      EXPECT_TRUE(prov.empty() || proveedores.contains(prov));
    }
  }
  const auto articulos = Valores(Comercial("AR_ARTIC.SEC"), 5, 20);
  for (const auto& s : Cuerpos(Comercial("AR_STOCK.SEC"))) {
    // Each stock row must name a known article, or be the orphan "ART99999".
    EXPECT_TRUE(articulos.contains(Campo(s, 1, 24)) || Campo(s, 1, 24) == "ART99999") << s;
  }
}

TEST_F(Referencias, VouchersBelongToClientsAndReceiptsApplyExistingInvoices) {
  std::set<std::string> clientes, vendedores;
  for (const auto& m : Cuerpos(Comercial("AR_MAES.SEC"))) {
    const std::string tipo = Campo(m, 195, 2);
    // Clients ("CL") and sellers ("VE") come from the same master file and are split by the type
    // at 195.
    if (tipo == "CL" || tipo == "VE") {
      (tipo == "CL" ? clientes : vendedores).insert(Campo(m, 1, 6));
    }
  }
  const auto ventas = Cuerpos(Comercial("AR_FCMOV.SEC"));
  // Voucher keys: client, type, branch, number, letter.
  const auto comprobantes = Claves(ventas, {{2, 6}, {27, 2}, {29, 4}, {33, 8}, {41, 1}});
  int aplicaciones = 0;
  for (const auto& v : ventas) {
    SCOPED_TRACE(v.substr(0, 50));
    const std::string cliente = Campo(v, 2, 6), tipo = Campo(v, 27, 2);
    EXPECT_TRUE(cliente.empty() || clientes.contains(cliente));
    // Every voucher must carry an existing seller at 412; an empty seller fails.
    EXPECT_TRUE(vendedores.contains(Campo(v, 412, 6)));
    // Only "PV" and "NV" rows are checked against an origin voucher. The origin key is built in
    // the same field order as the keys above.
    if (tipo == "PV" || tipo == "NV") {
      const std::string origen = cliente + "|" + Campo(v, 201, 2) + "|" + Campo(v, 14, 4) + "|" +
                                 std::to_string(std::stoi(Campo(v, 18, 8))) + "|" +
                                 Campo(v, 26, 1) + "|";
      EXPECT_TRUE(comprobantes.contains(origen)) << origen;
      // Counts the checked applications so that the test fails if none exist, rather than passing
      // while checking nothing.
      ++aplicaciones;
    }
  }
  EXPECT_GT(aplicaciones, 0);
}

TEST_F(Referencias, InvoiceTotalsAddUpAndDatesAreValid) {
  // Parses a decimal amount and rounds it to whole cents, so "1234.56" becomes 123456. Comparing
  // integers avoids floating-point sums that differ in the last digit.
  auto centavos = [](const std::string& t) { return std::llround(std::stod(t) * 100); };
  for (const auto& v : Cuerpos(Comercial("AR_FCMOV.SEC"))) {
    SCOPED_TRACE(v.substr(0, 50));
    const std::string fecha = Campo(v, 42, 8);
    // ASSERT ends this test at the first date that is not 8 characters long.
    ASSERT_EQ(fecha.size(), 8u);
    // The date is read as year, month and day, with the month at offset 4 and the day at offset 6.
    const int mes = std::stoi(fecha.substr(4, 2)), dia = std::stoi(fecha.substr(6, 2));
    // Only the ranges are checked; a day 31 in a 30-day month passes.
    EXPECT_TRUE(mes >= 1 && mes <= 12 && dia >= 1 && dia <= 31);
    // Only "FV" rows must have their total at 204 equal the sum of the four amounts at 101, 112,
    // 167 and 123.
    if (Campo(v, 27, 2) == "FV") {
      EXPECT_EQ(centavos(Campo(v, 204, 11)),
                centavos(Campo(v, 101, 11)) + centavos(Campo(v, 112, 11)) +
                    centavos(Campo(v, 167, 11)) + centavos(Campo(v, 123, 11)));
    }
  }
}

}  // namespace
}  // namespace orba::prueba
