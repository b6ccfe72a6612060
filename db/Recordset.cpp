// Recordset moves, field access and the edit buffer (AddNew / assign / Update / CancelUpdate).
#include "db/Recordset.h"

#include <stdexcept>

#include "db/RecordsetImpl.h"
#include "util/Texto.h"

namespace orba {

// First column whose name matches ignoring case, or -1.
int RecordsetImpl::Indice(std::string_view nombre) const {
  for (size_t i = 0; i < columnas.size(); ++i) {
    if (IgualesSinCaso(columnas[i], nombre)) return static_cast<int>(i);
  }
  return -1;
}

void RecordsetImpl::PosicionaInicio() {
  pos = 0;
  // A forward-only source keeps only the current row in filas, so starting over restarts the
  // source and reads its first row.
  if (fuente) {
    fuente->Reinicia();
    filas.clear();
    bof = eof = !LeeSiguiente();
    return;
  }
  eof = bof = filas.empty();
}

bool RecordsetImpl::LeeSiguiente() {
  std::vector<Valor> fila;
  std::optional<ErrorDB> error;
  if (!fuente->Siguiente(fila, error)) {
    if (error && errores) errores->push_back(*error);
    eof = true;
    return false;
  }
  // The row just read replaces the buffer; its identity is unknown (-1).
  filas.assign(1, std::move(fila));
  identidades.assign(1, -1);
  pos = 0;
  return true;
}

const Valor& RecordsetImpl::Actual(int i) const {
  static const Valor nulo;
  // A value assigned in the pending edit wins. An unassigned column of a new row reads as null, as
  // does any read with no current row.
  if (editando && cambios[i]) return *cambios[i];
  if (nueva || eof || bof || pos < 0 || pos >= static_cast<int64_t>(filas.size())) return nulo;
  return filas[pos][i];
}

void RecordsetImpl::Asigna(int i, Valor v) {
  if (!editando) {
    // The first assignment on an existing row opens the edit; with no current row it throws.
    if (eof || bof) throw std::logic_error("no hay fila actual para asignar");
    editando = true;
    nueva = false;
    cambios.assign(columnas.size(), std::nullopt);
  }
  cambios[i] = std::move(v);
}

void RecordsetImpl::Cancela() {
  editando = nueva = false;
  cambios.clear();
}

bool RecordsetImpl::Actualiza() {
  if (!editando) return true;
  if (errores) errores->clear();
  // Without an almacen the edit is refused with error 3251 and stays pending.
  if (!almacen) {
    ErrorDB e;
    e.numero = 3251;
    e.descripcion = "El recordset es de solo lectura";
    e.nativo = 0;
    e.estadoSql = "HY000";
    if (errores) errores->push_back(e);
    return false;
  }
  // Only assigned columns are sent, so stored columns not assigned keep their values.
  std::vector<std::string> cols;
  std::vector<Valor> vals;
  for (size_t i = 0; i < columnas.size(); ++i) {
    if (cambios[i]) {
      cols.push_back(columnas[i]);
      vals.push_back(*cambios[i]);
    }
  }
  std::optional<ErrorDB> error;
  if (nueva) {
    std::vector<Valor> fila;
    int64_t identidad = -1;
    error = almacen->Inserta(cols, vals, fila, identidad);
    if (!error) {
      // The stored row comes back from Inserta. It is padded to the column count, appended, and
      // made current, and its identity is kept for later updates.
      fila.resize(columnas.size());
      filas.push_back(std::move(fila));
      identidades.push_back(identidad);
      pos = static_cast<int64_t>(filas.size()) - 1;
      eof = bof = false;
    }
  } else if (!cols.empty()) {
    // The store gets the row's identity and its old values along with the changed columns.
    error = almacen->Actualiza(identidades[pos], columnas, filas[pos], cols, vals);
    if (!error) {
      // The buffer takes the new values only after the store accepted them.
      for (size_t i = 0; i < columnas.size(); ++i) {
        if (cambios[i]) filas[pos][i] = *cambios[i];
      }
    }
  }
  if (error) {
    if (errores) errores->push_back(*error);
    return false;  // the row stays pending: the caller retries or cancels it
  }
  Cancela();
  return true;
}

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::Recordset(std::unique_ptr<RecordsetImpl> impl) : impl_(std::move(impl)) {
  if (impl_) impl_->PosicionaInicio();
}

bool Recordset::Abierto() const { return impl_ != nullptr; }
void Recordset::Cierra() { impl_.reset(); }

bool Recordset::Eof() const { return !impl_ || impl_->eof; }
bool Recordset::Bof() const { return !impl_ || impl_->bof; }
// -1 when unknown: a forward-only recordset does not know its rows ahead.
int64_t Recordset::RecordCount() const {
  // For a buffered recordset, rows added through Update are counted too.
  return impl_ && !impl_->fuente ? static_cast<int64_t>(impl_->filas.size()) : -1;
}

namespace {
// A move first stores a pending edit, as the platform's recordsets do.
void GuardaPendiente(RecordsetImpl& r) {
  // The result is not checked. A failed store leaves the edit pending with its error in errores,
  // and the move still goes on.
  if (r.editando) r.Actualiza();
}
}  // namespace

void Recordset::MoveFirst() {
  if (!impl_) return;
  GuardaPendiente(*impl_);
  impl_->PosicionaInicio();
}

void Recordset::MoveLast() {
  if (!impl_) return;
  GuardaPendiente(*impl_);
  if (impl_->fuente) {
    // Reads to the end, keeping the last row read. The final failed read sets eof, so eof is set
    // again from whether any row was kept.
    std::vector<std::vector<Valor>> ultima = impl_->filas;
    while (!impl_->eof && impl_->LeeSiguiente()) ultima = impl_->filas;
    impl_->filas = std::move(ultima);
    impl_->eof = impl_->filas.empty();
    return;
  }
  // An empty buffer leaves pos at -1 with both eof and bof set.
  impl_->pos = static_cast<int64_t>(impl_->filas.size()) - 1;
  impl_->eof = impl_->bof = impl_->filas.empty();
}

void Recordset::MoveNext() {
  if (!impl_ || impl_->eof) return;
  GuardaPendiente(*impl_);
  impl_->bof = false;
  if (impl_->fuente) {
    // LeeSiguiente sets eof itself when the source runs out.
    impl_->LeeSiguiente();
    return;
  }
  impl_->pos++;
  impl_->eof = impl_->pos >= static_cast<int64_t>(impl_->filas.size());
}

void Recordset::MovePrevious() {
  if (!impl_ || impl_->bof) return;
  if (impl_->fuente) throw std::logic_error("el recordset solo avanza");
  GuardaPendiente(*impl_);
  impl_->pos--;
  impl_->eof = false;
  // Moving before the first row sets bof; pos is then -1 and every field reads null.
  impl_->bof = impl_->pos < 0;
}

int Recordset::CantidadCampos() const {
  return impl_ ? static_cast<int>(impl_->columnas.size()) : 0;
}

std::string Recordset::NombreCampo(int i) const { return impl_->columnas.at(i); }

Valor Recordset::Campo(std::string_view nombre) const {
  int i = impl_ ? impl_->Indice(nombre) : -1;
  if (i < 0) throw std::out_of_range("campo desconocido: " + std::string(nombre));
  return impl_->Actual(i);
}

Valor Recordset::Campo(int i) const {
  if (!impl_ || i < 0 || i >= CantidadCampos()) throw std::out_of_range("campo fuera de rango");
  return impl_->Actual(i);
}

void Recordset::AddNew() {
  if (!impl_) throw std::logic_error("recordset cerrado");
  // Any pending edit is stored first, then a new row starts with every column unassigned.
  GuardaPendiente(*impl_);
  impl_->editando = impl_->nueva = true;
  impl_->cambios.assign(impl_->columnas.size(), std::nullopt);
}

void Recordset::Asigna(std::string_view campo, Valor v) {
  int i = impl_ ? impl_->Indice(campo) : -1;
  if (i < 0) throw std::out_of_range("campo desconocido: " + std::string(campo));
  impl_->Asigna(i, std::move(v));
}

// False when the recordset is closed or when the store failed.
bool Recordset::Update() { return impl_ && impl_->Actualiza(); }
void Recordset::CancelUpdate() {
  if (impl_) impl_->Cancela();
}
bool Recordset::Editando() const { return impl_ && impl_->editando; }

}  // namespace orba
