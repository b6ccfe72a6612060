// A prepared statement seen by the trace: its first run and every failed run are written in
// full, with the bound values in place of the markers; the other runs are counted and summed up
// in one comment when the statement ends, so a long run leaves a short trace.
#include <fmt/format.h>

#include <chrono>

#include "db/Conexion.h"
#include "db/Traza.h"

namespace orba {

namespace {

class SentenciaTrazada : public Sentencia {
 public:
  SentenciaTrazada(std::shared_ptr<Traza> t, std::unique_ptr<Sentencia> s, std::string sql,
                   std::string dialecto)
      : traza_(std::move(t)),
        s_(std::move(s)),
        sql_(std::move(sql)),
        dialecto_(std::move(dialecto)) {}
  ~SentenciaTrazada() override;

  void Vincula(int i, const Valor& v) override {
    Guarda(i, v);
    s_->Vincula(i, v);
  }
  void VinculaPrestado(int i, const Valor& v) override {
    Guarda(i, v);
    s_->VinculaPrestado(i, v);
  }
  bool Paso(std::optional<ErrorDB>& error) override;
  Valor Columna(int i) const override { return s_->Columna(i); }
  void Reinicia() override {
    enCurso_ = false;
    s_->Reinicia();
  }
  int64_t Cambios() const override { return s_->Cambios(); }
  void MantieneClaves() override { s_->MantieneClaves(); }

 private:
  void Guarda(int i, const Valor& v) {
    if (i < 1) return;
    if (valores_.size() < static_cast<size_t>(i)) valores_.resize(i);
    valores_[i - 1] = v;
  }

  std::shared_ptr<Traza> traza_;
  std::unique_ptr<Sentencia> s_;
  std::string sql_, dialecto_;
  std::vector<Valor> valores_;
  bool enCurso_ = false;  // a run has started since the last Reinicia (a query's later rows)
  bool escrita_ = false;  // the first run is in the trace
  int64_t repetidas_ = 0, filas_ = 0;
  double ms_ = 0;
};

bool SentenciaTrazada::Paso(std::optional<ErrorDB>& error) {
  if (enCurso_) return s_->Paso(error);
  enCurso_ = true;
  auto t0 = std::chrono::steady_clock::now();
  bool fila = s_->Paso(error);
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  int64_t filas = fila ? -1 : s_->Cambios();
  if (!escrita_ || error) {
    escrita_ = escrita_ || !error;
    traza_->Sentencia(traza::ConValores(sql_, valores_), ms, filas, error ? &*error : nullptr,
                      dialecto_);
    return fila;
  }
  ++repetidas_;
  filas_ += filas > 0 ? filas : 0;
  ms_ += ms;
  return fila;
}

SentenciaTrazada::~SentenciaTrazada() {
  if (repetidas_ == 0) return;
  traza_->Comentario(fmt::format("{} | repetida {} veces más | {} filas | {:.3f} ms en total: {}",
                                 traza::Ahora(), repetidas_, filas_, ms_, sql_));
}

}  // namespace

std::unique_ptr<orba::Sentencia> Traza::Envuelve(std::unique_ptr<orba::Sentencia> s,
                                                 std::string sql, std::string dialecto) {
  if (!s) return s;
  return std::make_unique<SentenciaTrazada>(shared_from_this(), std::move(s), std::move(sql),
                                            std::move(dialecto));
}

}  // namespace orba
