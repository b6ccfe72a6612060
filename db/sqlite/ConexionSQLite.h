#pragma once
// The embedded backend: one SQLite file, the system's T-SQL rewritten by the dialect step.
#include <sqlite3.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "db/ColumnasFecha.h"
#include "db/Conexion.h"
#include "db/DialectoSQLite.h"
#include "db/sqlite/ArchivoBase.h"
#include "db/sqlite/BaseSQLite.h"

namespace orba::sqlite {

class ConexionSQLite : public Conexion,
                       public EsquemaFechas,
                       public std::enable_shared_from_this<ConexionSQLite> {
 public:
  // Opens `archivo`; when it does not exist it is created with the whole target schema and
  // `usuario` registered as administrator. nullptr and `error` set on failure: an existing file
  // that is not a sound, writable database is refused untouched (ArchivoBase.h), a file
  // created here and not completed is removed.
  static std::shared_ptr<ConexionSQLite> Abre(const std::string& archivo, const std::string& cadena,
                                              const std::string& usuario, ErrorDB& error);
  ~ConexionSQLite() override;

  std::string_view Motor() const override { return "SQLite"; }
  std::string_view DialectoPropio() const override { return "SQLite"; }
  bool Ejecuta(const std::string& sql, int64_t& afectadas) override;
  std::unique_ptr<RecordsetImpl> Abre(const std::string& sql, int cursor, int bloqueo) override;
  std::unique_ptr<Sentencia> Prepara(const std::string& sql,
                                     std::optional<ErrorDB>& error) override;
  std::string SqlActualizaPrimera(const std::string& tabla,
                                  const std::vector<std::string>& columnas,
                                  const std::vector<std::string>& claves) const override;
  // The keyed writer's single statement when a unique index covers exactly `claves` (see
  // ClaveUnica): inserts the row (parameters: the values of `clavesInsert`, then those of
  // `columnas`) or, when a row with the same `claves` is there, sets `columnas` on it.
  static std::string SqlInsertaOActualiza(const std::string& tabla,
                                          const std::vector<std::string>& claves,
                                          const std::vector<std::string>& clavesInsert,
                                          const std::vector<std::string>& columnas);
  // True when `tabla` is a plain table (no triggers, no conflict clauses of its own) with a
  // full unique index on exactly the columns `claves`, each comparing with the collation of its
  // column: then at most one row has a key, found the same way "[clave]=?" finds it.
  bool ClaveUnica(const std::string& tabla, const std::vector<std::string>& claves) const;
  bool ComienzaTransaccion() override;
  bool ConfirmaTransaccion() override;
  bool DeshaceTransaccion() override;
  void ComienzaLote() override;
  void TerminaLote() override;
  void AntesDeEscribir() override;
  bool ComienzaUnidad() override;
  std::optional<ErrorDB> ConfirmaUnidad() override;
  void DeshaceUnidad() override;
  std::vector<std::string> Tablas() override;
  std::vector<std::string> Columnas(const std::string& tabla) override;

  bool EsTabla(std::string_view nombre) const override;
  bool EsFecha(const std::vector<std::string>& tablas, std::string_view columna) const override;

  sqlite3* Db() const { return db_; }
  // The schema changed (columns or tables): forget what was learnt about it.
  void OlvidaEsquema() { fechas_.clear(); }

 private:
  explicit ConexionSQLite(sqlite3* db) : db_(db) {}
  std::optional<ErrorDB> CreaEsquema(const std::string& usuario);
  bool EjecutaUna(const std::string& sentencia, int64_t& afectadas);
  bool Control_(Control c);
  void Anota(const ErrorDB& e) { errores_.push_back(e); }
  void CierraGrupo();
  void RevisaGrupo();
  void RevisaUnidad();
  bool Punto(const char* orden, int nivel);
  bool ComienzaPunto();
  std::optional<ErrorDB> EjecutaPunto(const std::string& sql);
  const FechasPorTabla& MapaFechas() const;

  sqlite3* db_ = nullptr;
  std::unique_ptr<EsperaOcupada> espera_;  // the busy handler of db_, outlives it
  int lote_ = 0;                           // nesting of DB_Dll::Lote guards
  bool grupo_ = false;                     // a transaction of the group is open
  int explicita_ = 0;                      // open levels of the system's BEGIN TRANSACTION
  int escriturasGrupo_ = 0;                // writes in the open group
  // The converter's unit: the outermost level is a transaction, inner units and the system's
  // own transactions inside it are savepoints "orba_<level>".
  std::vector<int> unidad_;     // savepoint level of each open unit (0: the transaction)
  int puntos_ = 0;              // savepoints open
  int puntoExplicita_ = 0;      // savepoint of the system's transaction inside the unit
  bool unidadPerdida_ = false;  // the engine rolled the unit's transaction back by itself
  // The savepoint statements, run for every record written all or nothing: prepared once each.
  std::map<std::string, Stmt, std::less<>> puntosPreparados_;
  mutable FechasPorTabla fechas_;  // TABLE -> date COLUMNS
};

}  // namespace orba::sqlite
