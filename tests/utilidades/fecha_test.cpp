/*
 * Tests date parsing from day/month/year and ISO text, the two-digit year window and the SQL
 * literal for each engine. Invalid dates come back as an empty optional, or as NULL in SQL.
 */
#include "startup/utilidades/Fecha.h"

#include <gtest/gtest.h>

#include "startup/utilidades/Utilidades.h"

namespace orba {
namespace {

// Separators may be '/', '-' or '.', and surrounding blanks are trimmed. Two-digit years map
// through AnioCompleto, so 07 gives 2007, 49 gives 1949 and 50 gives 1950.
TEST(FechaDesdeDma, FechasValidas) {
  const std::pair<const char*, Fecha> casos[] = {
      {"25/12/98", {1998, 12, 25}}, {"25/12/1998", {1998, 12, 25}}, {"1/2/2003", {2003, 2, 1}},
      {"01/08/2006", {2006, 8, 1}}, {"29/02/2000", {2000, 2, 29}},  {"31/12/49", {1949, 12, 31}},
      {"1/1/50", {1950, 1, 1}},     {" 05-06-07 ", {2007, 6, 5}},   {"5.6.2007", {2007, 6, 5}},
  };
  for (const auto& [texto, f] : casos) {
    auto r = FechaDesdeDma(texto);
    ASSERT_TRUE(r.has_value()) << texto;
    EXPECT_EQ(*r, f) << texto;
  }
}

TEST(FechaDesdeDma, NoSonFechas) {
  for (const char* texto :
       {"00/00/00", "", "  ", "31/04/2001", "29/02/1900", "29/02/01", "32/01/2000", "1/13/2000",
        "1/1/200", "12/12", "a/b/c", "1/1/2000/1", "123/1/2000"}) {
    EXPECT_FALSE(FechaDesdeDma(texto).has_value()) << texto;
  }
}

TEST(FechaDesdeIso, IdaYVuelta) {
  Fecha f{2006, 8, 1};
  EXPECT_EQ(f.Iso(), "2006-08-01");
  EXPECT_EQ(f.Dma(), "01/08/2006");
  EXPECT_EQ(FechaDesdeIso(f.Iso()), f);
  EXPECT_EQ(FechaDesdeIso("2006-08-01 10:20:30"), f);
  EXPECT_EQ(FechaDesdeIso("2006-08-01T10:20:30"), f);
  for (const char* malo : {"2006-02-30", "2006/08/01", "06-08-01", "2006-08-01x", ""}) {
    EXPECT_FALSE(FechaDesdeIso(malo).has_value()) << malo;
  }
}

// Years below 30 go to the 2000s, 30 to 99 go to the 1900s, and four-digit years pass unchanged.
TEST(AnioCompleto, DosDigitos) {
  const std::pair<int, int> casos[] = {{0, 2000},  {29, 2029}, {30, 1930},   {45, 1945},
                                       {49, 1949}, {99, 1999}, {1998, 1998}, {2030, 2030}};
  for (const auto& [a, b] : casos) EXPECT_EQ(AnioCompleto(a), b);
}

TEST(FechaSQL, LiteralQueNingunaConfiguracionLeeMal) {
  using Utilidades::FechaSQL;
  using Utilidades::Motor;
  Fecha f{2006, 8, 1};
  EXPECT_EQ(FechaSQL(f, Motor::SqlServer), "'20060801'");
  EXPECT_EQ(FechaSQL(f, Motor::SQLite), "'2006-08-01'");
  EXPECT_EQ(FechaSQL(f, Motor::Oracle), "TO_DATE('2006-08-01','YYYY-MM-DD')");
  // February 30 is not a date, so the literal is NULL instead of a quoted string.
  EXPECT_EQ(FechaSQL(Fecha{2006, 2, 30}, Motor::SqlServer), "NULL");
}

}  // namespace
}  // namespace orba
