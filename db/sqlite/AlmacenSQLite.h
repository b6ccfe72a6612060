#pragma once
// Reading a statement's rows into a recordset, and writing an updatable recordset's rows back
// to its table: by row identity (rowid) for tables, by the row's original values for views.
#include <memory>
#include <optional>
#include <string>

#include "db/RecordsetImpl.h"
#include "db/sqlite/ConexionSQLite.h"

namespace orba::sqlite {

struct FilasLeidas {
  std::unique_ptr<RecordsetImpl> rs;
  std::string tabla;          // the one table or view the rows come from (updatable only)
  bool conIdentidad = false;  // identidades hold rowids
};

// Runs `sql` (already in SQLite's dialect) and keeps its rows; nullptr and `error` on failure.
std::optional<FilasLeidas> LeeFilas(sqlite3* db, const std::string& sql, bool actualizable,
                                    std::optional<ErrorDB>& error);

// A forward-only, read-only recordset reading the rows as it moves; nullptr and `error` on
// failure.
std::unique_ptr<RecordsetImpl> AbreSoloAvance(const std::shared_ptr<ConexionSQLite>& con,
                                              const std::string& sql,
                                              std::optional<ErrorDB>& error);

class AlmacenSQLite : public AlmacenFilas {
 public:
  AlmacenSQLite(std::shared_ptr<ConexionSQLite> con, std::string tabla, bool conIdentidad)
      : con_(std::move(con)), tabla_(std::move(tabla)), conIdentidad_(conIdentidad) {}
  std::optional<ErrorDB> Inserta(const std::vector<std::string>& columnas,
                                 const std::vector<Valor>& valores, std::vector<Valor>& fila,
                                 int64_t& identidad) override;
  std::optional<ErrorDB> Actualiza(int64_t identidad, const std::vector<std::string>& todas,
                                   const std::vector<Valor>& original,
                                   const std::vector<std::string>& columnas,
                                   const std::vector<Valor>& valores) override;

  void ColumnasDelRecordset(std::vector<std::string> c) { columnasRs_ = std::move(c); }

 private:
  Valor ParaColumna(const std::string& columna, const Valor& v) const;
  std::shared_ptr<ConexionSQLite> con_;
  std::string tabla_;
  bool conIdentidad_;
  std::vector<std::string> columnasRs_;
};

// "[name]" for statements built here.
std::string Corchetes(const std::string& nombre);

}  // namespace orba::sqlite
