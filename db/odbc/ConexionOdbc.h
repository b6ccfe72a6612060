#pragma once
// The ODBC backend: unixODBC's wide-character interface, SQL Server through FreeTDS (or any
// SQL Server driver), and any other driver (the SQLite ODBC driver in the tests). Statements of
// the system go to SQL Server unchanged; a session is set to read dates day/month/year. For an
// SQLite driver the embedded engine's dialect step rewrites them, as the embedded backend does.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "db/ColumnasFecha.h"
#include "db/Conexion.h"
#include "db/odbc/ManejadorOdbc.h"
#include "db/sqlite/DialectoSQLite.h"

namespace orba::odbc {

enum class Dialecto { SqlServer, SQLite, Otro };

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
  std::vector<std::string> Tablas() override;
  std::vector<std::string> Columnas(const std::string& tabla) override;

  // Command time-out (seconds, 0 none) and isolation level (platform values: 256 read
  // uncommitted, 4096 read committed, 65536 repeatable read, 1048576 serializable).
  void Opciones(int segundos, int aislamiento);
  // The connection's default database.
  bool BaseActual(const std::string& base);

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
  bool EjecutaUna(const std::string& sentencia, int64_t& afectadas);
  bool EjecutaLoteSQLite(const std::string& sql, int64_t& afectadas);
  bool Autocommit(bool activo);
  bool Termina(bool confirma);
  void CierraGrupo();
  void Anota(SQLSMALLINT tipo, SQLHANDLE h);
  const FechasPorTabla& MapaFechas() const;

  Manejador env_;
  Manejador dbc_;
  Dialecto dialecto_ = Dialecto::Otro;
  int segundos_ = 360;
  int lote_ = 0;
  bool grupo_ = false;
  bool explicita_ = false;
  mutable FechasPorTabla fechas_;
};

// Opens the ODBC backend for a connection string of the system (see CadenaOdbc.h).
std::shared_ptr<Conexion> AbreOdbc(const std::string& cadena, ErrorDB& error);

}  // namespace orba::odbc
