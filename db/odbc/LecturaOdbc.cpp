// Reading rows, writing them back, and prepared statements.
#include "db/odbc/LecturaOdbc.h"

#include "db/Texto.h"
#include "db/odbc/ConexionOdbc.h"
#include "db/odbc/DiagnosticoOdbc.h"
#include "db/sqlite/LexicoSQL.h"

namespace orba::odbc {
namespace {

// The single table after FROM; empty when the statement joins or lists several.
std::string TablaBase(const std::string& sql) {
  std::vector<Token> t = Tokeniza(sql);
  int nivel = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].EsSimbolo("(")) ++nivel;
    if (t[i].EsSimbolo(")")) --nivel;
    if (nivel != 0 || !t[i].Es("FROM")) continue;
    size_t j = i + 1;
    while (j < t.size() && !t[j].Significativo()) ++j;
    if (j >= t.size() || !t[j].EsIdentificador()) return "";
    for (size_t k = j + 1; k < t.size(); ++k)
      if (t[k].EsSimbolo(",") || t[k].Es("JOIN") || t[k].EsSimbolo(".")) return "";
    return t[j].Identificador();
  }
  return "";
}

std::string Corchetes(const std::string& n) { return "[" + n + "]"; }

// Runs a statement with bound values; the error list receives the driver's records.
bool EjecutaConValores(ConexionOdbc& con, const std::string& sql, const std::vector<Valor>& v,
                       ListaErrores& errores, SQLLEN* filas = nullptr) {
  Manejador s = con.NuevaSentencia();
  Parametros p(con.FechasComoTexto());
  for (size_t i = 0; i < v.size(); ++i) p.Pone(i + 1, v[i]);
  if (!SQL_SUCCEEDED(con.PreparaTexto(s.get(), sql)) ||
      !p.Vincula(s.get(), errores)) {
    AnotaDiagnosticos(SQL_HANDLE_STMT, s.get(), errores);
    return false;
  }
  SQLRETURN rc = SQLExecute(s.get());
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
    AnotaDiagnosticos(SQL_HANDLE_STMT, s.get(), errores);
    return false;
  }
  if (filas) SQLRowCount(s.get(), filas);
  return true;
}

class AlmacenOdbc : public AlmacenFilas {
 public:
  AlmacenOdbc(std::shared_ptr<ConexionOdbc> con, std::string tabla, std::vector<std::string> cols)
      : con_(std::move(con)), tabla_(std::move(tabla)), columnasRs_(std::move(cols)) {}

  std::optional<ErrorDB> Inserta(const std::vector<std::string>& columnas,
                                 const std::vector<Valor>& valores, std::vector<Valor>& fila,
                                 int64_t& identidad) override {
    con_->AntesDeEscribir();
    std::string cols, marcas;
    for (size_t i = 0; i < columnas.size(); ++i) {
      cols += (i ? "," : "") + Corchetes(columnas[i]);
      marcas += i ? ",?" : "?";
    }
    std::string sql = "INSERT INTO " + Corchetes(tabla_) +
                      (columnas.empty() ? " DEFAULT VALUES" : " (" + cols + ") VALUES (" + marcas + ")");
    ListaErrores errores;
    if (!EjecutaConValores(*con_, sql, valores, errores)) return Primero(errores);
    fila.assign(columnasRs_.size(), Valor());
    for (size_t i = 0; i < columnasRs_.size(); ++i)
      for (size_t k = 0; k < columnas.size(); ++k)
        if (IgualesSinCaso(columnas[k], columnasRs_[i])) fila[i] = valores[k];
    identidad = -1;
    return std::nullopt;
  }

  std::optional<ErrorDB> Actualiza(int64_t, const std::vector<std::string>& todas,
                                   const std::vector<Valor>& original,
                                   const std::vector<std::string>& columnas,
                                   const std::vector<Valor>& valores) override {
    con_->AntesDeEscribir();
    std::string sql = "UPDATE " + Corchetes(tabla_) + " SET ";
    std::vector<Valor> v = valores;
    for (size_t i = 0; i < columnas.size(); ++i) sql += (i ? "," : "") + Corchetes(columnas[i]) + "=?";
    for (size_t i = 0; i < todas.size(); ++i) {
      sql += (i ? " AND " : " WHERE ") + Corchetes(todas[i]);
      if (original[i].EsNulo()) {
        sql += " IS NULL";
      } else {
        sql += "=?";
        v.push_back(original[i]);
      }
    }
    ListaErrores errores;
    SQLLEN filas = 0;
    if (!EjecutaConValores(*con_, sql, v, errores, &filas)) return Primero(errores);
    if (filas == 0)
      return ErrorPropio(static_cast<long>(0x80040E38), "HY000",
                         "No se encuentra la fila para actualizar. Algunos valores pueden haber "
                         "cambiado desde la última lectura.");
    return std::nullopt;
  }

 private:
  static ErrorDB Primero(const ListaErrores& e) {
    return e.empty() ? ErrorPropio(kErrGeneral, "HY000", "Error del controlador ODBC") : e.front();
  }
  std::shared_ptr<ConexionOdbc> con_;
  std::string tabla_;
  std::vector<std::string> columnasRs_;
};

class SentenciaOdbc : public Sentencia {
 public:
  SentenciaOdbc(ConexionOdbc& con, Manejador s)
      : s_(std::move(s)), parametros_(con.FechasComoTexto()) {}
  void Vincula(int i, const Valor& v) override { parametros_.Pone(static_cast<size_t>(i), v); }
  bool Paso(std::optional<ErrorDB>& error) override {
    if (!ejecutada_ && !Ejecuta(error)) return false;
    if (columnas_.empty()) return false;
    SQLRETURN rc = SQLFetch(s_.get());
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
    SQLFreeStmt(s_.get(), SQL_CLOSE);
    ejecutada_ = false;
    cambios_ = 0;
  }
  int64_t Cambios() const override { return cambios_; }

 private:
  bool Ejecuta(std::optional<ErrorDB>& error) {
    ejecutada_ = true;
    ListaErrores errores;
    if (!parametros_.Vincula(s_.get(), errores)) {
      error = errores.empty() ? ErrorPropio(kErrGeneral, "HY000", "Error al vincular") : errores[0];
      return false;
    }
    SQLRETURN rc = SQLExecute(s_.get());
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) return Falla(error);
    columnas_ = DescribeColumnas(s_.get());
    SQLLEN filas = 0;
    if (columnas_.empty() && SQL_SUCCEEDED(SQLRowCount(s_.get(), &filas)) && filas > 0)
      cambios_ = filas;
    return true;
  }
  bool Falla(std::optional<ErrorDB>& error) {
    ListaErrores errores;
    AnotaDiagnosticos(SQL_HANDLE_STMT, s_.get(), errores);
    error = errores.empty() ? ErrorPropio(kErrGeneral, "HY000", "Error del controlador ODBC")
                            : errores[0];
    return false;
  }

  Manejador s_;
  Parametros parametros_;
  bool ejecutada_ = false;
  int64_t cambios_ = 0;
  std::vector<ColumnaOdbc> columnas_;
  std::vector<Valor> fila_;
};

}  // namespace

std::unique_ptr<RecordsetImpl> AbreRecordset(std::shared_ptr<ConexionOdbc> con,
                                             const std::string& sql, bool actualizable,
                                             ListaErrores& errores) {
  Manejador s = con->NuevaSentencia();
  SQLRETURN rc = con->EjecutaDirecto(s.get(), sql);
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
    AnotaDiagnosticos(SQL_HANDLE_STMT, s.get(), errores);
    return nullptr;
  }
  auto rs = std::make_unique<RecordsetImpl>();
  std::vector<ColumnaOdbc> cols = DescribeColumnas(s.get());
  for (const auto& c : cols) rs->columnas.push_back(c.nombre);
  while (!cols.empty() && SQL_SUCCEEDED(rc = SQLFetch(s.get()))) {
    std::vector<Valor> fila;
    fila.reserve(cols.size());
    for (size_t i = 0; i < cols.size(); ++i) fila.push_back(LeeColumna(s.get(), static_cast<int>(i), cols[i]));
    rs->filas.push_back(std::move(fila));
    rs->identidades.push_back(-1);
  }
  if (rc == SQL_ERROR) {
    AnotaDiagnosticos(SQL_HANDLE_STMT, s.get(), errores);
    return nullptr;
  }
  std::string tabla = actualizable ? TablaBase(sql) : "";
  if (!tabla.empty()) {
    rs->almacen = std::make_unique<AlmacenOdbc>(con, tabla, rs->columnas);
    rs->errores = &con->Errores();
  }
  return rs;
}

std::unique_ptr<Sentencia> PreparaOdbc(ConexionOdbc& con, const std::string& sql,
                                       std::optional<ErrorDB>& error) {
  Manejador s = con.NuevaSentencia();
  if (!SQL_SUCCEEDED(con.PreparaTexto(s.get(), sql))) {
    ListaErrores errores;
    AnotaDiagnosticos(SQL_HANDLE_STMT, s.get(), errores);
    error = errores.empty() ? ErrorPropio(kErrSintaxis, "42000", "No se pudo preparar") : errores[0];
    return nullptr;
  }
  return std::make_unique<SentenciaOdbc>(con, std::move(s));
}

}  // namespace orba::odbc
