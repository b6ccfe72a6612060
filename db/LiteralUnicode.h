#pragma once
// A text value written as the server's Unicode literal (N'...'): without the prefix the server
// reads the literal in the database's code page, and a character outside it is stored as "?"
// even in a Unicode column. For values stored, not for values compared with a varchar column
// (the server would then convert the column and could not use its index). Null stays NULL.
#include <string>

#include "db/DB_Dll.h"

namespace orba {

inline std::string LiteralUnicode(const DB_Dll& db, const Valor& v) {
  return v.EsNulo() ? "NULL" : "N" + db.SQLValue(v, "'");
}

}  // namespace orba
