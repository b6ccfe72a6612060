// Type classifiers, SQL literals and the value lookups of DB_Dll.
#include <fmt/format.h>

#include "db/Conexion.h"
#include "db/DB_Dll.h"
#include "db/RecordsetImpl.h"
#include "util/Texto.h"
#include "util/Utilidades.h"

namespace orba {

namespace {

bool En(int t, std::initializer_list<int> tipos) {
  for (int x : tipos)
    if (x == t) return true;
  return false;
}

// A value "converted to a number and back to text", trimmed: " 007" gives "7".
std::string NumeroTexto(const std::string& v) {
  return Valor(Valor(Utilidades::Trim(v)).Numero()).Texto();
}

// A quoted text literal: a quote inside the value is doubled.
std::string Comillas(std::string_view v) { return "'" + ReemplazaSinCaso(v, "'", "''") + "'"; }

std::string CondicionPorTipo(const std::string& Campo, const std::string& v, int Tipodato) {
  // Types 3, 4 and 5 get the normalized number; any other type's value goes into the condition as
  // given, without quotes.
  if (En(Tipodato, {3, 4, 5})) return Campo + " = " + NumeroTexto(v);
  return Campo + " = " + v;
}

}  // namespace

bool DB_Dll::adodate(int t) { return En(t, {7, 133, 134, 135, 137, 64}); }
bool DB_Dll::ADOText(int t) { return En(t, {8, 129, 130, 200, 201, 202, 203}); }
bool DB_Dll::ADONumeric(int t) { return En(t, {2, 3, 4, 5, 14, 16, 17, 18, 19, 20, 21, 131}); }
bool DB_Dll::ADOCurrency(int t) { return t == 6; }
bool DB_Dll::ADOBoolean(int t) { return t == 11; }
// Returns a single quote for the date and text types and an empty string for every other type.
std::string DB_Dll::ADOComilla(int t) { return (adodate(t) || ADOText(t)) ? "'" : ""; }

std::string DB_Dll::SQLValue(const Valor& v, std::string_view Letra) const {
  // A null value gives NULL whatever Letra is.
  if (v.EsNulo()) return "NULL";
  if (Letra == "@")
    return Utilidades::Reemplaza(Utilidades::ValorNumerico(v.Texto()).Texto(), ",", ".");
  if (Letra == "'") {
    if (const Fecha* f = std::get_if<Fecha>(&v.Dato_())) {
      // Dates use SQLite's format only when the global connection reports SQLite; otherwise,
      // including when there is no connection, they use SQL Server's format.
      bool sqlite = gCnn && gCnn->Motor() == "SQLite";
      return Utilidades::FechaSQL(
          *f, sqlite ? Utilidades::Motor::SQLite : Utilidades::Motor::SqlServer);
    }
    return Comillas(v.Texto());
  }
  // Any other Letra gives the raw text, unquoted.
  return v.Texto();
}

namespace {

// Opens a read-only recordset straight on the connection, with the lookups' own error dialog
// ("Aviso al Operador", Abort/Retry/Ignore): Retry runs the statement again.
bool AbreConsulta(DB_Dll& db, const std::string& sql, Recordset& rs, int cursor, int bloqueo,
                  const std::string& motor = "") {
  // Loops while the operator answers Retry; any other answer gives false.
  for (;;) {
    std::unique_ptr<RecordsetImpl> impl = db.AbreEnConexion(sql, cursor, bloqueo, motor);
    if (impl) {
      rs = Recordset(std::move(impl));
      return true;
    }
    // Shows the first recorded error, or a fixed text when the list is empty.
    std::string texto = db.Errores().empty() ? "No hay conexión con la base de datos"
                                             : db.Errores().front().descripcion;
    if (db.Operador_().Botones(texto, "Aviso al Operador", kEstiloAbortarReintentarIgnorar) !=
        kReintentar)
      return false;
  }
}

bool Existe(DB_Dll& db, const std::string& sql, Recordset* Lrcs, bool SoloLectura, bool traduce) {
  // Without a recordset, a throwaway forward-only, read-only query answers only whether a row
  // exists. With one, the recordset is closed and reopened, static read-only or keyset optimistic,
  // and left at its first row for the caller.
  if (!Lrcs) {
    Recordset rs;
    // Only this path passes the ORACLE_Dicc result as motor; a caller's recordset opens without
    // it.
    std::string motor = traduce ? db.ORACLE_Dicc(sql) : "";
    return AbreConsulta(db, sql, rs, kForwardOnly, kReadOnly, motor) && !rs.Eof();
  }
  db.CierraRecordset(*Lrcs);
  if (!AbreConsulta(db, sql, *Lrcs, SoloLectura ? kStatic : kKeyset,
                    SoloLectura ? kReadOnly : kOptimistic))
    return false;
  return !Lrcs->Eof();
}

std::string FormaCondicion(const std::string& inicio, const std::string& Tabla,
                           const std::string& Condicion) {
  // A condition that already contains " WHERE " (in any case) is appended after a plain space.
  // Tabla "T" with Condicion "x=1" gives "T WHERE x=1".
  return inicio + Tabla + (ContieneSinCaso(Condicion, " WHERE ") ? " " : " WHERE ") + Condicion;
}

}  // namespace

bool DB_Dll::ExisteEnTabla(const std::string& Tabla, const std::string& ValorBuscado,
                           const std::string& Campo, Recordset* Lrcs, int Tipodato,
                           const std::string& Condicion, bool SoloLectura) {
  std::string sql;
  // An explicit condition replaces ValorBuscado, Campo and Tipodato altogether.
  if (!Condicion.empty()) {
    sql = FormaCondicion("SELECT TOP 1 * FROM ", Tabla, Condicion);
  } else if (Tipodato == 8) {
    // For type 8 both the column and the value are trimmed before comparing, and the value is
    // quoted.
    sql = "SELECT TOP 1  * FROM " + Tabla + " WHERE LTRIM(RTRIM(" + Campo +
          ")) =" + Comillas(Utilidades::Trim(ValorBuscado));
  } else if (Tipodato == 7) {
    // For type 7 the trimmed value goes in unquoted, so the caller supplies any delimiters.
    sql = "SELECT TOP 1 * FROM " + Tabla + " WHERE " + Campo + " = " +
          Utilidades::Trim(ValorBuscado) + " ";
  } else {
    sql = "SELECT TOP 1 * FROM " + Tabla + " WHERE " +
          CondicionPorTipo(Campo, ValorBuscado, Tipodato);
  }
  // The finished statement passes through SS_TSinonimos, and traduce asks Existe for the
  // ORACLE_Dicc engine.
  return Existe(*this, SS_TSinonimos(sql), Lrcs, SoloLectura, true);
}

bool DB_Dll::ExisteEnTablaST(const std::string& Tabla, const std::string& ValorBuscado,
                             const std::string& Campo, Recordset* Lrcs, int Tipodato,
                             const std::string& Condicion, bool SoloLectura) {
  // Unlike ExisteEnTabla: no TOP 1, no trimming of the column, and no SS_TSinonimos or
  // ORACLE_Dicc. The type 8 value is also quoted without trimming.
  std::string sql;
  if (!Condicion.empty()) {
    sql = FormaCondicion("SELECT * FROM ", Tabla, Condicion);
  } else if (Tipodato == 8) {
    sql = "SELECT * FROM " + Tabla + " WHERE " + Campo + " =" + Comillas(ValorBuscado);
  } else if (Tipodato == 7) {
    sql =
        "SELECT * FROM " + Tabla + " WHERE " + Campo + " = " + Utilidades::Trim(ValorBuscado) + " ";
  } else {
    sql = "SELECT * FROM " + Tabla + " WHERE " + CondicionPorTipo(Campo, ValorBuscado, Tipodato);
  }
  return Existe(*this, sql, Lrcs, SoloLectura, false);
}

std::string DB_Dll::DatosTabla(const std::string& Tabla, const std::string& ValorBuscado,
                               const std::string& CampoDevuelto, const std::string& Campo,
                               int Tipodato, const std::string& Condicion, bool UsaTrim) {
  std::string sql = "SELECT TOP 1 * FROM " + Tabla + " WHERE ";
  // UsaTrim trims both sides only for type 8.
  if (Tipodato == 8 && UsaTrim) {
    sql += "LTRIM(RTRIM(" + Campo + ")) =" + Comillas(Utilidades::Trim(ValorBuscado)) + " ";
  } else if (Tipodato == 8) {
    sql += Campo + " =" + Comillas(ValorBuscado) + " ";
  } else if (Tipodato == 7) {
    // Type 7 wraps the trimmed value in # marks here, unlike the two lookups above.
    sql += Campo + " = #" + Utilidades::Trim(ValorBuscado) + "# ";
  } else {
    sql += CondicionPorTipo(Campo, ValorBuscado, Tipodato);
  }
  // A non-blank Condicion is joined with AND after the key condition, untrimmed.
  if (!Utilidades::Trim(Condicion).empty()) sql += " AND " + Condicion;
  for (;;) {
    Recordset rs;
    AbrirRecordset(sql, rs, kForwardOnly, kReadOnly, -1, true);
    try {
      // Gives an empty string when the recordset did not open or has no row. An exception while
      // reading the field offers Retry, which runs the query again.
      std::string r = rs.Abierto() && !rs.Eof() ? rs.Campo(CampoDevuelto).Texto() : "";
      CierraRecordset(rs);
      return r;
    } catch (const std::exception& e) {
      if (Operador_().Botones(e.what(), "Aviso al Operador", kEstiloAbortarReintentarIgnorar) !=
          kReintentar)
        return "";
    }
  }
}

namespace {

std::optional<double> Extremo(DB_Dll& db, const std::string& funcion, const std::string& alias,
                              const std::string& Tabla, const std::string& Campo,
                              const std::string& Condicion) {
  std::string sql = "SELECT " + funcion + "(" + Campo + ") AS " + alias + " FROM " + Tabla;
  if (!Utilidades::Trim(Condicion).empty()) sql += " WHERE " + Utilidades::Trim(Condicion);
  // Errors are cleared first, so a failure leaves only this query's error in the list.
  db.LimpiaErrores();
  auto impl = db.AbreEnConexion(sql, kForwardOnly, kReadOnly);
  if (!impl) return std::nullopt;  // the error stays in the connection's list
  Recordset rs(std::move(impl));
  if (rs.Eof()) return std::nullopt;
  Valor v = rs.Campo(alias);
  // A null or empty aggregate, such as one over no matching rows, gives nullopt rather than 0.
  if (v.EsNulo() || v.Texto().empty()) return std::nullopt;
  // The aggregate's text is parsed again as a number.
  return Valor(v.Texto()).Numero();
}

}  // namespace

std::optional<double> DB_Dll::BuscaMaximo(const std::string& QueTabla, const std::string& QueCampo,
                                          int, const std::string& Condicion) {
  return Extremo(*this, "MAX", "MAYOR", QueTabla, QueCampo, Condicion);
}

std::optional<double> DB_Dll::BuscaMinimo(const std::string& QueTabla, const std::string& QueCampo,
                                          int, const std::string& Condicion) {
  return Extremo(*this, "MIN", "MENOR", QueTabla, QueCampo, Condicion);
}

std::optional<double> DB_Dll::BuscaUltimoCodigo(const std::string& QueTabla,
                                                const std::string& QueCampo, int,
                                                const std::string& Condicion) {
  // Runs the same MAX query as BuscaMaximo.
  return Extremo(*this, "MAX", "MAYOR", QueTabla, QueCampo, Condicion);
}

}  // namespace orba
