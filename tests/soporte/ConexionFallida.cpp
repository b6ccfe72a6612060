/*
 * Wraps a real connection and makes one chosen statement or one chosen outermost commit fail with
 * a disk-full error, passing every other call through. Text statements run through Ejecuta and
 * each step of a prepared statement share one counter, because Prepara hands back a
 * SentenciaFallida that asks the connection before every Paso. Opening a recordset is not counted.
 * After each delegated call, the real connection's error list is copied into errores_.
 */
#include "soporte/ConexionFallida.h"

#include "db/RecordsetImpl.h"

namespace orba::prueba {

namespace {

class SentenciaFallida : public Sentencia {
 public:
  SentenciaFallida(ConexionFallida& con, std::unique_ptr<Sentencia> real)
      : con_(con), real_(std::move(real)) {}
  void Vincula(int i, const Valor& v) override { real_->Vincula(i, v); }
  void VinculaPrestado(int i, const Valor& v) override { real_->VinculaPrestado(i, v); }
  bool Paso(std::optional<ErrorDB>& error) override {
    if (con_.TocaFallar()) {
      error = con_.Error();
      return false;
    }
    return real_->Paso(error);
  }
  Valor Columna(int i) const override { return real_->Columna(i); }
  void Reinicia() override { real_->Reinicia(); }
  int64_t Cambios() const override { return real_->Cambios(); }

 private:
  ConexionFallida& con_;
  std::unique_ptr<Sentencia> real_;
};

}  // namespace

ConexionFallida::ConexionFallida(std::shared_ptr<Conexion> real) : real_(std::move(real)) {
  cadena_ = real_->CadenaConexion();
}

ErrorDB ConexionFallida::Error() const {
  ErrorDB e;
  e.numero = kErrGeneral;
  e.nativo = 13;  // SQLITE_FULL
  e.estadoSql = "HY000";
  e.descripcion = descripcion;
  e.origen = "ConexionFallida";
  return e;
}

// Counting starts only once armed. With FallaSentencia(3) the third call returns true; later calls
// run past the count and never match again, so only one statement fails.
bool ConexionFallida::TocaFallar() { return sentencia_ > 0 && ++sentencias_ == sentencia_; }

bool ConexionFallida::Pasa(bool ok) {
  errores_ = real_->Errores();
  return ok;
}

bool ConexionFallida::Ejecuta(const std::string& sql, int64_t& afectadas) {
  // Clearing first leaves only this wrapper's error after a planned failure.
  errores_.clear();
  if (TocaFallar()) {
    afectadas = 0;
    errores_.push_back(Error());
    return false;
  }
  return Pasa(real_->Ejecuta(sql, afectadas));
}

std::unique_ptr<RecordsetImpl> ConexionFallida::Abre(const std::string& sql, int cursor,
                                                     int bloqueo) {
  auto rs = real_->Abre(sql, cursor, bloqueo);
  errores_ = real_->Errores();
  return rs;
}

std::unique_ptr<Sentencia> ConexionFallida::Prepara(const std::string& sql,
                                                    std::optional<ErrorDB>& error) {
  auto s = real_->Prepara(sql, error);
  // A failed prepare returns null with the real connection's error, and is not counted.
  if (!s) return nullptr;
  return std::make_unique<SentenciaFallida>(*this, std::move(s));
}

bool ConexionFallida::ComienzaUnidad() {
  bool ok = Pasa(real_->ComienzaUnidad());
  // Depth rises only for a unit that really began, which keeps it balanced with ConfirmaUnidad and
  // DeshaceUnidad.
  if (ok) ++niveles_;
  return ok;
}

std::optional<ErrorDB> ConexionFallida::ConfirmaUnidad() {
  // Only the commit that closes the outermost unit is counted. With FallaConfirmacion(1), that
  // commit rolls the real unit back and reports the error; inner commits pass straight through.
  if (niveles_ > 0 && --niveles_ == 0 && confirmacion_ > 0 && ++confirmaciones_ == confirmacion_) {
    real_->DeshaceUnidad();
    return Error();
  }
  return real_->ConfirmaUnidad();
}

void ConexionFallida::DeshaceUnidad() {
  if (niveles_ > 0) --niveles_;
  real_->DeshaceUnidad();
}

}  // namespace orba::prueba
