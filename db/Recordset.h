#pragma once
// A recordset over a statement's result: forward-only reading, or updatable rows (AddNew,
// field assignment, Update, CancelUpdate, moves). Updates write back only the changed columns
// of that row (by row identity); AddNew inserts only the assigned columns.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "util/Valor.h"

namespace orba {

// Platform cursor and lock values the callers pass.
enum TipoCursor : int { kForwardOnly = 0, kKeyset = 1, kDynamic = 2, kStatic = 3 };
enum TipoBloqueo : int { kReadOnly = 1, kPessimistic = 2, kOptimistic = 3, kBatchOptimistic = 4 };

class RecordsetImpl;

class Recordset {
 public:
  Recordset();
  ~Recordset();
  Recordset(Recordset&&) noexcept;
  Recordset& operator=(Recordset&&) noexcept;

  bool Abierto() const;
  void Cierra();

  bool Eof() const;
  bool Bof() const;
  int64_t RecordCount() const;
  void MoveFirst();
  void MoveNext();
  void MovePrevious();
  void MoveLast();

  int CantidadCampos() const;
  std::string NombreCampo(int i) const;
  // Field by name, letter case ignored; throws std::out_of_range for an unknown name.
  Valor Campo(std::string_view nombre) const;
  Valor Campo(int i) const;

  void AddNew();
  void Asigna(std::string_view campo, Valor v);
  // Stores the pending row; false with the connection's error list filled on failure.
  bool Update();
  void CancelUpdate();
  bool Editando() const;

  // Backends build recordsets through this.
  explicit Recordset(std::unique_ptr<RecordsetImpl> impl);
  RecordsetImpl* Impl() const { return impl_.get(); }

 private:
  std::unique_ptr<RecordsetImpl> impl_;
};

}  // namespace orba
