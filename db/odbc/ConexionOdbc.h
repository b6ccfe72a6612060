#pragma once
// The ODBC backend: unixODBC's wide-character interface, SQL Server through FreeTDS (or any
// SQL Server driver), and any other driver (the SQLite ODBC driver in the tests). Statements of
// the system go to SQL Server unchanged; a session is set to read dates day/month/year. For an
// SQLite driver the embedded engine's dialect step rewrites them, as the embedded backend does.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>

#include "db/ColumnasFecha.h"
#include "db/Conexion.h"
#include "db/DialectoSQLite.h"
#include "db/odbc/LoteOdbc.h"
#include "db/odbc/ManejadorOdbc.h"

namespace orba::odbc {

enum class Dialecto { SqlServer, SQLite, Otro };

// The keys known stored in a table, as hashes of their comparable form (see ClavesSinIndice).
using ClavesConocidas = std::unordered_set<uint64_t>;

class ConexionOdbc : public Conexion,
                     public EsquemaFechas,
                     public std::enable_shared_from_this<ConexionOdbc> {
 public:
  // Opens a complete ODBC connection string. nullptr and `error` set on failure; the error
  // never repeats the connection string.
  static std::shared_ptr<ConexionOdbc> Abre(const std::string& cadenaOdbc, ErrorDB& error);
  ~ConexionOdbc() override;

  std::string_view Motor() const override { return "ODBC"; }
  Dialecto Dialecto_() const { return dialecto_; }
  std::string_view DialectoPropio() const override {
    return dialecto_ == Dialecto::SqlServer ? ""
           : dialecto_ == Dialecto::SQLite  ? "SQLite"
                                            : "ODBC";
  }
  bool Ejecuta(const std::string& sql, int64_t& afectadas) override;
  std::unique_ptr<RecordsetImpl> Abre(const std::string& sql, int cursor, int bloqueo) override;
  std::unique_ptr<Sentencia> Prepara(const std::string& sql,
                                     std::optional<ErrorDB>& error) override;
  std::string SqlActualizaPrimera(const std::string& tabla,
                                  const std::vector<std::string>& columnas,
                                  const std::vector<std::string>& claves) const override;
  bool ComienzaTransaccion() override;
  bool ConfirmaTransaccion() override;
  bool DeshaceTransaccion() override;
  void ComienzaLote() override;
  void TerminaLote() override;
  void AntesDeEscribir() override;
  // The converter's unit: one transaction of the server; a nested one is a savepoint.
  bool ComienzaUnidad() override;
  std::optional<ErrorDB> ConfirmaUnidad() override;
  void DeshaceUnidad() override;
  // A write failed: inside a transaction, the server may have rolled it all back by itself.
  void TrasFallo(const ErrorDB& error);
  std::vector<std::string> Tablas() override;
  std::vector<std::string> Columnas(const std::string& tabla) override;

  // Rows in batches (see Conexion::FilasPorLotes and EnvioOdbc.cpp).
  void FilasPorLotes(bool activo) override;
  void MarcaFilas(uint64_t marca) override { marca_ = marca; }
  void EnviaFilas() override;
  uint64_t FilasGuardadasEnLote() const override { return guardadas_; }
  size_t FilasEnEspera() const override { return enEspera_; }
  std::vector<FilaRechazada> TomaRechazadas() override;
  // Keeps a row of `lote` to be sent later; false when it must run now.
  bool GuardaFila(const std::shared_ptr<LoteOdbc>& lote, const std::vector<Valor>& valores);
  ModoLote Modo() const { return modo_; }
  void Modo(ModoLote m) { modo_ = m; }  // for tests and measurements

  void Opciones(int segundos, int aislamiento) override;
  // SQL Server's current catalog; other drivers keep theirs.
  bool BaseActual(const std::string& base) override;

  // The declared type of a table's column, from the catalog (read once per table); none when
  // the catalog does not know it or the engine keeps no types (SQLite).
  std::optional<TipoColumna> TipoDeColumna(const std::string& tabla, const std::string& columna);

  // Whether an index of the table has the key columns as its leading ones (from the catalog).
  bool ClaveIndexada(const std::string& tabla, const std::vector<std::string>& claves);
  // Keys held for a table (see ClavesSinIndice); null when none are. They are forgotten when a
  // statement of the system, or a prepared write other than the keyed writer's, names the table.
  ClavesConocidas* ClavesGuardadas(const std::string& tabla);
  void ClavesGuardadas(const std::string& tabla, ClavesConocidas claves);
  void OlvidaClaves(std::string_view sentencia);

  bool EsTabla(std::string_view nombre) const override;
  bool EsFecha(const std::vector<std::string>& tablas, std::string_view columna) const override;

  SQLHDBC Dbc() const { return dbc_.get(); }
  // The connection string the connection shows of itself (never with its password).
  void CadenaVisible(const std::string& cadena);
  // A statement handle with the command time-out set.
  Manejador NuevaSentencia();
  bool FechasComoTexto() const { return dialecto_ == Dialecto::SQLite; }
  // Statement text to the driver: wide characters (UTF-16) for drivers with the wide interface;
  // UTF-8 bytes for the SQLite driver, whose build has no wide entry points (the driver
  // manager would squeeze the text into the locale's 8-bit set on the way).
  SQLRETURN EjecutaDirecto(SQLHSTMT s, const std::string& sql) const;
  SQLRETURN PreparaTexto(SQLHSTMT s, const std::string& sql) const;
  // The statement in the engine's dialect.
  std::string Traduce(const std::string& sentencia) const;

 private:
  ConexionOdbc() = default;
  bool FijaSesion();
  bool EjecutaUna(const std::string& sentencia, int64_t& afectadas);
  bool Autocommit(bool activo);
  bool Fin(bool confirma);
  bool Termina(bool confirma);
  bool ConfirmaOPierde(bool sigue);
  ErrorDB Perdida() const;
  std::optional<int64_t> TransaccionesAbiertas();
  enum class Punto { Marca, Libera, Vuelve };
  std::string TextoPunto(Punto p, int nivel) const;
  bool Marca(Punto p, int nivel);
  bool SinComienzo(const char* orden);
  void CierraGrupo();
  void Anota(SQLSMALLINT tipo, SQLHANDLE h);
  void DetectaModo(const std::string& controlador);
  bool LotesAbiertos() const;
  bool EnviaLotes(const std::vector<std::shared_ptr<LoteOdbc>>& lotes);
  void UnaPorUna(const std::vector<std::shared_ptr<LoteOdbc>>& lotes);
  void DescartaFilas();
  const FechasPorTabla& MapaFechas() const;

  Manejador env_;
  Manejador dbc_;
  Dialecto dialecto_ = Dialecto::Otro;
  int segundos_ = 360;
  int lote_ = 0;                       // nesting of DB_Dll::Lote guards
  bool grupo_ = false;                 // a write group's transaction is open
  int escriturasGrupo_ = 0;            // writes since the group last committed
  int explicita_ = 0;                  // nesting of the system's BEGIN TRANSACTION
  int puntoExplicita_ = 0;             // its savepoint inside a unit
  std::vector<int> unidad_;            // open units: 0 the transaction, n a savepoint
  int puntos_ = 0;                     // savepoints open
  std::optional<ErrorDB> perdida_;     // the server rolled the transaction back: why
  ModoLote modo_ = ModoLote::Ninguno;  // how this driver takes a batch
  bool lotes_ = false;                 // FilasPorLotes(true)
  size_t nivelLotes_ = 0;              // the unit they were enabled in
  bool enviando_ = false;              // a batch is being sent
  uint64_t marca_ = 0;                 // the record writing now
  uint64_t guardadas_ = 0;             // rows kept since the connection opened
  size_t enEspera_ = 0;                // rows kept and not yet sent
  std::vector<std::shared_ptr<LoteOdbc>> lotesEnEspera_;  // in the order of their first row
  std::vector<FilaRechazada> rechazadas_;
  mutable FechasPorTabla fechas_;
  std::map<std::string, std::map<std::string, TipoColumna>> tipos_;  // TABLE -> COLUMN -> type
  std::map<std::string, ClavesConocidas> claves_;                    // TABLE -> keys held
};

// Opens the ODBC backend for a connection string of the system (see CadenaOdbc.h).
std::shared_ptr<Conexion> AbreOdbc(const std::string& cadena, ErrorDB& error);

}  // namespace orba::odbc
