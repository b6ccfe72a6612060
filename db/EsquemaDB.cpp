// Schema inspection, synonym rewriting, error treatment and its log, object-name routines.
#include <fmt/format.h>

#include <algorithm>
#include <fstream>

#include "db/Conexion.h"
#include "db/DB_Dll.h"
#include "db/oracle/Oracle.h"
#include "platform/Sistema.h"
#include "util/Aplicacion.h"
#include "util/Texto.h"
#include "util/Utilidades.h"

namespace orba {

// Compares trimmed names against the connection's table list, ignoring letter case; without a
// connection every table is reported missing.
bool DB_Dll::ExisteTablaDB(const std::string& Tabla) {
  if (!gCnn) return false;
  std::string buscada = Utilidades::Trim(Tabla);
  for (const std::string& t : gCnn->Tablas())
    if (IgualesSinCaso(Utilidades::Trim(t), buscada)) return true;
  return false;
}

bool DB_Dll::ExisteCampoDB(const std::string& Tabla, const std::string& Campo) {
  // When the provider names Oracle the column is always reported present, so VerCampoDB never adds
  // one there.
  if (ContieneSinCaso(gProveedor, "ORACLE")) return true;
  if (!gCnn) return false;
  std::string buscado = Utilidades::Trim(Campo);
  for (const std::string& c : gCnn->Columnas(Utilidades::Trim(Tabla)))
    if (IgualesSinCaso(Utilidades::Trim(c), buscado)) return true;
  return false;
}

void DB_Dll::AddField(const std::string& Tabla, const std::string& Campo, const std::string& Tipo,
                      bool PermiteNulos, const std::optional<std::string>& ValorDefault) {
  // Example: "Clientes", "Saldo", "money", nullable, default "0" gives "ALTER TABLE dbo.Clientes
  // ADD Saldo money Null  CONSTRAINT DF_Clientes_Saldo DEFAULT (0)".
  std::string sql = "ALTER TABLE dbo." + Tabla + " ADD " + Campo + " " + Tipo +
                    (PermiteNulos ? " Null " : " Not Null ");
  if (ValorDefault)
    sql += " CONSTRAINT DF_" + Utilidades::Trim(Tabla) + "_" + Utilidades::Trim(Campo) +
           " DEFAULT (" + *ValorDefault + ")";
  // Runs again for as long as the operator answers Reintentar. A clean run or any other answer
  // ends the loop, and the failure is neither thrown nor returned.
  for (;;) {
    std::string s = sql;
    int64_t filas = 0;
    EjecutaConsultaSQL(s, filas);
    if (Errores().empty()) return;
    if (TratamientoErrores(Errores().front(), {}, "errAddField") != kReintentar) return;
  }
}

bool DB_Dll::VerCampoDB(const std::string& Tabla, const std::string& Campo, bool Agregar,
                        const std::string& Tipo, bool PermiteNulos,
                        const std::optional<std::string>& ValorDefault) {
  // Adds the column only when the table exists, the column does not and Agregar is set; the result
  // is true either way.
  if (ExisteTablaDB(Tabla) && !ExisteCampoDB(Tabla, Campo) && Agregar)
    AddField(Tabla, Campo, Tipo, PermiteNulos, ValorDefault);
  return true;
}

std::string DB_Dll::SS_TSinonimos(std::string SQL) const {
  // An administrator keeps the real tables: only the @Admin_ markers are dropped.
  if (gEsAdmin) return ReemplazaSinCaso(SQL, "@Admin_", "");
  static const std::pair<const char*, const char*> kTablas[] = {
      {"MA_CUENTAS", "SS_MA_CUENTAS"},
      {"V_TA_DEPOSITO", "SS_V_TA_DEPOSITO"},
      {"MV_ASIENTOS", "SS_MV_ASIENTOS"},
      {"V_TA_FAMILIAS", "SS_V_TA_FAMILIAS"},
      {"V_TA_CAJAS", "SS_V_TA_CAJAS"},
      {"AC_CUENTASDIARIO", "SS_AC_CUENTASDIARIO"},
      {"AC_CUENTASDIARIO_CCOSTO", "SS_AC_CUENTAS_DIARIO_CCOSTO"}};
  // A name is renamed only between one of these pairs, e.g. " MA_CUENTAS " or "(V_TA_CAJAS.", so
  // AC_CUENTASDIARIO_CCOSTO is not taken for AC_CUENTASDIARIO.
  static const std::pair<const char*, const char*> kContextos[] = {
      {" ", " "}, {"(", " "}, {" ", "."}, {"(", "."}, {",", "."}};
  for (const auto& [tabla, sinonimo] : kTablas) {
    for (const auto& [antes, despues] : kContextos)
      SQL = ReemplazaSinCaso(SQL, std::string(antes) + tabla + despues,
                             std::string(antes) + sinonimo + despues);
    if (std::string_view(tabla) == "MA_CUENTAS") {
      SQL = ReemplazaSinCaso(SQL, "{MA_CUENTAS.", "{SS_MA_CUENTAS.");
      // "@Admin_MA_CUENTAS" has no listed character right before the table name, so the rules
      // above leave it alone; here it becomes the plain, unrenamed table.
      SQL = ReemplazaSinCaso(SQL, "@Admin_MA_CUENTAS", "MA_CUENTAS");
    }
  }
  // Example: "SELECT * FROM MA_CUENTAS WHERE" becomes "SELECT * FROM SS_MA_CUENTAS WHERE"; any
  // @Admin_ left over is removed.
  return ReemplazaSinCaso(SQL, "@Admin_", "");
}

namespace {

std::string TextoRespuesta(int r) {
  switch (r) {
    case kReintentar:
      return "Reintentar";
    case kIgnorar:
      return "Ignorar";
    case kAbortar:
      return "Abortar";
    case kCancelar:
      return "Cancelar";
    case kSi:
      return "Sí";
    case kNo:
      return "No";
    default:
      return "";
  }
}

std::string FechaHoraActual() { return plataforma::HoraLocal("%d/%m/%Y %H:%M:%S"); }

}  // namespace

int DB_Dll::TratamientoErrores(const ErrorDB& CodErr, std::optional<int> Botones,
                               const std::string& Rutina) {
  // Lines are appended to gLogErr when it is set, else to CVERR.LOG in the application's file
  // directory.
  std::filesystem::path log = gLogErr.empty() ? Aplicacion::DirectorioArchivos() / "CVERR.LOG"
                                              : std::filesystem::path(gLogErr);
  std::string mensaje = "Ha ocurrido el Siguiente Error (" + std::to_string(CodErr.numero) + ") " +
                        Utilidades::Trim(CodErr.descripcion);
  std::string titulo =
      CodErr.origen + (Rutina.empty() ? "" : Rutina + " - ") + " Aviso al operador!!! ";
  int respuesta = 0;
  // Error number 0 shows no dialog and logs an empty answer; Botones falls back to 18 when not
  // given.
  if (CodErr.numero != 0) respuesta = Operador_().Botones(mensaje, titulo, Botones.value_or(18));
  // The log is best effort: a log that cannot be written never stops the routine.
  std::ofstream f(log, std::ios::app | std::ios::binary);
  if (f)
    f << FechaHoraActual() << " Rutina: " << Utilidades::Trim(Rutina) << " -"
      << " Mensaje " << Utilidades::Trim(mensaje) << " Respondió : " << TextoRespuesta(respuesta)
      << "\r\n";
  return respuesta;
}

std::string DB_Dll::StripConnect(const std::string& rsTblName) {
  size_t p = rsTblName.find("->");
  if (p == std::string::npos) return rsTblName;
  // Keeps the text before "->" minus the one character just before the arrow: "Tabla ->Srv" gives
  // "Tabla". Text without an arrow comes back whole.
  return rsTblName.substr(0, p >= 1 ? p - 1 : 0);
}

std::string DB_Dll::StripBrackets(const std::string& rsObjName) {
  if (rsObjName.empty() || rsObjName[0] != '[') return rsObjName;
  // Drops the first and last characters: "[Mi Tabla]" gives "Mi Tabla", and a lone "[" gives
  // empty.
  return rsObjName.size() >= 2 ? rsObjName.substr(1, rsObjName.size() - 2) : "";
}

std::string DB_Dll::StripOwner(std::string& rsTblName) {
  size_t p = rsTblName.find('.');
  // Cuts through the first dot and changes the argument too: "dbo.Clientes" becomes "Clientes",
  // and "a.b.c" becomes "b.c".
  if (p != std::string::npos) rsTblName = rsTblName.substr(p + 1);
  return rsTblName;
}

std::string DB_Dll::StripFileName(const std::string& rsFileName) {
  size_t p = rsFileName.rfind('\\');
  return p == std::string::npos ? "" : rsFileName.substr(0, p);
}

std::string DB_Dll::AddBrackets(const std::string& rObjName) {
  if (rObjName.find(' ') != std::string::npos && (rObjName.empty() || rObjName[0] != '['))
    return "[" + rObjName + "]";
  return rObjName;
}

std::string DB_Dll::stSTF(std::string rsName, bool rnPart) {
  size_t puntos = std::count(rsName.begin(), rsName.end(), '.');
  // With two or more dots only the part before the first dot goes ("srv.dbo.T" gives "dbo.T").
  // With one dot, rnPart picks the part after it, otherwise the part before.
  if (puntos >= 2) return StripOwner(rsName);
  size_t p = rsName.find('.');
  if (p == std::string::npos) return rsName;
  return rnPart ? rsName.substr(p + 1) : rsName.substr(0, p);
}

std::string DB_Dll::ORACLE_Dicc(const std::string& Valor) const {
  // The choice follows the connection string, not gProveedor as ExisteCampoDB does.
  if (!ContieneSinCaso(gConnString, "ORACLE")) return Valor;
  return oracle::TraduceOracle(Valor);
}

}  // namespace orba
