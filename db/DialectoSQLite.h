#pragma once
// The system's statements are T-SQL; this is the one step that rewrites them for SQLite:
//  - a batch whose statements are separated only by line breaks (or ";") is cut into
//    statements outside quotes; "GO" lines and "SET NOCOUNT" are dropped;
//  - BEGIN/COMMIT/ROLLBACK TRANSACTION are recognised as transaction control;
//  - TOP n becomes LIMIT n at the end of its SELECT; TRUNCATE TABLE t becomes DELETE FROM t;
//    DELETE t WHERE becomes DELETE FROM t WHERE; the owner prefix dbo. is removed;
//    ISNULL( becomes IFNULL( (the other T-SQL functions are registered on the connection);
//  - quoted dd/mm/yyyy and dd/mm/yy literals written into or compared with a date column,
//    and #dd/mm/yyyy# literals, become ISO 'yyyy-mm-dd'; texts for text columns stay as
//    written.
// [bracketed names] pass unchanged.
#include <string>
#include <string_view>
#include <vector>

namespace orba {

// What the rewrite needs to know about the schema.
class EsquemaFechas {
 public:
  virtual ~EsquemaFechas() = default;
  virtual bool EsTabla(std::string_view nombre) const = 0;
  // Whether `columna` is a date column of one of `tablas` (of any table when `tablas` is empty).
  virtual bool EsFecha(const std::vector<std::string>& tablas, std::string_view columna) const = 0;
};

enum class Control { Ninguno, Comienza, Confirma, Deshace, Omitir };

std::vector<std::string> DivideLote(std::string_view texto);
Control ClasificaControl(std::string_view sentencia);
// One statement (as cut by DivideLote) for SQLite. `esquema` may be null (no date columns).
std::string TraduceSQLite(std::string_view sentencia, const EsquemaFechas* esquema);
// "dd/mm/yyyy", "dd/mm/yy", optionally followed by a time, as ISO text; empty when the text
// is not a valid date of that form.
std::string FechaDmaAIso(std::string_view texto);

}  // namespace orba
