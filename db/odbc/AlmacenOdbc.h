#pragma once
// Writing an updatable recordset's rows back through ODBC. A row is found again by its SQLite
// rowid (SQLite driver), by the table's primary key (other drivers, when the recordset holds
// it) or, failing both, by all of its original values.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "db/RecordsetImpl.h"

namespace orba::odbc {

class ConexionOdbc;

struct IdentidadFilas {
  bool rowid = false;               // RecordsetImpl::identidades hold rowids
  std::vector<std::string> claves;  // primary-key columns
};

class AlmacenOdbc : public AlmacenFilas {
 public:
  AlmacenOdbc(std::shared_ptr<ConexionOdbc> con, std::string tabla,
              std::vector<std::string> columnasRs, IdentidadFilas identidad)
      : con_(std::move(con)),
        tabla_(std::move(tabla)),
        columnasRs_(std::move(columnasRs)),
        id_(std::move(identidad)) {}

  std::optional<ErrorDB> Inserta(const std::vector<std::string>& columnas,
                                 const std::vector<Valor>& valores, std::vector<Valor>& fila,
                                 int64_t& identidad) override;
  std::optional<ErrorDB> Actualiza(int64_t identidad, const std::vector<std::string>& todas,
                                   const std::vector<Valor>& original,
                                   const std::vector<std::string>& columnas,
                                   const std::vector<Valor>& valores) override;

 private:
  std::optional<std::pair<std::string, std::vector<Valor>>> RelecturaPorClave(
      const std::vector<std::string>& columnas, const std::vector<Valor>& valores) const;
  ErrorDB Fallo(const ListaErrores& errores) const;
  std::string Donde(int64_t identidad, const std::vector<std::string>& todas,
                    const std::vector<Valor>& original, std::vector<Valor>& parametros) const;

  std::shared_ptr<ConexionOdbc> con_;
  std::string tabla_;
  std::vector<std::string> columnasRs_;
  IdentidadFilas id_;
};

// A row read back: column names and values.
using FilaLeida = std::vector<std::pair<std::string, Valor>>;

// Runs a statement with bound values; `filas` receives the rows changed, `primera` the first
// result row when the statement returns rows. False with `errores` filled on failure.
bool EjecutaConValores(ConexionOdbc& con, const std::string& sql, const std::vector<Valor>& v,
                       ListaErrores& errores, int64_t* filas = nullptr,
                       std::optional<FilaLeida>* primera = nullptr);

// Primary-key columns of a table, from the driver's catalog (empty when it has none).
std::vector<std::string> ClavePrimaria(ConexionOdbc& con, const std::string& tabla);

}  // namespace orba::odbc
