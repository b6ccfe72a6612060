// Reading rows, writing them back, and prepared statements.
#include "db/odbc/LecturaOdbc.h"

#include <algorithm>
#include <cstdlib>

#include "db/LexicoSQL.h"
#include "db/Recordset.h"
#include "db/odbc/AlmacenOdbc.h"
#include "db/odbc/ConexionOdbc.h"
#include "db/odbc/DiagnosticoOdbc.h"
#include "db/odbc/ParametrosSql.h"
#include "db/odbc/ResultadosOdbc.h"
#include "util/Texto.h"

namespace orba::odbc {
namespace {

// The statement with the row identity as its first column; empty when it cannot have one.
std::string ConRowid(const std::string& sql) {
  std::vector<Token> t = Tokeniza(sql);
  for (size_t i = 0; i < t.size(); ++i) {
    if (!t[i].Significativo()) continue;
    if (!t[i].Es("SELECT")) return "";
    size_t j = i + 1;
    while (j < t.size() && !t[j].Significativo()) ++j;
    if (j < t.size() && (t[j].Es("DISTINCT") || t[j].Es("TOP") || t[j].EsSimbolo("("))) return "";
    t[i].texto += " rowid AS orba_fila_,";
    return Une(t);
  }
  return "";
}

// The row identity of the first column, read as plain digits (-1 when unreadable).
int64_t LeeIdentidad(SQLHSTMT s) {
  char b[32] = {};
  SQLLEN ind = 0;
  if (!SQL_SUCCEEDED(Api().GetData(s, 1, SQL_C_CHAR, b, sizeof b, &ind)) || ind == SQL_NULL_DATA)
    return -1;
  return std::strtoll(b, nullptr, 10);
}

// Reads every row; with `conRowid` the first column is the row's identity.
bool LeeFilas(ConexionOdbc& con, const std::string& sql, bool conRowid, RecordsetImpl& rs,
              ListaErrores& errores) {
  Manejador s = con.NuevaSentencia();
  SQLRETURN rc = con.EjecutaDirecto(s.get(), sql);
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
    AnotaDiagnosticos(SQL_HANDLE_STMT, s.get(), errores);
    return false;
  }
  std::vector<ColumnaOdbc> cols = DescribeColumnas(s.get());
  size_t primera = conRowid ? 1 : 0;
  for (size_t i = primera; i < cols.size(); ++i) rs.columnas.push_back(cols[i].nombre);
  while (cols.size() > primera && SQL_SUCCEEDED(rc = Api().Fetch(s.get()))) {
    // Columns are read in order (drivers need not allow any other).
    int64_t identidad = conRowid ? LeeIdentidad(s.get()) : -1;
    std::vector<Valor> fila;
    fila.reserve(cols.size());
    for (size_t i = primera; i < cols.size(); ++i)
      fila.push_back(LeeColumna(s.get(), static_cast<int>(i), cols[i]));
    rs.filas.push_back(std::move(fila));
    rs.identidades.push_back(identidad);
  }
  if (rc == SQL_ERROR) {
    AnotaDiagnosticos(SQL_HANDLE_STMT, s.get(), errores);
    return false;
  }
  return true;
}

class SentenciaOdbc : public Sentencia {
 public:
  SentenciaOdbc(ConexionOdbc& con, Manejador s)
      : con_(con.weak_from_this()),
        s_(std::move(s)),
        parametros_(con.FechasComoTexto()),
        servidor_(con.Dialecto_() == Dialecto::SqlServer) {}
  void Vincula(int i, const Valor& v) override { parametros_.Pone(static_cast<size_t>(i), v); }
  void Declara(size_t i, const TipoColumna& tipo) { parametros_.Declara(i, tipo); }
  // A plain INSERT of one row: its rows may be kept and sent in batches.
  void EnLotes(ConexionOdbc& con, const std::string& sql) {
    lote_ = LoteOdbc::Para(con, sql, parametros_);
  }
  // A write to `tabla`: the keys the connection knows stored there are read again after it.
  void Escribe(std::string tabla) { tablaEscrita_ = std::move(tabla); }
  void MantieneClaves() override { tablaEscrita_.clear(); }
  bool Paso(std::optional<ErrorDB>& error) override {
    if (!ejecutada_ && !tablaEscrita_.empty())
      if (auto con = con_.lock()) con->OlvidaClaves(tablaEscrita_);
    if (!ejecutada_ && Guarda()) return false;
    if (!ejecutada_ && !Ejecuta(error)) return false;
    if (columnas_.empty()) return false;
    SQLRETURN rc = Api().Fetch(s_.get());
    if (rc == SQL_NO_DATA) return false;
    if (!SQL_SUCCEEDED(rc)) return Falla(error);
    fila_.clear();
    for (size_t i = 0; i < columnas_.size(); ++i)
      fila_.push_back(LeeColumna(s_.get(), static_cast<int>(i), columnas_[i]));
    return true;
  }
  Valor Columna(int i) const override {
    return i >= 0 && static_cast<size_t>(i) < fila_.size() ? fila_[i] : Valor();
  }
  void Reinicia() override {
    Api().FreeStmt(s_.get(), SQL_CLOSE);
    ejecutada_ = false;
    cambios_ = 0;
  }
  int64_t Cambios() const override { return cambios_; }

 private:
  // The row kept by the connection, to go with the next batch: it counts as one row inserted.
  bool Guarda() {
    auto con = con_.lock();
    if (!lote_ || !con || !con->GuardaFila(lote_, parametros_.Valores())) return false;
    ejecutada_ = true;
    columnas_.clear();
    cambios_ = 1;
    return true;
  }
  bool Ejecuta(std::optional<ErrorDB>& error) {
    ejecutada_ = true;
    if (auto con = con_.lock()) con->EnviaFilas();  // after the rows kept
    ListaErrores errores;
    if (!parametros_.Vincula(s_.get(), errores)) {
      error = errores.empty() ? ErrorPropio(kErrGeneral, "HY000", "Error al vincular") : errores[0];
      return false;
    }
    SQLRETURN rc = Api().Execute(s_.get());
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) return FallaEjecucion(error, errores);
    columnas_ = DescribeColumnas(s_.get());
    if (!columnas_.empty()) return true;
    // A write: its own row count is the last one reported (its triggers' come first).
    SQLLEN filas = -1;
    if (!LeeResultados(s_.get(), rc, errores, filas)) return FallaEjecucion(error, errores);
    // A server session with NOCOUNT on answers -1: whether an update found its row is then
    // unknown, and the keyed writer would add a second one.
    if (filas < 0 && servidor_) {
      error = ErrorPropio(kErrGeneral, "HY000",
                          "El servidor no informó las filas afectadas (SET NOCOUNT ON)");
      return false;
    }
    cambios_ = std::max<int64_t>(filas, 0);
    return true;
  }
  // The execution failed (with `errores`, or the statement's diagnostics): the connection hears
  // of it, as the server may have rolled its transaction back.
  bool FallaEjecucion(std::optional<ErrorDB>& error, const ListaErrores& errores) {
    if (errores.empty()) {
      Falla(error);
    } else {
      error = errores.front();
    }
    if (auto con = con_.lock()) con->TrasFallo(*error);
    return false;
  }
  bool Falla(std::optional<ErrorDB>& error) {
    ListaErrores errores;
    AnotaDiagnosticos(SQL_HANDLE_STMT, s_.get(), errores);
    error = errores.empty() ? ErrorPropio(kErrGeneral, "HY000", "Error del controlador ODBC")
                            : errores[0];
    return false;
  }

  std::weak_ptr<ConexionOdbc> con_;  // told when an execution fails
  std::shared_ptr<LoteOdbc> lote_;   // where its rows are kept, for a plain INSERT
  std::string tablaEscrita_;         // the table it writes, when its known keys go with it
  Manejador s_;
  Parametros parametros_;
  bool servidor_;  // SQL Server: a write always reports its row count
  bool ejecutada_ = false;
  int64_t cambios_ = 0;
  std::vector<ColumnaOdbc> columnas_;
  std::vector<Valor> fila_;
};

// Forward-only rows read from the driver as the recordset moves (the statement stays open).
class FuenteOdbc : public FuenteFilas {
 public:
  FuenteOdbc(std::shared_ptr<ConexionOdbc> con, Manejador s, std::string sql,
             std::vector<ColumnaOdbc> cols)
      : con_(std::move(con)), s_(std::move(s)), sql_(std::move(sql)), cols_(std::move(cols)) {}
  bool Siguiente(std::vector<Valor>& fila, std::optional<ErrorDB>& error) override {
    SQLRETURN rc = Api().Fetch(s_.get());
    if (rc == SQL_NO_DATA) return false;
    if (!SQL_SUCCEEDED(rc)) {
      ListaErrores errores;
      AnotaDiagnosticos(SQL_HANDLE_STMT, s_.get(), errores);
      error = errores.empty() ? ErrorPropio(kErrGeneral, "HY000", "Error al leer") : errores[0];
      return false;
    }
    fila.clear();
    for (size_t i = 0; i < cols_.size(); ++i)
      fila.push_back(LeeColumna(s_.get(), static_cast<int>(i), cols_[i]));
    return true;
  }
  void Reinicia() override {
    Api().FreeStmt(s_.get(), SQL_CLOSE);
    con_->EjecutaDirecto(s_.get(), sql_);
  }

 private:
  std::shared_ptr<ConexionOdbc> con_;  // keeps the connection open while the rows are read
  Manejador s_;
  std::string sql_;
  std::vector<ColumnaOdbc> cols_;
};

// Forward-only rows already read: a server connection serves one open result at a time, and
// the converters write while they read.
class FuenteMemoria : public FuenteFilas {
 public:
  explicit FuenteMemoria(std::vector<std::vector<Valor>> filas) : filas_(std::move(filas)) {}
  bool Siguiente(std::vector<Valor>& fila, std::optional<ErrorDB>&) override {
    if (i_ >= filas_.size()) return false;
    fila = filas_[i_++];
    return true;
  }
  void Reinicia() override { i_ = 0; }

 private:
  std::vector<std::vector<Valor>> filas_;
  size_t i_ = 0;
};

std::unique_ptr<RecordsetImpl> AbreSoloAvance(std::shared_ptr<ConexionOdbc> con,
                                              const std::string& sql, ListaErrores& errores) {
  auto rs = std::make_unique<RecordsetImpl>();
  if (con->Dialecto_() != Dialecto::SQLite) {
    if (!LeeFilas(*con, sql, false, *rs, errores)) return nullptr;
    rs->fuente = std::make_unique<FuenteMemoria>(std::move(rs->filas));
    rs->filas.clear();
    rs->identidades.clear();
    return rs;
  }
  Manejador s = con->NuevaSentencia();
  SQLRETURN rc = con->EjecutaDirecto(s.get(), sql);
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
    AnotaDiagnosticos(SQL_HANDLE_STMT, s.get(), errores);
    return nullptr;
  }
  std::vector<ColumnaOdbc> cols = DescribeColumnas(s.get());
  for (const auto& c : cols) rs->columnas.push_back(c.nombre);
  rs->fuente = std::make_unique<FuenteOdbc>(con, std::move(s), sql, std::move(cols));
  return rs;
}

}  // namespace

std::unique_ptr<RecordsetImpl> AbreRecordset(std::shared_ptr<ConexionOdbc> con,
                                             const std::string& sql, int cursor, int bloqueo,
                                             ListaErrores& errores) {
  if (cursor == kForwardOnly && bloqueo == kReadOnly) {
    auto rs = AbreSoloAvance(con, sql, errores);
    if (rs) rs->errores = &con->Errores();
    return rs;
  }
  bool actualizable = bloqueo != kReadOnly;
  std::string tabla = actualizable ? TablaUnica(Tokeniza(sql)) : "";
  auto rs = std::make_unique<RecordsetImpl>();
  IdentidadFilas id;
  if (!tabla.empty() && con->Dialecto_() == Dialecto::SQLite) {
    // A view has no rowid: then its rows are read plain.
    std::string conFila = ConRowid(sql);
    ListaErrores sinIdentidad;
    id.rowid = !conFila.empty() && LeeFilas(*con, conFila, true, *rs, sinIdentidad);
    if (!id.rowid) rs = std::make_unique<RecordsetImpl>();
  }
  if (!id.rowid && !LeeFilas(*con, sql, false, *rs, errores)) return nullptr;
  if (tabla.empty()) return rs;
  if (!id.rowid && con->Dialecto_() != Dialecto::SQLite) {
    id.claves = ClavePrimaria(*con, tabla);
    for (const auto& k : id.claves)
      if (rs->Indice(k) < 0) id.claves.clear();  // the recordset lacks part of the key
  }
  rs->almacen = std::make_unique<AlmacenOdbc>(con, tabla, rs->columnas, std::move(id));
  rs->errores = &con->Errores();
  return rs;
}

std::unique_ptr<Sentencia> PreparaOdbc(ConexionOdbc& con, const std::string& sql,
                                       std::optional<ErrorDB>& error) {
  Manejador s = con.NuevaSentencia();
  if (!SQL_SUCCEEDED(con.PreparaTexto(s.get(), sql))) {
    ListaErrores errores;
    AnotaDiagnosticos(SQL_HANDLE_STMT, s.get(), errores);
    error =
        errores.empty() ? ErrorPropio(kErrSintaxis, "42000", "No se pudo preparar") : errores[0];
    return nullptr;
  }
  auto sentencia = std::make_unique<SentenciaOdbc>(con, std::move(s));
  ParametrosDeTabla p = ColumnasDeParametros(sql);
  for (size_t i = 0; i < p.columnas.size(); ++i)
    if (auto tipo = con.TipoDeColumna(p.tabla, p.columnas[i])) sentencia->Declara(i + 1, *tipo);
  if (con.Modo() != ModoLote::Ninguno) sentencia->EnLotes(con, sql);
  std::vector<Token> t = Tokeniza(sql);
  auto primera = std::find_if(t.begin(), t.end(), [](const Token& k) { return k.Significativo(); });
  bool escritura = primera != t.end() &&
                   (primera->Es("INSERT") || primera->Es("UPDATE") || primera->Es("DELETE"));
  if (escritura) sentencia->Escribe(p.tabla.empty() ? sql : p.tabla);
  return sentencia;
}

}  // namespace orba::odbc
