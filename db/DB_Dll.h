#pragma once
// The one class through which the system talks to the target database. One shared instance
// (DB_Dll::Instancia()); it owns the connection gCnn. Statements are the system's T-SQL; the
// backend in use rewrites them for its engine.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "corrida/Operador.h"
#include "db/ErrorDB.h"
#include "db/Recordset.h"
#include "util/Valor.h"

namespace orba {

class Conexion;  // backend connection (SQLite, ODBC)
class RecordsetImpl;
class Sentencia;
class Traza;  // the statement trace (Traza.h)

class DB_Dll {
 public:
  static DB_Dll& Instancia();

  // --- members, as the system names them ---
  bool gOpenFlag = false;
  bool gIgnoraPassWord = false;
  std::shared_ptr<Conexion> gCnn;
  Recordset glrcs;  // a spare recordset for callers
  int gCursorLocation = 3;
  std::string gProveedor;
  std::string gServidor;
  std::string gDBName;
  std::string gUsuario;
  bool gEsAdmin = false;
  std::string gUserPassWord;
  std::string gConnString;
  std::string gExtended;
  std::string gLogErr;

  static constexpr const char* pSQLOLEDB = "SQLOLEDB";
  static constexpr const char* pJETOLEDB40 = "Microsoft.Jet.OLEDB.4.0";
  static constexpr const char* pJETOLEDB35 = "Microsoft.Jet.OLEDB.3.51";

  // Dialogs and message boxes go to this operator (set by the front end before opening).
  void AsignaOperador(Operador* operador) { operador_ = operador; }
  Operador& Operador_() const;

  // --- connection ---
  bool OpenServerADODB(bool PideParametrosSQL, int lCursor, const std::string& ConnString,
                       bool ValidaAdmin);
  bool OpenLocalADODB(const std::string& ConnString, const std::string& CadenaID,
                      const std::string& CadenaPWD);
  void Cierra();
  // Server, database, user and password a connection string names (its own items, any letter
  // case; a file database's path as the database).
  static DatosAcceso DatosCadena(const std::string& ConnString);
  // The connection in use (or null): for tools that need the engine's own statements.
  Conexion* Conexion_() const { return gCnn.get(); }

  // The statement trace: every statement that follows is written to it in the system's own
  // form, before the rewrite for the engine (null: no trace).
  void AsignaTraza(std::shared_ptr<Traza> traza);
  Traza* Traza_() const { return traza_.get(); }

  // The connection's error list: filled by the last statement, cleared where the system says;
  // after an open that failed, the reason it failed.
  const ListaErrores& Errores() const;
  void LimpiaErrores();

  // --- statements and recordsets ---
  // Never raises; the affected-row count goes to RecordsAffected; errors stay in Errores().
  void EjecutaConsultaSQL(std::string& SentenciaSQL, int64_t& RecordsAffected);
  void EjecutaConsultaSQL(std::string SentenciaSQL);
  void AbrirRecordset(std::string& SentenciaSQL, Recordset& Lrcs, int CursorType = kForwardOnly,
                      int LockType = kReadOnly, int Options = -1, bool ConvOracle = true);
  void CierraRecordset(Recordset& LrcsTemp);
  // Opens a recordset of the statement `sql` on the connection (`motor`: the same statement
  // rewritten for the engine, when it was); null with Errores() filled on failure.
  std::unique_ptr<RecordsetImpl> AbreEnConexion(const std::string& sql, int CursorType,
                                                int LockType, const std::string& motor = "");
  // A prepared statement in the engine's own dialect (the fast write paths), traced when a
  // trace is set.
  std::unique_ptr<Sentencia> Prepara(const std::string& sql, std::optional<ErrorDB>& error);
  // Lookup-window helpers kept for callers; they do nothing.
  void QConsulta(const std::string&, Recordset&, const std::string&, const std::string&,
                 const std::string&, const std::string&) {}
  void QGridConsulta(const std::string&, const std::string&, const std::string&,
                     const std::string& = "", const std::string& = "") {}

  // --- literals (type classifiers take platform type numbers) ---
  static bool adodate(int Qtype);
  static bool ADOText(int Qtype);
  static bool ADONumeric(int Qtype);
  static bool ADOCurrency(int Qtype);
  static bool ADOBoolean(int Qtype);
  static std::string ADOComilla(int Qtype);
  // "@" number, "'" quoted text (a quote inside is doubled), else unchanged; Null -> NULL.
  std::string SQLValue(const Valor& v, std::string_view Letra) const;

  // --- lookups ---
  bool ExisteEnTabla(const std::string& Tabla, const std::string& ValorBuscado,
                     const std::string& Campo, Recordset* Lrcs = nullptr, int Tipodato = 8,
                     const std::string& Condicion = "", bool SoloLectura = true);
  bool ExisteEnTablaST(const std::string& Tabla, const std::string& ValorBuscado,
                       const std::string& Campo, Recordset* Lrcs = nullptr, int Tipodato = 8,
                       const std::string& Condicion = "", bool SoloLectura = true);
  std::string DatosTabla(const std::string& Tabla, const std::string& ValorBuscado,
                         const std::string& CampoDevuelto, const std::string& Campo,
                         int Tipodato = 8, const std::string& Condicion = "", bool UsaTrim = true);
  std::optional<double> BuscaMaximo(const std::string& QueTabla, const std::string& QueCampo,
                                    int Tipo = 0, const std::string& Condicion = "");
  std::optional<double> BuscaMinimo(const std::string& QueTabla, const std::string& QueCampo,
                                    int Tipo = 0, const std::string& Condicion = "");
  std::optional<double> BuscaUltimoCodigo(const std::string& QueTabla, const std::string& QueCampo,
                                          int Tipo, const std::string& Condicion);

  // --- schema, synonyms, error log ---
  bool ExisteTablaDB(const std::string& Tabla);
  bool ExisteCampoDB(const std::string& Tabla, const std::string& Campo);
  void AddField(const std::string& Tabla, const std::string& Campo, const std::string& Tipo,
                bool PermiteNulos, const std::optional<std::string>& ValorDefault = {});
  bool VerCampoDB(const std::string& Tabla, const std::string& Campo, bool Agregar,
                  const std::string& Tipo, bool PermiteNulos,
                  const std::optional<std::string>& ValorDefault = {});
  std::string SS_TSinonimos(std::string SQL) const;
  std::string ArchivoErrores() const { return gLogErr; }
  void ArchivoErrores(std::string v) { gLogErr = std::move(v); }
  int TratamientoErrores(const ErrorDB& CodErr, std::optional<int> Botones = {},
                         const std::string& Rutina = "");

  // --- object-name text routines ---
  static std::string StripConnect(const std::string& rsTblName);
  static std::string StripBrackets(const std::string& rsObjName);
  static std::string StripOwner(std::string& rsTblName);
  static std::string StripFileName(const std::string& rsFileName);
  static std::string AddBrackets(const std::string& rObjName);
  static std::string stSTF(std::string rsName, bool rnPart);

  // Notices for the run report from below the converters (a table without an index on its key).
  void Avisa(std::string texto) { avisos_.push_back(std::move(texto)); }
  std::vector<std::string> TomaAvisos() { return std::exchange(avisos_, {}); }

  // --- Oracle ---
  std::string ORACLE_Dicc(const std::string& Valor) const;

  // Groups the statements that follow into transactions of the engine until the guard ends
  // (commits on destruction). Keeps every transaction the system's own statements open and
  // close: an explicit BEGIN TRANSACTION first commits the pending group. Its intermediate
  // commits are not reported to the caller: converters write through Unidad, whose commit is.
  class Lote {
   public:
    explicit Lote(DB_Dll& db);
    ~Lote();
    Lote(const Lote&) = delete;
    Lote& operator=(const Lote&) = delete;

   private:
    std::shared_ptr<Conexion> cnn_;
  };

  // The converter core's unit of writes (see Conexion::ComienzaUnidad): one transaction, or a
  // savepoint inside an open one. Rolled back on destruction unless confirmed.
  class Unidad {
   public:
    explicit Unidad(DB_Dll& db);
    ~Unidad();
    Unidad(const Unidad&) = delete;
    Unidad& operator=(const Unidad&) = delete;

    // The unit could not be opened: its error (the writes would not be atomic).
    const std::optional<ErrorDB>& ErrorApertura() const { return error_; }
    // Commits (checked): the engine's error when nothing of the unit was stored.
    std::optional<ErrorDB> Confirma();
    void Deshace();

   private:
    std::shared_ptr<Conexion> cnn_;
    std::optional<ErrorDB> error_;
    bool abierta_ = false;
  };

  // The embedded database file: created with the whole schema when missing, completed with what
  // the schema has and it lacks when it exists; `usuario` becomes an administrator unless
  // ta_usuarios already names it. The error when it fails.
  static std::optional<ErrorDB> CreaBase(const std::string& archivo, const std::string& usuario);
  // The connection string of an embedded database file.
  static std::string CadenaSQLite(const std::string& archivo);

 private:
  // The connection string for the values the access dialog gave (`anterior`: the string tried).
  std::string CadenaAcceso(const std::string& anterior) const;

  Operador* operador_ = nullptr;
  std::vector<std::string> avisos_;
  ListaErrores erroresApertura_;  // why the last open failed (no connection to keep them)
  std::shared_ptr<Traza> traza_;
};

}  // namespace orba
