#pragma once
// A backend wrapper that fails on demand, as a full disk, an I/O error or a lost connection
// would: the Nth statement (a text run through Ejecuta or a step of a prepared statement) or
// the Nth commit of a unit. Everything else goes to the real connection. A failed commit rolls
// the unit back first, as an engine that could not write its journal does, so the database
// holds what a real failure leaves.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/Conexion.h"

namespace orba::prueba {

class ConexionFallida : public Conexion {
 public:
  explicit ConexionFallida(std::shared_ptr<Conexion> real);

  // Fails the `n`-th (1-based) statement or outermost commit counted from now; 0: never.
  void FallaSentencia(int n) { sentencia_ = n, sentencias_ = 0; }
  void FallaConfirmacion(int n) { confirmacion_ = n, confirmaciones_ = 0; }
  std::string descripcion = "database or disk is full";

  std::string_view Motor() const override { return real_->Motor(); }
  bool Ejecuta(const std::string& sql, int64_t& afectadas) override;
  std::unique_ptr<RecordsetImpl> Abre(const std::string& sql, int cursor, int bloqueo) override;
  std::unique_ptr<Sentencia> Prepara(const std::string& sql,
                                     std::optional<ErrorDB>& error) override;
  std::string SqlActualizaPrimera(const std::string& tabla,
                                  const std::vector<std::string>& columnas,
                                  const std::vector<std::string>& claves) const override {
    return real_->SqlActualizaPrimera(tabla, columnas, claves);
  }
  bool ComienzaTransaccion() override { return Pasa(real_->ComienzaTransaccion()); }
  bool ConfirmaTransaccion() override { return Pasa(real_->ConfirmaTransaccion()); }
  bool DeshaceTransaccion() override { return Pasa(real_->DeshaceTransaccion()); }
  void ComienzaLote() override { real_->ComienzaLote(); }
  void TerminaLote() override { real_->TerminaLote(); }
  void AntesDeEscribir() override { real_->AntesDeEscribir(); }
  bool ComienzaUnidad() override;
  std::optional<ErrorDB> ConfirmaUnidad() override;
  void DeshaceUnidad() override;
  std::vector<std::string> Tablas() override { return real_->Tablas(); }
  std::vector<std::string> Columnas(const std::string& t) override { return real_->Columnas(t); }

  // The error this wrapper reports.
  ErrorDB Error() const;
  // Counts a statement; true when it is the one to fail.
  bool TocaFallar();

 private:
  bool Pasa(bool ok);

  std::shared_ptr<Conexion> real_;
  int sentencia_ = 0, sentencias_ = 0;
  int confirmacion_ = 0, confirmaciones_ = 0;
  int niveles_ = 0;  // open units
};

}  // namespace orba::prueba
