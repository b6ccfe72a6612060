#pragma once
// The rows behind a Recordset, held in memory, and the hooks a backend gives it to write rows
// back. Every backend fills one of these; the moves, field access and edit buffer live here.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/ErrorDB.h"
#include "util/Valor.h"

namespace orba {

// Writes the rows of an updatable recordset (by row identity or, without one, by the row's
// original values).
class AlmacenFilas {
 public:
  virtual ~AlmacenFilas() = default;
  // Inserts the assigned columns; on success `fila` receives the stored row (all columns).
  virtual std::optional<ErrorDB> Inserta(const std::vector<std::string>& columnas,
                                         const std::vector<Valor>& valores,
                                         std::vector<Valor>& fila, int64_t& identidad) = 0;
  // Writes the changed columns of the row known by `identidad` (or by `original` when the
  // identity is unknown: -1).
  virtual std::optional<ErrorDB> Actualiza(int64_t identidad, const std::vector<std::string>& todas,
                                           const std::vector<Valor>& original,
                                           const std::vector<std::string>& columnas,
                                           const std::vector<Valor>& valores) = 0;
};

// The rows of a forward-only recordset, read one at a time from the engine.
class FuenteFilas {
 public:
  virtual ~FuenteFilas() = default;
  // The next row; false at the end (or on failure, with `error` set).
  virtual bool Siguiente(std::vector<Valor>& fila, std::optional<ErrorDB>& error) = 0;
  // Back to before the first row (the statement runs again).
  virtual void Reinicia() = 0;
};

class RecordsetImpl {
 public:
  std::vector<std::string> columnas;
  std::vector<std::vector<Valor>> filas;
  std::vector<int64_t> identidades;       // parallel to filas; -1 when unknown
  std::unique_ptr<AlmacenFilas> almacen;  // null for read-only recordsets
  // Forward-only recordsets: `filas` holds only the current row, read from here.
  std::unique_ptr<FuenteFilas> fuente;
  ListaErrores* errores = nullptr;  // the connection's error list
  int64_t pos = 0;                  // current row; -1 before the first (BOF)
  bool eof = false;
  bool bof = false;

  int Indice(std::string_view nombre) const;  // -1 when unknown (letter case ignored)
  void PosicionaInicio();
  // Forward-only: reads the next row into `filas`; false (and eof) at the end.
  bool LeeSiguiente();

  // Edit buffer.
  bool editando = false;
  bool nueva = false;
  std::vector<std::optional<Valor>> cambios;
  void Asigna(int i, Valor v);
  bool Actualiza();
  void Cancela();
  const Valor& Actual(int i) const;
};

}  // namespace orba
