// The T-SQL functions the system's statements use and SQLite lacks, registered on every
// connection: MONTH, YEAR, DAY (of an ISO or dd/mm/yyyy date), LEN (characters without trailing
// blanks), CHARINDEX (1-based position, 0 when absent, letter case ignored) and GETDATE.
#include <string>

#include "db/DialectoSQLite.h"
#include "db/sqlite/BaseSQLite.h"
#include "platform/Sistema.h"
#include "util/Texto.h"
#include "util/Utilidades.h"

namespace orba::sqlite {

namespace {

std::string TextoArg(sqlite3_value* v) {
  const unsigned char* p = sqlite3_value_text(v);
  return p ? std::string(reinterpret_cast<const char*>(p), sqlite3_value_bytes(v)) : "";
}

// Part of a date: 0 year, 1 month, 2 day. Null for a Null or a text that is no date.
void ParteFecha(sqlite3_context* c, sqlite3_value* v, int parte) {
  if (sqlite3_value_type(v) == SQLITE_NULL) return sqlite3_result_null(c);
  std::string s = Utilidades::Trim(TextoArg(v));
  if (s.find('/') != std::string::npos) s = FechaDmaAIso(s);
  if (s.size() < 10 || s[4] != '-' || s[7] != '-') return sqlite3_result_null(c);
  static const int desde[] = {0, 5, 8}, largo[] = {4, 2, 2};
  sqlite3_result_int(c, std::atoi(s.substr(desde[parte], largo[parte]).c_str()));
}

void Anio(sqlite3_context* c, int, sqlite3_value** a) { ParteFecha(c, a[0], 0); }
void Mes(sqlite3_context* c, int, sqlite3_value** a) { ParteFecha(c, a[0], 1); }
void Dia(sqlite3_context* c, int, sqlite3_value** a) { ParteFecha(c, a[0], 2); }

int64_t CaracteresUtf8(std::string_view s) {
  int64_t n = 0;
  for (unsigned char ch : s)
    if ((ch & 0xC0) != 0x80) ++n;
  return n;
}

void Len(sqlite3_context* c, int, sqlite3_value** a) {
  if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(c);
  std::string s = TextoArg(a[0]);
  s.erase(s.find_last_not_of(' ') + 1);
  sqlite3_result_int64(c, CaracteresUtf8(s));
}

void CharIndex(sqlite3_context* c, int n, sqlite3_value** a) {
  if (sqlite3_value_type(a[0]) == SQLITE_NULL || sqlite3_value_type(a[1]) == SQLITE_NULL)
    return sqlite3_result_null(c);
  std::string busca = TextoArg(a[0]), texto = TextoArg(a[1]);
  // Positions count characters; the start position is 1-based.
  int64_t inicio = n > 2 ? sqlite3_value_int64(a[2]) : 1;
  size_t byte = 0;
  for (int64_t k = 1; k < inicio && byte < texto.size(); ++k) {
    ++byte;
    while (byte < texto.size() && (static_cast<unsigned char>(texto[byte]) & 0xC0) == 0x80) ++byte;
  }
  size_t p = BuscaSinCaso(texto, busca, byte);
  sqlite3_result_int64(
      c, p == std::string::npos ? 0 : CaracteresUtf8(std::string_view(texto).substr(0, p)) + 1);
}

void GetDate(sqlite3_context* c, int, sqlite3_value**) {
  std::string ahora = plataforma::HoraLocal("%Y-%m-%d %H:%M:%S");
  sqlite3_result_text(c, ahora.c_str(), static_cast<int>(ahora.size()), SQLITE_TRANSIENT);
}

}  // namespace

void RegistraFunciones(sqlite3* db) {
  constexpr int kDet = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  sqlite3_create_function(db, "YEAR", 1, kDet, nullptr, Anio, nullptr, nullptr);
  sqlite3_create_function(db, "MONTH", 1, kDet, nullptr, Mes, nullptr, nullptr);
  sqlite3_create_function(db, "DAY", 1, kDet, nullptr, Dia, nullptr, nullptr);
  sqlite3_create_function(db, "LEN", 1, kDet, nullptr, Len, nullptr, nullptr);
  sqlite3_create_function(db, "CHARINDEX", 2, kDet, nullptr, CharIndex, nullptr, nullptr);
  sqlite3_create_function(db, "CHARINDEX", 3, kDet, nullptr, CharIndex, nullptr, nullptr);
  sqlite3_create_function(db, "GETDATE", 0, SQLITE_UTF8, nullptr, GetDate, nullptr, nullptr);
}

}  // namespace orba::sqlite
