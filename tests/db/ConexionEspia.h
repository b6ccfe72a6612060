/*
 * Wraps a real connection and forwards every call to it. Ejecuta, Abre and Prepara first append
 * the statement text to `enviadas`, so tests can read what was sent and in what order. After
 * Ejecuta and Abre the spy copies the wrapped connection's error list into its own; Prepara
 * reports errors through its out parameter instead. Transaction, batch and catalog calls pass
 * through without being recorded.
 */
#pragma once
// A connection that records every statement text DB_Dll hands to the engine, then passes it on
// to the real connection it wraps.
#include <memory>
#include <string>
#include <vector>

#include "db/Conexion.h"
#include "db/RecordsetImpl.h"

namespace orba::prueba {

class ConexionEspia : public Conexion {
 public:
  explicit ConexionEspia(std::shared_ptr<Conexion> real) : real_(std::move(real)) {
    // The connection string is copied, so the spy reports the same one as the connection it wraps.
    cadena_ = real_->CadenaConexion();
  }
  std::vector<std::string> enviadas;

  std::string_view Motor() const override { return real_->Motor(); }
  bool Ejecuta(const std::string& sql, int64_t& afectadas) override {
    enviadas.push_back(sql);
    bool ok = real_->Ejecuta(sql, afectadas);
    // The errors are copied after every call, so a caller that holds only the spy sees the real
    // connection's latest errors.
    errores_ = real_->Errores();
    return ok;
  }
  std::unique_ptr<RecordsetImpl> Abre(const std::string& sql, int cursor, int bloqueo) override {
    enviadas.push_back(sql);
    auto r = real_->Abre(sql, cursor, bloqueo);
    errores_ = real_->Errores();
    return r;
  }
  std::unique_ptr<Sentencia> Prepara(const std::string& sql,
                                     std::optional<ErrorDB>& error) override {
    enviadas.push_back(sql);
    return real_->Prepara(sql, error);
  }
  std::string SqlActualizaPrimera(const std::string& t, const std::vector<std::string>& c,
                                  const std::vector<std::string>& k) const override {
    return real_->SqlActualizaPrimera(t, c, k);
  }
  bool ComienzaTransaccion() override { return real_->ComienzaTransaccion(); }
  bool ConfirmaTransaccion() override { return real_->ConfirmaTransaccion(); }
  bool DeshaceTransaccion() override { return real_->DeshaceTransaccion(); }
  void ComienzaLote() override { real_->ComienzaLote(); }
  void TerminaLote() override { real_->TerminaLote(); }
  void AntesDeEscribir() override { real_->AntesDeEscribir(); }
  std::vector<std::string> Tablas() override { return real_->Tablas(); }
  std::vector<std::string> Columnas(const std::string& t) override { return real_->Columnas(t); }

 private:
  std::shared_ptr<Conexion> real_;
};

}  // namespace orba::prueba
