#pragma once
// A backend connection: what DB_Dll needs from an engine. The statements handed to Ejecuta and
// Abre are the system's own (T-SQL); each backend rewrites them for its engine. Prepared
// statements (Prepara) take the engine's own dialect and bound values.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/ErrorDB.h"
#include "util/Valor.h"

namespace orba {

class RecordsetImpl;

// A row sent after its record was counted (see Conexion::FilasPorLotes) that the engine
// refused: the mark of the record that wrote it, and the engine's reason.
struct FilaRechazada {
  uint64_t marca = 0;
  ErrorDB error;
};

// A prepared statement with bound values (1-based parameters, 0-based result columns).
class Sentencia {
 public:
  virtual ~Sentencia() = default;
  virtual void Vincula(int i, const Valor& v) = 0;
  // As Vincula, but the engine may read a text where it lies instead of copying it: `v` must
  // stay alive and unchanged until the statement has run, and such bindings are forgotten by
  // Reinicia (bind every parameter again before the next run).
  virtual void VinculaPrestado(int i, const Valor& v) { Vincula(i, v); }
  // Runs one step: true when a result row is ready; on failure `error` is set.
  virtual bool Paso(std::optional<ErrorDB>& error) = 0;
  virtual Valor Columna(int i) const = 0;
  // Ready to run again (bindings are kept until replaced, except the borrowed ones).
  virtual void Reinicia() = 0;
  // Rows changed by the last run of an INSERT, UPDATE or DELETE.
  virtual int64_t Cambios() const = 0;
  // The caller keeps the keys its connection knows stored in the table up to date itself (the
  // keyed writer): the statement's writes do not make them be read again.
  virtual void MantieneClaves() {}
};

class Conexion {
 public:
  virtual ~Conexion() = default;

  virtual std::string_view Motor() const = 0;  // "SQLite", "ODBC"
  const std::string& CadenaConexion() const { return cadena_; }
  // The dialect of the engine's own statements (Prepara, SqlActualizaPrimera) when it is not
  // the system's T-SQL ("SQLite"); empty for SQL Server.
  virtual std::string_view DialectoPropio() const { return ""; }

  // The connection's error list, as the platform keeps it: every operation that can fail
  // starts by clearing it.
  ListaErrores& Errores() { return errores_; }
  const ListaErrores& Errores() const { return errores_; }

  // Runs a text of one or more statements of the system; the affected rows are added up.
  // Errors go to Errores(); false when any statement failed.
  virtual bool Ejecuta(const std::string& sql, int64_t& afectadas) = 0;
  // Opens a recordset on a statement of the system; nullptr (and Errores() filled) on failure.
  // An updatable lock type gives a recordset that writes back through the connection.
  virtual std::unique_ptr<RecordsetImpl> Abre(const std::string& sql, int cursor, int bloqueo) = 0;
  // A statement in the engine's own dialect, for the fast write paths.
  virtual std::unique_ptr<Sentencia> Prepara(const std::string& sql,
                                             std::optional<ErrorDB>& error) = 0;

  // The keyed writer's update in the engine's dialect: sets `columnas` on the first row whose
  // `claves` equal the parameters (parameters: the values set, then the key values).
  virtual std::string SqlActualizaPrimera(const std::string& tabla,
                                          const std::vector<std::string>& columnas,
                                          const std::vector<std::string>& claves) const = 0;

  // Transactions of the connection (BeginTrans, CommitTrans, RollbackTrans).
  virtual bool ComienzaTransaccion() = 0;
  virtual bool ConfirmaTransaccion() = 0;
  virtual bool DeshaceTransaccion() = 0;

  // Group the following writes into engine transactions (see DB_Dll::Lote); nested calls
  // count, the outermost end commits.
  virtual void ComienzaLote() = 0;
  virtual void TerminaLote() = 0;
  // Called before any write that does not go through Ejecuta (recordsets, keyed writers).
  virtual void AntesDeEscribir() = 0;

  // The converter's unit (DB_Dll::Unidad): every write from ComienzaUnidad to ConfirmaUnidad or
  // DeshaceUnidad is one transaction of the engine, so a table emptied and reloaded inside it
  // holds its old rows or its new ones, never none or half, whatever stops the run. Units nest:
  // an inner unit is a savepoint, only the outermost one commits. Inside a unit the system's own
  // BEGIN / COMMIT / ROLLBACK TRANSACTION are savepoints of it (a voucher written all-or-nothing
  // inside its converter's unit), and no write group commits by itself. What a backend must do:
  // - ComienzaUnidad: commit any open write group (a failure is an error of the unit) and begin
  //   a transaction (outermost) or a savepoint (nested). False with Errores() set on failure.
  // - ConfirmaUnidad: release the savepoint (nested) or commit (outermost), checked: the
  //   engine's error when the commit failed (disk full, I/O error, lost connection), and then
  //   nothing of the unit is stored. When the engine ended the transaction by itself during the
  //   unit (SQLite after a full disk rolls it back), later writes must not be committed one by
  //   one: the backend keeps them in a transaction of their own and the commit fails.
  // - DeshaceUnidad: roll back to the savepoint (nested) or the whole transaction.
  // The defaults below map the unit onto the connection's transaction (nested units only count
  // levels; an inner rollback makes the outer commit fail). The embedded backend does the whole
  // contract with SQLite savepoints; on SQL Server the unit is one transaction per converter
  // and SAVE TRANSACTION gives the savepoints.
  virtual bool ComienzaUnidad();
  virtual std::optional<ErrorDB> ConfirmaUnidad();
  virtual void DeshaceUnidad();

  // Rows in batches. While enabled (and only inside a unit), a backend that talks to a server
  // may keep the rows of plain prepared INSERTs (Paso answers at once, Cambios 1) and send them
  // together: before any other statement of the connection, before a unit begins or ends, and
  // when a batch is full. Units begun while enabled suspend it until they end (their writes go
  // all or nothing). Every row kept is either stored or handed back by TomaRechazadas with the
  // mark (MarcaFilas) in force when it was written. The embedded engine writes at once.
  virtual void FilasPorLotes(bool /*activo*/) {}
  virtual void MarcaFilas(uint64_t /*marca*/) {}
  virtual void EnviaFilas() {}
  virtual uint64_t FilasGuardadasEnLote() const { return 0; }  // rows kept since opened
  virtual size_t FilasEnEspera() const { return 0; }
  virtual std::vector<FilaRechazada> TomaRechazadas() { return {}; }

  // Schema: tables (and views) of the database, columns of one of them (as stored).
  virtual std::vector<std::string> Tablas() = 0;
  virtual std::vector<std::string> Columnas(const std::string& tabla) = 0;

  // Session settings of a server connection: command time-out (seconds, 0 none) and isolation
  // level (platform values: 256 read uncommitted, 4096 read committed, 65536 repeatable read,
  // 1048576 serializable); and its default database. An engine without them ignores them.
  virtual void Opciones(int /*segundos*/, int /*aislamiento*/) {}
  virtual bool BaseActual(const std::string& /*base*/) { return true; }

 protected:
  std::string cadena_;
  ListaErrores errores_;

 private:
  int unidades_ = 0;            // open levels of the default unit
  bool unidadPerdida_ = false;  // an inner level was rolled back
};

// Opens the backend named by a connection string ("Provider=SQLite;Data Source=FILE").
// `usuario` is registered as administrator when the database is created here.
// nullptr with `error` set when the provider is unknown or the open fails.
std::shared_ptr<Conexion> AbreConexion(const std::string& cadena, const std::string& usuario,
                                       ErrorDB& error);

// Value of one item of a connection string ("Data Source"), letter case and blanks around
// the name ignored; empty when absent.
std::string ItemCadena(std::string_view cadena, std::string_view nombre);

}  // namespace orba
