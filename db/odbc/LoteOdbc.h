#pragma once
// The rows of one prepared INSERT kept to be sent together (see Conexion::FilasPorLotes): one
// execution with arrays of parameters where the driver takes them, else INSERTs of many rows
// (VALUES (...),(...)); and one row at a time, to find the rows a failed batch refused.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/ErrorDB.h"
#include "db/odbc/ManejadorOdbc.h"
#include "db/odbc/Parametros.h"
#include "util/Valor.h"

namespace orba::odbc {

class ConexionOdbc;

// How a connection sends a batch.
enum class ModoLote { Arreglos, Valores, Ninguno };

struct FilaEnLote {
  std::vector<Valor> valores;
  uint64_t marca = 0;  // the record that wrote it
  uint64_t orden = 0;  // its place among all the rows kept, for the one-by-one retry
};

class LoteOdbc {
 public:
  // `sql`: "INSERT INTO t (a, b) VALUES (?, ?)" in the engine's dialect; `prefijo` is its text up
  // to VALUES and `tupla` the "(?, ?)" after it. `tipos` declares the columns' types.
  LoteOdbc(ConexionOdbc& con, std::string sql, std::string prefijo, std::string tupla,
           size_t columnas, Parametros tipos);
  // A batch of the INSERT `sql`, or null when it is not a plain INSERT of one row of markers.
  static std::shared_ptr<LoteOdbc> Para(ConexionOdbc& con, const std::string& sql,
                                        const Parametros& tipos);

  void Agrega(std::vector<Valor> valores, uint64_t marca, uint64_t orden);
  const std::vector<FilaEnLote>& Filas() const { return filas_; }
  void Vacia() { filas_.clear(); }

  enum class Envio { Hecho, Fallido, SinArreglos, ArreglosIgnorados };
  // Sends every row: Hecho when all were stored; Fallido when some or all were refused (rows of
  // it may be stored: the caller undoes them); SinArreglos when the driver refused the arrays
  // before sending anything; ArreglosIgnorados when it took them but did not run every set (as
  // Fallido, and arrays are no use with it). The engine's errors go to `errores`.
  Envio Envia(ModoLote modo, ListaErrores& errores);
  // One row alone: its error, if the engine refused it.
  std::optional<ErrorDB> EnviaFila(const FilaEnLote& f);

 private:
  struct Columna;
  Envio EnviaArreglos(ListaErrores& errores);
  bool EnviaValores(ListaErrores& errores);
  bool Columnas(std::vector<Columna>& columnas) const;

  ConexionOdbc& con_;
  std::string sql_, prefijo_, tupla_;
  size_t columnas_;
  Parametros tipos_;
  std::vector<FilaEnLote> filas_;
  Manejador arreglos_;  // the INSERT prepared for arrays (on first use)
};

}  // namespace orba::odbc
